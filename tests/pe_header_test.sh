#!/usr/bin/env bash
# Reads a Windows program's PE header: it must take a randomised high-entropy address (ASLR) and
# refuse to run data (DEP), import only Windows' own libraries, so it starts on a clean Windows
# with nothing beside it, and carry no link time, so each build is the same bytes.
# Usage: pe_header_test.sh PROGRAM.exe OBJDUMP
set -uo pipefail

readonly program=$1 objdump=$2
# Libraries every Windows 7 to 11 has.
windows_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|ole32|oleaut32|oleacc'
windows_dlls+='|msvcrt|ucrtbase|ws2_32|uxtheme|api-ms-win-[a-z0-9-]+)\.dll$'
readonly windows_dlls

header=$("$objdump" -p "$program")
failures=0
check() {
    if [ "$2" = true ]; then echo "ok: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    check "$(basename "$program") has $flag" "$(grep -qw "$flag" <<<"$header" && echo true)"
done
# The COFF header's time stamp, read from the file itself: 4 bytes, 8 past the PE signature, whose
# place the DOS header gives at 0x3c.
readonly pe_offset=$(od --address-radix=n --format=u4 --skip-bytes=60 --read-bytes=4 "$program")
readonly stamp=$(od --address-radix=n --format=u4 --skip-bytes=$((pe_offset + 8)) --read-bytes=4 \
    "$program")
check "its header's time stamp is 0 (it is $((stamp)))" "$([ "$((stamp))" -eq 0 ] && echo true)"
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$header" | sort -u)
check "it imports libraries ($(echo $dlls))" "$([ -n "$dlls" ] && echo true)"
for dll in $dlls; do
    check "$dll is Windows' own" "$(tr '[:upper:]' '[:lower:]' <<<"$dll" | grep -qE "$windows_dlls" &&
        echo true)"
done
[ "$failures" -eq 0 ]
