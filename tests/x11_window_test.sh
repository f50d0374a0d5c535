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

# The window and its icon are up without decoding a picture at run time.
plugins=$(grep -oE '[^ ]*(imageformats|iconengines|libQt6Svg)[^ ]*' "/proc/$app/maps" | sort -u)
[ -z "$plugins" ] && pass "no image or icon-engine plugin loaded" || fail "loaded: $plugins"

type_ok=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
grep -q _NET_WM_WINDOW_TYPE_NORMAL <<<"$type_ok" && pass "normal top-level window" || fail "$type_ok"

# --- a calculation, then a refusal that leaves it alone ---
check_report_refusal_and_escape

# --- the other ways out ---
check_other_ways_out "$program"

# --- the window's unit tests again, on this real display with its own fonts and theme ---
if [ -n "$unit_test" ]; then
    if QT_QPA_PLATFORM=xcb "$unit_test" >"$x11_workdir/unit.log" 2>&1; then
        pass "the window's unit tests on X: $(grep '^Totals' "$x11_workdir/unit.log")"
    else
        fail "the window's unit tests on X"
        show_qtest_failure "$x11_workdir/unit.log"
    fi
fi

x11_verdict
