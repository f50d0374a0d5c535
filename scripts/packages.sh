# Debian packages the scripts install, and the functions that install them.

# To build the program and run it.
build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins qt6-wayland librsvg2-bin
    fonts-noto-cjk qt6-translations-l10n)
# To cross-build the Windows program and package it: MinGW-w64, the icon tools and NSIS.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix librsvg2-bin icoutils nsis)
# To build and run the tests and benchmarks: the real-display tests (X11, Wayland on weston with
# XWayland, a screen reader's view over AT-SPI), the packages' checks, and the Windows program's
# tests under wine, with the faces the wine prefixes are set up with (wine_prefix.sh).
test_packages=(googletest libgtest-dev libbenchmark-dev locales xvfb openbox x11-utils xdotool
    xclip gdb clang libclang-rt-14-dev dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin
    weston xwayland libegl-mesa0 libgl1-mesa-dri dbus at-spi2-core python3-pyatspi
    wine wine64 fonts-wine unzip imagemagick
    fontconfig fonts-noto-cjk fonts-arphic-uming)

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}
