#!/usr/bin/env bash
# Runs each fuzz target from its seed corpus for a while, then the entry reader once on two
# megabyte entries. Fails on any crash, leak, time-out or broken property, and prints each
# target's executions, speed and coverage.
# Usage: run_fuzzers.sh FUZZ_BUILD_DIR [SECONDS]   (TAVRIN_FUZZ_SECONDS, or 60, unless given)
set -euo pipefail

readonly build=$1
readonly seconds=${2:-${TAVRIN_FUZZ_SECONDS:-60}}
readonly max_len=4096
readonly timeout_seconds=2
readonly megabyte_digits=999988
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in calculation currency_amount bill tariff tariff_kind year check; do
    mkdir -p "$work/$target"
    log="$work/$target.log"
    # New finds go to the scratch folder first in line; the seeds in the repo stay as they are.
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=$max_len \
        -timeout=$timeout_seconds -print_final_stats=1 "$work/$target" "$here/corpus/$target" \
        >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target FAILED"
        exit 1
    fi
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1)
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    speed=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log")
    coverage=$(sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/' <<<"$done_line")
    echo "fuzz_$target: $runs executions in ${seconds}s, $speed exec/s, $coverage, nothing found"
done

# A megabyte of zeros that reads as exactly 1, and a megabyte of nines that is out of range.
{ printf '0.'; head -c $megabyte_digits /dev/zero | tr '\0' '0'; printf '1e%d' $((megabyte_digits + 1)); } \
    >"$work/megabyte_one"
head -c $((megabyte_digits + 10)) /dev/zero | tr '\0' '9' >"$work/megabyte_nines"
if ! "$build/tests/fuzz/fuzz_calculation" -timeout=$timeout_seconds "$work/megabyte_one" \
    "$work/megabyte_nines" >"$work/megabyte.log" 2>&1; then
    tail -n 40 "$work/megabyte.log"
    echo "fuzz_calculation FAILED on a megabyte entry"
    exit 1
fi
grep -E '^Executed .* in [0-9]+ ms' "$work/megabyte.log" | sed "s|$work/||"
