#!/usr/bin/env bash
# Lists every function a Windows program imports from Windows' own libraries, and fails if the
# MinGW-w64 headers declare any of them only for a Windows newer than 7: Windows refuses to load
# a program with an import it lacks, so each must be reached through GetProcAddress instead.
# Usage: windows7_imports_test.sh PROGRAM.exe OBJDUMP CXX
set -uo pipefail

readonly program=$1 objdump=$2 cxx=$3
readonly windows7=0x0601 newest=0x0A00
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "DLL NAME function" a line, from the import tables; the C runtime's own functions are left
# out, since no Windows header declares them.
"$objdump" -p "$program" | awk '
    /^\tDLL Name: / { dll = $3; next }
    /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll, $3 }
    /^$/ { dll = "" }' | grep -viE '^(msvcrt|ucrtbase|api-ms-win-crt-)' >"$work/imports"
if [ ! -s "$work/imports" ]; then
    echo "FAIL: read no imports from $program"
    exit 1
fi
echo "imports of $(basename "$program"):"
awk '{ names[$1] = names[$1] " " $2 } END { for (dll in names) print "  " dll ":" names[dll] }' \
    "$work/imports" | sort

# Declares each function named on standard input, by taking its address, in one translation
# unit built for the Windows given; prints the compiler's complaints.
compile_for() {
    {
        printf '#include <windows.h>\n#include <commctrl.h>\n'
        awk '{ printf "auto* const import%d = &%s;\n", NR, $1 }'
    } | LC_ALL=C "$cxx" -std=c++20 -fsyntax-only -D_WIN32_WINNT="$1" -DWINVER="$1" -x c++ - 2>&1
}

failures=0
if ! awk '{ print $2 }' "$work/imports" | compile_for $windows7 >"$work/errors"; then
    # Each function the Windows 7 build does not know, and whether a newer one would.
    for name in $(grep -oE "'[A-Za-z_0-9]+' was not declared" "$work/errors" | cut -d"'" -f2 |
        sort -u); do
        if echo "$name" | compile_for $newest >/dev/null; then
            echo "FAIL: $name is declared only for a Windows newer than 7"
        else
            echo "FAIL: $name is in no header this test reads"
        fi
        failures=$((failures + 1))
    done
    if [ "$failures" -eq 0 ]; then
        cat "$work/errors"
        failures=1
    fi
fi
echo "$failures failure(s) in $(wc -l <"$work/imports") imports"
[ "$failures" -eq 0 ]
