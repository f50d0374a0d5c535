#!/usr/bin/env bash
# Installs what the cross-build needs, builds the Windows program with MinGW-w64, and packages it
# as an installer and a portable zip in build-windows-package/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_packages "${windows_packages[@]}"

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset windows-package --fresh
packages=$(realpath --relative-to=. "$(cmake -D PRESET=windows-package -P scripts/preset_folder.cmake)")
echo "Built $packages/Tavrin-*-win64.exe (installer) and $packages/Tavrin-*-win64.zip (portable)."
