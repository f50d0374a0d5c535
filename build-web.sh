#!/usr/bin/env bash
# Installs what the web build needs, compiles the core to WebAssembly with emscripten, and
# leaves the finished static site in build-web-site/, ready to copy to any static host.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_packages "${web_packages[@]}"
install_node

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
site=$(cmake -D PRESET=web-site -D WHAT=install -P scripts/preset_folder.cmake)
site=$(realpath --relative-to=. "$site")
# Installing over an older site would leave behind the files it no longer has.
rm -rf "$site"
cmake --workflow --preset web-site --fresh
echo "Built the site in $site/; serve it with, for example:"
echo "    python3 -m http.server --bind 127.0.0.1 --directory $site 8000"
