#!/usr/bin/env bash
# Runs the program on Xvfb with openbox and a real accessibility bus, in a Chinese session, and
# reads it with tests/atspi_reader.py as a screen reader would; then checks that Esc ended it
# well. It runs in a D-Bus session of its own.
# Usage: atspi_test.sh PROGRAM
set -uo pipefail

readonly program=$1
readonly here=$(cd "$(dirname "$0")" && pwd)
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher
wait_seconds=20

source "$here/x11_session.sh"
source "$here/window_driver.sh"
x11_require Xvfb openbox xdotool dbus-run-session /usr/bin/python3 "$bus_launcher"
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    x11_require python3-pyatspi   # reported as missing, as any other tool
fi
if [ -z "${TAVRIN_OWN_SESSION_BUS:-}" ]; then
    x11_cleanup
    trap - EXIT
    TAVRIN_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
x11_start --with-window-manager

"$bus_launcher" --launch-immediately >"$x11_workdir/bus.log" 2>&1 &
x11_track $!

# The reader listens before the program starts, as a screen reader that is already running does:
# Qt asks the registry who listens for what at its start, and may miss a listener that comes
# while it is asking.
ready=$x11_workdir/reader-listening
/usr/bin/python3 -u "$here/atspi_reader.py" "$ready" &
reader=$!
x11_track $reader
eventually test -e "$ready" || fail "the reader did not start listening"

LANG=zh_CN.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$x11_workdir/program.log" 2>&1 &
app=$!
x11_track $app

wait $reader || failures=$((failures + 1))

expect_exit "Esc"
x11_verdict
