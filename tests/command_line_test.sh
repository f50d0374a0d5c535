#!/usr/bin/env bash
# tavrin --version names the program and its version; --help lists options, and the manual page
# describes every option --help lists. Neither needs a display.
# Usage: command_line_test.sh PROGRAM MANUAL_PAGE VERSION
set -uo pipefail

readonly program=$1 manual=$2 version=$3
failures=0
check() {
    if [ "$2" = true ]; then echo "ok: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

unset DISPLAY WAYLAND_DISPLAY
answer=$("$program" --version 2>&1)
check "--version answers \"Tavrin $version\" (got \"$answer\")" \
    "$([ "$answer" = "Tavrin $version" ] && echo true)"
help=$("$program" --help 2>&1)
check "--help exits 0" "$("$program" --help >/dev/null 2>&1 && echo true)"
options=$(grep -oE -- '--[a-z-]+|(^| )-[a-z]\b' <<<"$help" | tr -d ' ' | sort -u)
check "--help lists options ($(echo $options))" "$([ -n "$options" ] && echo true)"
# The manual page spells a hyphen as \-.
page=$(sed 's/\\-/-/g' "$manual")
for option in $options; do
    check "the manual page describes $option" "$(grep -qe "$option" <<<"$page" && echo true)"
done
[ "$failures" -eq 0 ]
