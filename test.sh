#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test: the fuzzers, the
# whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows program
# cross-built and tested under wine, and the whole suite in the ordinary build last.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

readonly fuzz_seconds=${TAVRIN_FUZZ_SECONDS:-60}

install_packages "${build_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}"

# A comma-decimal locale, so the tests can show that it changes nothing.
if ! locale -a | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    as_root locale-gen
fi

jobs=$(nproc)

echo "== fuzzing the calculation core"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVRIN_FUZZ=ON -DTAVRIN_BUILD_WINDOW=OFF -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
tests/fuzz/run_fuzzers.sh build-fuzz "$fuzz_seconds"

echo "== every test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON \
    -DTAVRIN_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure

echo "== the Windows program, cross-built with MinGW-w64 and tested under wine"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_BENCH=OFF
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure

echo "== every test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure
