#!/usr/bin/env bash
# Start-up cost of the calculator against a bare Qt Widgets window with the same five controls
# (same captions, fonts and places): time from launch to the window being mapped and viewable,
# and peak resident memory, over interleaved runs on Xvfb. Reports medians and the ratios to
# that baseline, and to the same bare window in Qt's default font, which shows what the CJK
# faces themselves cost.
# Usage: bench/startup.sh [RUNS]   (builds both programs first, in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly runs=${1:-9}
readonly settle_seconds=0.5   # lets the first paint finish before memory is read
readonly poll_seconds=0.002

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tavrin bare_window >/dev/null

source tests/x11_session.sh
x11_require Xvfb openbox xprop xdotool python3
x11_start --with-window-manager
workdir=$x11_workdir

# Prints "milliseconds-to-window peak-kB" for one launch of the command line given.
measure() {
    local start end pid
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep $poll_seconds; done
    end=$(date +%s%N)
    sleep $settle_seconds
    local peak
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $peak"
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
print("target: tavrin / bare at most 1.10x in both")
PY
