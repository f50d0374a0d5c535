#!/usr/bin/env bash
# Drives the Windows program under wine on a real X server, as a person would: Xvfb with
# openbox, keys and clicks from xdotool, the report read back through the clipboard. Then the
# same program at 144 dots per inch, whose picture is kept in the build folder to look at.
# Usage: wine_window_test.sh TAVRIN_EXE   (WINEPREFIX names the prefix to use)
set -uo pipefail

readonly program=$1
readonly here=$(cd "$(dirname "$0")" && pwd)
readonly caption="Ruvo阶梯电价电费计算器"
readonly client_size="357x311"
readonly client_size_144dpi="536x467"
readonly calculate_x=312   # centre of 计 算 in client coordinates at 96 dpi
readonly calculate_y=42
readonly entry_x=100       # inside Text1
readonly entry_y=40
readonly report_x=170      # inside Text2
readonly report_y=160
readonly quit_x=316        # centre of 退 出
readonly quit_y=290
readonly wait_seconds=20   # wine starts slowly on a busy machine

source "$here/x11_session.sh"
x11_require Xvfb openbox xprop xdotool xclip import wine
x11_start --with-window-manager
workdir=$x11_workdir
readonly shots=$(dirname "$program")/wine-shots
mkdir -p "$shots"

# Starts the program at a density and sets $app and $window.
start_program() {
    TAVRIN_WINE_DPI=$1 "$here/run_in_wine.sh" "$program" >"$workdir/program.log" 2>&1 &
    app=$!
    x11_track $app
    window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
    [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$workdir/program.log"; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null
    sleep 0.5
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

# Keys go through the X server's own input (XTEST), never as events sent to one window, so the
# server never keeps a key down once the window is gone.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }

type_entry() {
    click_at $entry_x $entry_y
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 30 "$1"
}

eventually() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.3
    done
}

# Text2's whole text, copied as a person would; wine hands it over with LF line ends.
read_report() {
    printf '' | xclip -selection clipboard
    click_at $report_x $report_y
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}
report_is() { [ "$(read_report)" = "$1" ]; }
no_message_box() { ! xdotool search --onlyvisible --name '^Tavrin$' >/dev/null; }

# --- the window as the window manager sees it ---
start_program 96

name=$(xprop -id "$window" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] && pass "title" || fail "title: $name"

size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "$client_size" ] && pass "client area $size" || fail "client area $size, not $client_size"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: ${client_size/x/ by }" <<<"$hints" &&
    grep -q "maximum size: ${client_size/x/ by }" <<<"$hints"; then
    pass "not resizable"
else
    fail "size hints: $hints"
fi

# --- a calculation, then a refusal that leaves it alone ---
expected_report=$(printf '本月用电共200度\n非阶梯电价电费为: 114.6元\n阶梯电价电费为: 115.6元\n电费多支出: 1元\n')
type_entry 200
click_at $calculate_x $calculate_y
eventually report_is "$expected_report" && pass "report for 200" ||
    fail "report for 200: [$(read_report)]"
click_at $entry_x $entry_y   # the report's selection goes when its box loses the focus
import -window root "$shots/report-96dpi.png"

type_entry abc
click_at $calculate_x $calculate_y
box=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name '^Tavrin$' | head -n1)
if [ -n "$box" ]; then
    pass "message box titled Tavrin"
    import -window root "$shots/refusal-96dpi.png"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
    eventually no_message_box && pass "Enter closes the message box" ||
        fail "Enter did not close the message box"
else
    fail "no message box for abc"
fi
eventually report_is "$expected_report" && pass "refusal keeps the report" ||
    fail "after abc: [$(read_report)]"

click_at $entry_x $entry_y
xdotool key --clearmodifiers Escape
expect_exit "Esc"

# --- the other ways out ---
start_program 96
click_at $quit_x $quit_y
expect_exit "the Exit button"

start_program 96
xdotool key --clearmodifiers alt+F4   # openbox asks the window to close
expect_exit "the window manager's close"

# --- at 144 dots per inch: everything one and a half times as large ---
start_program 144
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "$client_size_144dpi" ] && pass "client area at 144 dpi $size" ||
    fail "client area at 144 dpi $size, not $client_size_144dpi"
type_entry 32767
xdotool key --clearmodifiers Tab space
sleep 1
import -window root "$shots/report-144dpi.png"
pass "pictures in $shots"
xdotool key --clearmodifiers Escape
expect_exit "Esc at 144 dpi"

x11_verdict
