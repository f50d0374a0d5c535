# Debian packages the scripts install, and the functions that install them.

# To build the program and run it.
build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins qt6-wayland librsvg2-bin
    fonts-noto-cjk qt6-translations-l10n)
# To cross-build the Windows program and package it: MinGW-w64, the icon tools and NSIS.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix librsvg2-bin icoutils nsis)
# To build the web page: the core compiled to WebAssembly by Debian's emscripten (and to
# JavaScript by Binaryen's wasm2js), the scripts written as modules bundled by esbuild, the icons.
web_packages=(cmake make emscripten binaryen esbuild node-terser librsvg2-bin)
# To build the Debian package from its source package and check it (scripts/build_deb.sh).
debian_packages=(build-essential dpkg-dev debhelper lintian)
# To test it in three engines: Debian's chromium (Playwright drives it), Firefox ESR
# (puppeteer-core) and WebKitGTK with its WebDriver on Xvfb (selenium); brotli for its size
# benchmark, openssl for the phone benchmark's certificate over HTTP/2.
web_test_packages=(chromium firefox-esr webkit2gtk-driver fonts-noto-cjk brotli openssl xvfb
    openbox)
# To build and run the tests and benchmarks (the fuzzers read the core's answers with
# nlohmann-json): the real-display tests (X11, Wayland on weston with
# XWayland, a screen reader's view over AT-SPI), the packages' checks (lintian, hardening-check,
# diffoscope for the reproducibility check), and the Windows program's
# tests under wine, with the faces the wine prefixes are set up with (tests/display/harness.py).
test_packages=(googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev locales xvfb openbox x11-utils xdotool
    xclip gdb clang libclang-rt-14-dev dpkg-dev devscripts file lintian desktop-file-utils appstream
    debhelper autopkgtest xauth
    librsvg2-bin diffoscope-minimal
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

# Node.js and npm, from Debian unless the machine has them already (a Node.js of its own brings
# its own npm, and Debian's npm would conflict with it).
install_node() {
    if ! command -v npm >/dev/null || ! command -v node >/dev/null; then
        install_packages nodejs npm
    fi
}
