#!/usr/bin/env bash
# Installs what the cross-build needs, builds the Windows program with MinGW-w64, and packages it
# as an installer and a portable zip in build-windows-package/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_packages "${windows_packages[@]}"

readonly out=build-windows-package
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF
cmake --build "$out" -j "$(nproc)"
(cd "$out" && cpack -G NSIS64 && cpack -G ZIP)
echo "Built $out/Tavrin-*-win64.exe (installer) and $out/Tavrin-*-win64.zip (portable)."
