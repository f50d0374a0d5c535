#!/usr/bin/env bash
# Drives the built program on a real X server, as a person would: Xvfb with openbox as the
# window manager, keys and clicks from xdotool, window properties from xprop, the report
# read back through the clipboard.
# Usage: x11_window_test.sh PROGRAM [WINDOW_UNIT_TEST]   (the unit tests run again on this display)
set -uo pipefail

readonly program=$1
readonly unit_test=${2:-}
readonly caption="Ruvo阶梯电价电费计算器"
readonly client_size="357 by 311"
readonly calculate_x=312   # centre of 计 算 in client coordinates
readonly calculate_y=42
readonly entry_x=100       # inside Text1
readonly entry_y=40
readonly report_x=170      # inside Text2
readonly report_y=160
readonly quit_x=316        # centre of 退 出
readonly quit_y=290
readonly wait_seconds=10


source "$(dirname "$0")/x11_session.sh"
x11_require Xvfb openbox xprop xdotool xclip
x11_start --with-window-manager
workdir=$x11_workdir

# Starts the program and sets $app and $window.
start_program() {
    "$program" >"$workdir/program.log" 2>&1 &
    app=$!
    x11_track $app
    window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
    [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$workdir/program.log"; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null
    sleep 0.3
}

# Waits for the program to end and checks it ended well.
expect_exit() {
    local how=$1 status
    for _ in $(seq $((wait_seconds * 10))); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then
        fail "$how left the program running"
        kill "$app"
        return
    fi
    wait "$app"
    status=$?
    [ "$status" -eq 0 ] && pass "$how ends the program with 0" || fail "$how: exit code $status"
}

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }

type_entry() {
    click_at $entry_x $entry_y
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$1"
}

# Runs a command until it succeeds, for at most wait_seconds: the program answers X events
# in its own time, more slowly still under the sanitizers.
eventually() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

# Text2's whole text, through the clipboard as a person would copy it. The clipboard is
# emptied first, so an old copy can never pass for a new one.
read_report() {
    printf '' | xclip -selection clipboard
    click_at $report_x $report_y
    xdotool key --clearmodifiers ctrl+a ctrl+c
    xclip -o -selection clipboard 2>/dev/null
}
report_is() { [ "$(read_report)" = "$1" ]; }
no_message_box() { ! xdotool search --onlyvisible --name '^Tavrin$' >/dev/null; }

# --- the window as the window manager sees it ---
start_program

name=$(xprop -id "$window" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] && pass "title" || fail "title: $name"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: $client_size" <<<"$hints" && grep -q "maximum size: $client_size" <<<"$hints"; then
    pass "fixed size $client_size"
else
    fail "size hints: $hints"
fi

# _MOTIF_WM_HINTS = flags, functions, decorations, ...
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //')
IFS=', ' read -r -a fields <<<"$motif"
readonly mwm_func_minimize=0x08 mwm_func_maximize=0x10 mwm_func_close=0x20
readonly mwm_decor_minimize=0x20 mwm_decor_maximize=0x40
functions=${fields[1]:-0}
decorations=${fields[2]:-0}
if (((functions & (mwm_func_minimize | mwm_func_maximize)) == 0 &&
    (functions & mwm_func_close) != 0 &&
    (decorations & (mwm_decor_minimize | mwm_decor_maximize)) == 0)); then
    pass "no minimise or maximise in the Motif hints"
else
    fail "Motif hints: $motif"
fi

type_ok=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
grep -q _NET_WM_WINDOW_TYPE_NORMAL <<<"$type_ok" && pass "normal top-level window" || fail "$type_ok"

# --- a calculation, then a refusal that leaves it alone ---
expected_report=$(printf '本月用电共200度\n非阶梯电价电费为: 114.6元\n阶梯电价电费为: 115.6元\n电费多支出: 1元\n')
type_entry 200
click_at $calculate_x $calculate_y
eventually report_is "$expected_report" && pass "report for 200" ||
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
eventually report_is "$expected_report" && pass "refusal keeps the report" ||
    fail "after abc: [$(read_report)]"

click_at $entry_x $entry_y
xdotool key --clearmodifiers Escape
expect_exit "Esc"

# --- the other ways out ---
start_program
click_at $quit_x $quit_y
expect_exit "the Exit button"

start_program
xdotool key --clearmodifiers alt+F4   # openbox closes through the window's close protocol
expect_exit "the window manager's close"

# --- the window's unit tests again, on this real display with its own fonts and theme ---
if [ -n "$unit_test" ]; then
    if QT_QPA_PLATFORM=xcb "$unit_test" >"$workdir/unit.log" 2>&1; then
        pass "the window's unit tests on X: $(grep '^Totals' "$workdir/unit.log")"
    else
        fail "the window's unit tests on X"
        grep -E '^(FAIL|QFATAL|Totals)' "$workdir/unit.log"
    fi
fi

x11_verdict
