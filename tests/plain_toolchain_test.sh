#!/usr/bin/env bash
# Builds tavrin.exe with a toolchain file that names only the system and the compilers, as any
# MinGW-w64 set-up (or one's own) would, and checks that the project alone makes it the same
# self-contained program: hardened, and importing only Windows' own libraries.
# Usage: plain_toolchain_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail

readonly source=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cat >"$work/plain-toolchain.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
TOOLCHAIN
cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$work/plain-toolchain.cmake" \
    -DTAVRIN_BUILD_TESTS=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target tavrin >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; exit 1; }
exec bash "$(dirname "$0")/pe_header_test.sh" "$work/build/tavrin.exe" x86_64-w64-mingw32-objdump
