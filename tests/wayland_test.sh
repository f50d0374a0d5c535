#!/usr/bin/env bash
# The program in Wayland sessions, on weston's headless backend with GL and XWayland:
#  - asked for Wayland itself, it speaks the protocol right: title, app id, min = max size;
#  - in a Wayland session with XWayland, it goes through XWayland, where the compositor draws a
#    title bar that honours the fixed size and has no minimise or maximise button;
#  - in a Wayland session without XWayland, it still comes up, on Wayland;
#  - the window's QtTest suite passes on the wayland platform.
# Pictures of the first two are kept in the build folder, to look at.
# Usage: wayland_test.sh PROGRAM WINDOW_UNIT_TEST
set -uo pipefail

readonly program=$1
readonly unit_test=$2
readonly here=$(cd "$(dirname "$0")" && pwd)
readonly shots=$(dirname "$program")/wayland-shots
readonly socket=tavrin-wayland-test
wait_seconds=20

source "$here/x11_session.sh"
source "$here/window_driver.sh"
x11_require weston weston-screenshooter Xwayland xprop xdotool
mkdir -p "$shots"
work=$x11_workdir
export XDG_RUNTIME_DIR=$work   # weston wants it private to the user: mktemp made it so
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

weston --backend=headless-backend.so --use-gl --xwayland --debug --socket=$socket \
    --width=1024 --height=768 --no-config --idle-time=0 >"$work/weston.log" 2>&1 &
x11_track $!
for _ in $(seq $((wait_seconds * 10))); do
    grep -q 'xserver listening on display' "$work/weston.log" && [ -S "$work/$socket" ] && break
    sleep 0.1
done
xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
if [ ! -S "$work/$socket" ] || [ -z "$xwayland_display" ]; then
    echo "FAIL: weston did not start"
    cat "$work/weston.log"
    exit 1
fi
export WAYLAND_DISPLAY=$socket

# Keeps a picture of the compositor's screen.
screenshot() {
    (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1)
    mv "$work"/wayland-screenshot-*.png "$shots/$1.png" 2>/dev/null &&
        pass "picture in $shots/$1.png" || fail "no picture of $1"
}

# Starts the program with the environment given, its Wayland traffic logged; sets $app.
run_program() {
    local log=$1
    shift
    env "$@" WAYLAND_DEBUG=1 "$program" >"$log" 2>&1 &
    app=$!
    x11_track $app
}

stop_program() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
}

# Whether the program's Wayland traffic holds the text given.
toplevel_has() { grep -qF -- "$2" "$1"; }

# --- asked for Wayland: the protocol ---
log=$work/native.log
run_program "$log" QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland DISPLAY="$xwayland_display"
if eventually toplevel_has "$log" 'xdg_toplevel' && eventually toplevel_has "$log" '.configure('; then
    for request in "set_title(\"$caption\")" 'set_app_id("io.github.tavrin.Tavrin")' \
        'set_min_size(357, 311)' 'set_max_size(357, 311)'; do
        grep 'xdg_toplevel@' "$log" | grep -qF -- ".$request" &&
            pass "Wayland: $request" || fail "Wayland: no $request"
    done
    sleep 1
    screenshot wayland-native
else
    fail "asked for Wayland, the program made no toplevel"
    tail -20 "$log"
fi
stop_program

# --- a Wayland session with XWayland: through XWayland ---
log=$work/session.log
run_program "$log" XDG_SESSION_TYPE=wayland DISPLAY="$xwayland_display"
export DISPLAY=$xwayland_display
window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
if [ -n "$window" ]; then
    pass "in a Wayland session with XWayland, the window is on XWayland"
    check_window_frame "357 by 311"
    ! grep -q 'xdg_toplevel' "$log" && pass "and not a Wayland toplevel" ||
        fail "the program made a Wayland toplevel too"
    sleep 1
    screenshot xwayland
else
    fail "in a Wayland session with XWayland, no window on XWayland"
    tail -20 "$log"
fi
unset DISPLAY
stop_program

# --- a Wayland session without XWayland: Wayland it is ---
log=$work/no-xwayland.log
run_program "$log" XDG_SESSION_TYPE=wayland
eventually toplevel_has "$log" "set_title(\"$caption\")" &&
    pass "without XWayland, the window comes up on Wayland" ||
    fail "without XWayland, no window: $(tail -5 "$log")"
stop_program

# --- the window's unit tests on the wayland platform ---
# Each run's log stays in the build folder. A run that dies of a signal has its report shown in
# brief and the suite runs once more: it aborted here once in CI, and nowhere else, and over a
# hundred runs since have not done it again. A failed check, or a second crash, fails the test.
unit_log=$(dirname "$program")/wayland-unit-test.log

run_unit_tests() { QT_QPA_PLATFORM=wayland "$unit_test" >"$1" 2>&1; }

run_unit_tests "$unit_log"
status=$?
if [ "$status" -gt 128 ]; then
    echo "note: the window's unit tests died of signal $((status - 128)) on Wayland;" \
        "their report, then a second run:"
    show_qtest_failure "$unit_log"
    mv "$unit_log" "$unit_log.crashed"
    run_unit_tests "$unit_log"
    status=$?
fi
if [ "$status" -eq 0 ]; then
    pass "the window's unit tests on Wayland: $(grep '^Totals' "$unit_log")"
    grep '^SKIP' "$unit_log" | sort -u -t: -k2 | head -n1
else
    fail "the window's unit tests on Wayland (exit status $status; the log: $unit_log)"
    show_qtest_failure "$unit_log"
fi

x11_verdict
