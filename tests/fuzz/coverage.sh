#!/usr/bin/env bash
# How much of the calculation core the fuzz targets reach: builds them with source-based
# coverage, fuzzes each from its seeds for a while, and prints llvm-cov's report for calc/.
# Usage: tests/fuzz/coverage.sh [SECONDS]   (needs clang and llvm-14's tools, as test.sh installs)
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly seconds=${1:-60}
readonly build=build-fuzz-coverage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --preset fuzz-coverage --fresh >/dev/null
cmake --build --preset fuzz-coverage -j "$(nproc)" >/dev/null

binaries=()
for target in calculation currency_amount; do
    mkdir -p "$work/$target"
    LLVM_PROFILE_FILE="$work/$target.profraw" "$build/tests/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -max_len=4096 -timeout=2 "$work/$target" \
        "tests/fuzz/corpus/$target" >/dev/null 2>&1
    binaries+=("$build/tests/fuzz/fuzz_$target")
done
llvm-profdata merge -sparse "$work"/*.profraw -o "$work/merged.profdata"
llvm-cov report -instr-profile="$work/merged.profdata" "${binaries[0]}" -object "${binaries[1]}" \
    calc/*.cpp
