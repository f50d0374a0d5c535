#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test: the fuzzers, the
# whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows program
# cross-built and tested under wine, the web page built with emscripten and tested in chromium,
# Firefox and WebKit, the release built twice (it must be the same bytes), and the whole suite in
# the ordinary build last, whose summary ends the run. Each build is one of CMakePresets.json's
# workflows.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_packages "${build_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" \
    "${debian_packages[@]}" "${test_packages[@]}" "${web_test_packages[@]}"
install_node

# A comma-decimal locale, so the tests can show that it changes nothing.
if ! locale -a | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    as_root locale-gen
fi

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

workflow() {
    echo "== cmake --workflow --preset $1"
    # --fresh: the presets decide every setting, whatever an earlier configure left in the cache.
    cmake --workflow --preset "$1" --fresh
}

for preset in fuzz sanitize windows web; do
    workflow "$preset"
done
echo "== scripts/check_reproducible.sh"
scripts/check_reproducible.sh
workflow default
