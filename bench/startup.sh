#!/usr/bin/env bash
# Start-up cost of the calculator against a bare Qt Widgets window with the same five controls
# (same captions, fonts and places): time from launch until the window manager lists the window,
# and peak resident memory, over interleaved runs on Xvfb. Reports medians and the ratios to
# that baseline, and to the same bare window in Qt's default font, which shows what the CJK
# faces themselves cost. Then, once each under callgrind, the instructions each program runs
# until its window is up: a count that the machine's load does not blur.
# Usage: bench/startup.sh [RUNS]   (builds both programs first, in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly runs=${1:-9}
readonly settle_seconds=0.5   # lets the first paint finish before memory is read

# The measurements run on a display of their own, where openbox lists the windows.
if [ -z "${TAVRIN_BENCH_ON_DISPLAY:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" --target tavrin bare_window >/dev/null
    exec env TAVRIN_BENCH_ON_DISPLAY=1 /usr/bin/python3 tests/display/harness.py run --x11 -- \
        bash "$0" "$@"
fi
workdir=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$workdir"' EXIT

# Every change to the window manager's list of client windows, as it happens: waiting on it
# needs no polling, which would take the CPU from the program being timed.
coproc CLIENTS { exec xprop -spy -root _NET_CLIENT_LIST 2>/dev/null; }
read -r _ <&"${CLIENTS[0]}"   # the list as it stands: empty

# Waits until the client list holds a window (with "has"), or none (with "empty").
wait_for_clients() {
    local line
    while read -r line <&"${CLIENTS[0]}"; do
        if [[ $1 == has && $line == *0x* ]] || [[ $1 == empty && $line != *0x* ]]; then
            return
        fi
    done
}

# Prints "milliseconds-to-window peak-kB" for one launch of the command line given.
measure() {
    local start end pid peak
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    wait_for_clients has
    end=$(date +%s%N)
    sleep $settle_seconds
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_for_clients empty
    echo "$(((end - start) / 1000000)) $peak"
}

# Prints the instructions one launch runs until its window is up, counted by callgrind.
count_instructions() {
    local out=$workdir/callgrind.$RANDOM pid
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 &
    pid=$!
    wait_for_clients has
    sleep $settle_seconds
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_for_clients empty
    sed -n 's/^summary: //p' "$out"
}

for i in $(seq "$runs"); do
    echo "tavrin $(measure build/tavrin)" >>"$workdir/results"
    echo "bare $(measure build/bench/bare_window)" >>"$workdir/results"
    echo "plain $(measure build/bench/bare_window --default-fonts)" >>"$workdir/results"
done

python3 - "$workdir/results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def medians(name):
    ms = [int(r[1]) for r in rows if r[0] == name]
    kb = [int(r[2]) for r in rows if r[0] == name]
    return statistics.median(ms), statistics.median(kb), ms
results = {name: medians(name) for name in ("tavrin", "bare", "plain")}
print(f"runs each: {len(results['tavrin'][2])}")
for name, (ms, kb, runs) in results.items():
    print(f"{name:7} median {ms:5.0f} ms to window, peak RSS {kb / 1024:5.1f} MiB   (ms: {runs})")
t_ms, t_kb, _ = results["tavrin"]
for base in ("bare", "plain"):
    b_ms, b_kb, _ = results[base]
    print(f"tavrin / {base}: time {t_ms / b_ms:.2f}x, memory {t_kb / b_kb:.2f}x")
print("target: tavrin / bare at most 1.00x in time and 1.03x in memory")
PY

if command -v valgrind >/dev/null; then
    tavrin_instructions=$(count_instructions build/tavrin)
    bare_instructions=$(count_instructions build/bench/bare_window)
    python3 -c "import sys; t, b = map(int, sys.argv[1:]); print(f'instructions to window: tavrin {t:,}, bare {b:,}, tavrin / bare {t / b:.3f}x')" \
        "$tavrin_instructions" "$bare_instructions"
fi
