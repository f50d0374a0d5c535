#!/usr/bin/env bash
# Drives the Windows program under wine on a real X server, as a person would: Xvfb with
# openbox, keys and clicks from xdotool, the report read back through the clipboard. Then the
# same program at 144 dots per inch, whose picture is kept in the build folder to look at.
# Usage: wine_window_test.sh TAVRIN_EXE   (WINEPREFIX names the prefix to use)
set -uo pipefail

readonly program=$1
readonly here=$(cd "$(dirname "$0")" && pwd)
readonly client_size="357x311"
readonly client_size_144dpi="536x467"
wait_seconds=20   # wine starts slowly on a busy machine

source "$here/x11_session.sh"
source "$here/window_driver.sh"
x11_require Xvfb openbox xprop xdotool xclip import wine
x11_start --with-window-manager
readonly shots=$(dirname "$program")/wine-shots
mkdir -p "$shots"

# The program in the build's wine prefix, at a density in dots per inch.
start_at_dpi() { start_program env TAVRIN_WINE_DPI="$1" "$here/run_in_wine.sh" "$program"; }

# --- the window as the window manager sees it ---
start_at_dpi 96

check_window_frame "${client_size/x/ by }"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "$client_size" ] && pass "client area $size" || fail "client area $size, not $client_size"

# --- a calculation, then a refusal that leaves it alone ---
check_report_refusal_and_escape "$shots"

# --- the other ways out ---
check_other_ways_out env TAVRIN_WINE_DPI=96 "$here/run_in_wine.sh" "$program"

# --- at 144 dots per inch: everything one and a half times as large ---
start_at_dpi 144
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
