#!/usr/bin/env bash
# Drives the built program on a real X server, as a person would: Xvfb with openbox as the
# window manager, keys and clicks from xdotool, window properties from xprop, the report
# read back through the clipboard.
# Usage: x11_window_test.sh PROGRAM [WINDOW_UNIT_TEST]   (the unit tests run again on this display)
set -uo pipefail

readonly program=$1
readonly unit_test=${2:-}
readonly client_size="357 by 311"

source "$(dirname "$0")/x11_session.sh"
x11_require Xvfb openbox xprop xdotool xclip
source "$(dirname "$0")/window_driver.sh"
x11_start --with-window-manager

# --- the window as the window manager sees it ---
start_program "$program"

check_window_frame "$client_size"

type_ok=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
grep -q _NET_WM_WINDOW_TYPE_NORMAL <<<"$type_ok" && pass "normal top-level window" || fail "$type_ok"

# --- a calculation, then a refusal that leaves it alone ---
type_entry 200
click_at $calculate_x $calculate_y
eventually report_is "$report_for_200" && pass "report for 200" ||
    fail "report for 200: [$(read_report)]"

type_entry abc
click_at $calculate_x $calculate_y
box=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name '^Tavrin$' | head -n1)
if [ -n "$box" ]; then
    pass "message box titled Tavrin"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
    eventually no_message_box || fail "OK did not close the message box"
else
    fail "no message box for abc"
fi
eventually report_is "$report_for_200" && pass "refusal keeps the report" ||
    fail "after abc: [$(read_report)]"

click_at $entry_x $entry_y
xdotool key --clearmodifiers Escape
expect_exit "Esc"

# --- the other ways out ---
start_program "$program"
click_at $quit_x $quit_y
expect_exit "the Exit button"

start_program "$program"
xdotool key --clearmodifiers alt+F4   # openbox closes through the window's close protocol
expect_exit "the window manager's close"

# --- the window's unit tests again, on this real display with its own fonts and theme ---
if [ -n "$unit_test" ]; then
    if QT_QPA_PLATFORM=xcb "$unit_test" >"$x11_workdir/unit.log" 2>&1; then
        pass "the window's unit tests on X: $(grep '^Totals' "$x11_workdir/unit.log")"
    else
        fail "the window's unit tests on X"
        grep -E '^(FAIL|QFATAL|Totals)' "$x11_workdir/unit.log"
    fi
fi

x11_verdict
