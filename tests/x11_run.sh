#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display with openbox, for tests of a window that need no more
# than a real display, and exits with the command's status.
# Usage: x11_run.sh COMMAND [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/x11_session.sh"
x11_require Xvfb openbox xprop "$1"
x11_start --with-window-manager
"$@"
exit $?
