#!/usr/bin/env bash
# Runs a Windows program under wine, in $WINEPREFIX (made on first use) at $TAVRIN_WINE_DPI dots
# per inch (96 unless set), and exits with the program's own status.
# Usage: run_in_wine.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/wine_prefix.sh"

if ! wine_prefix_ready; then
    echo "FAIL: could not make the wine prefix $WINEPREFIX"
    exit 1
fi
wine_set_dpi "${TAVRIN_WINE_DPI:-96}"
wine "$@"
status=$?
wine_stop
exit $status
