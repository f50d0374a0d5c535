#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_packages "${build_packages[@]}"

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset run --fresh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build-run/tavrin, but there is no display to show it on (DISPLAY is not set)." >&2
    exit 1
fi
exec build-run/tavrin
