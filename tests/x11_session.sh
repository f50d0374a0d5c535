# Shared by the tests that need a real X display: checks their tools, starts Xvfb on a free
# display (and a window manager when asked), counts their checks and cleans up after them.
# Source it, then call x11_require TOOL... and x11_start [--with-window-manager]; report
# with pass and fail, and end with x11_verdict.

readonly x11_skip_code=77
x11_workdir=$(mktemp -d)
x11_pids=()

x11_cleanup() {
    for pid in "${x11_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$x11_workdir"
}
trap x11_cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Shows in brief why a QtTest run failed: the last tests it reached, then its failures, and for
# a crash the signal, any assertion and each thread's frames (QtTest asks gdb for them).
show_qtest_failure() {
    grep -E '^(PASS|SKIP|FAIL|QFATAL|QWARN)' "$1" | tail -n3
    grep -E '^(FAIL|QFATAL|Totals)|Loc:|Received signal|Assertion|^Thread [0-9]|^#[0-9]+ ' "$1" |
        cut -c1-200 | head -n150
}

# Prints the count of failed checks; the test's exit status follows it.
x11_verdict() {
    echo "$failures failure(s)"
    [ "$failures" -eq 0 ]
}

# Remembers a background process, so that it ends with the test.
x11_track() { x11_pids+=("$1"); }

# Skips the test when a tool is missing, except in CI, where that is a failure.
x11_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        if [ "${CI:-}" = "true" ]; then
            echo "FAIL: $tool is missing; CI must run this test"
            exit 1
        fi
        echo "SKIP: $tool is missing"
        exit $x11_skip_code
    done
}

x11_start() {
    x11_require Xvfb xprop
    # -noreset: by default the server resets when its last client leaves, and refuses clients
    # while it does; a probe that left just as openbox came would leave the session without it.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$x11_workdir/display" \
        2>"$x11_workdir/xvfb.log" &
    x11_track $!
    if ! x11_wait_for test -s "$x11_workdir/display"; then
        echo "FAIL: Xvfb did not start"
        cat "$x11_workdir/xvfb.log"
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$x11_workdir/display")"
    export XDG_RUNTIME_DIR="$x11_workdir"
    unset QT_QPA_PLATFORM

    if [ "${1:-}" = "--with-window-manager" ]; then
        x11_require openbox
        openbox >"$x11_workdir/openbox.log" 2>&1 &
        x11_track $!
        # Without a window manager no window is ever activated, and every key would be lost.
        if ! x11_wait_for x11_has_window_manager; then
            echo "FAIL: openbox did not start"
            cat "$x11_workdir/openbox.log"
            exit 1
        fi
    fi
}

x11_has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Runs a command until it succeeds, for at most five seconds.
x11_wait_for() {
    for _ in $(seq 50); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
