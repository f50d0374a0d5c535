# Shared by the tests that drive the built program's window as a person would, on a display that
# x11_session.sh started: where to click, how to start the program and wait for its window, how
# to type an entry and read the report back, and how to see the program end. Both front ends lay
# the window out from one design, so one set of places serves them.
# Source it after x11_session.sh; set wait_seconds first to wait longer than 10 seconds.

wait_seconds=${wait_seconds:-10}
readonly caption="Ruvo阶梯电价电费计算器"
readonly calculate_x=312   # centre of 计 算 in client coordinates, at 96 dpi
readonly calculate_y=42
readonly entry_x=100       # inside Text1
readonly entry_y=40
readonly report_x=170      # inside Text2
readonly report_y=160
readonly quit_x=316        # centre of 退 出
readonly quit_y=290
readonly report_for_200=$(printf '本月用电共200度\n非阶梯电价电费为: 114.6元\n阶梯电价电费为: 115.6元\n电费多支出: 1元\n')

# Starts the command given and waits for its window: sets $app and $window.
start_program() {
    "$@" >"$x11_workdir/program.log" 2>&1 &
    app=$!
    x11_track $app
    window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
    [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$x11_workdir/program.log"; exit 1; }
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

# Runs a command until it succeeds, for at most wait_seconds: the program answers X events
# in its own time, more slowly still under the sanitizers or wine.
eventually() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

# Text2's whole text, through the clipboard as a person would copy it, with LF line ends. The
# clipboard is emptied first, so an old copy can never pass for a new one.
read_report() {
    printf '' | xclip -selection clipboard
    click_at $report_x $report_y
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}
report_is() { [ "$(read_report)" = "$1" ]; }
no_message_box() { ! xdotool search --onlyvisible --name '^Tavrin$' >/dev/null; }

# The title, a fixed size, and no minimise or maximise in the Motif hints.
check_window_frame() {
    local size=$1 name hints motif fields functions decorations
    name=$(xprop -id "$window" _NET_WM_NAME)
    [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] && pass "title" || fail "title: $name"

    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    if grep -q "minimum size: $size" <<<"$hints" && grep -q "maximum size: $size" <<<"$hints"; then
        pass "fixed size $size"
    else
        fail "size hints: $hints"
    fi

    # _MOTIF_WM_HINTS = flags, functions, decorations, ...
    motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //')
    IFS=', ' read -r -a fields <<<"$motif"
    local -r mwm_func_minimize=0x08 mwm_func_maximize=0x10 mwm_func_close=0x20
    local -r mwm_decor_minimize=0x20 mwm_decor_maximize=0x40
    functions=${fields[1]:-0}
    decorations=${fields[2]:-0}
    if (((functions & (mwm_func_minimize | mwm_func_maximize)) == 0 &&
        (functions & mwm_func_close) != 0 &&
        (decorations & (mwm_decor_minimize | mwm_decor_maximize)) == 0)); then
        pass "no minimise or maximise in the Motif hints"
    else
        fail "Motif hints: $motif"
    fi
}

# 200 gives its report; abc brings up the message box titled Tavrin, which Enter closes and which
# leaves the report alone; Esc then ends the program. Given a folder, keeps pictures of the report
# and of the box there.
check_report_refusal_and_escape() {
    local shots=${1:-} box
    type_entry 200
    click_at $calculate_x $calculate_y
    eventually report_is "$report_for_200" && pass "report for 200" ||
        fail "report for 200: [$(read_report)]"
    click_at $entry_x $entry_y   # the report's selection goes when its box loses the focus
    [ -z "$shots" ] || import -window root "$shots/report-96dpi.png"

    type_entry abc
    click_at $calculate_x $calculate_y
    box=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name '^Tavrin$' | head -n1)
    if [ -n "$box" ]; then
        pass "message box titled Tavrin"
        [ -z "$shots" ] || import -window root "$shots/refusal-96dpi.png"
        xdotool windowactivate --sync "$box" 2>/dev/null
        xdotool key --clearmodifiers Return
        eventually no_message_box && pass "Enter closes the message box" ||
            fail "Enter did not close the message box"
    else
        fail "no message box for abc"
    fi
    eventually report_is "$report_for_200" && pass "refusal keeps the report" ||
        fail "after abc: [$(read_report)]"

    click_at $entry_x $entry_y
    xdotool key --clearmodifiers Escape
    expect_exit "Esc"
}

# The Exit button and the window manager's close each end the program started by the command
# given.
check_other_ways_out() {
    start_program "$@"
    click_at $quit_x $quit_y
    expect_exit "the Exit button"

    start_program "$@"
    xdotool key --clearmodifiers alt+F4   # openbox closes through the window's close protocol
    expect_exit "the window manager's close"
}
