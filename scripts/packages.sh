# Debian packages the scripts install, and the function that installs them.

# To build the program and run it.
build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libqt6svg6 fonts-noto-cjk)
# To build and run the tests and benchmarks, the real-display test among them.
test_packages=(googletest libgtest-dev libbenchmark-dev locales xvfb openbox x11-utils xdotool
    xclip clang libclang-rt-14-dev dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin)

install_packages() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}
