#!/usr/bin/env bash
# The build fortifies libc calls: the probe, built with the program's flags, calls the checked
# copy, which only _FORTIFY_SOURCE gives it.
# Usage: fortify_test.sh PROBE
set -euo pipefail
if nm --dynamic --undefined-only "$1" | grep -qw __memcpy_chk; then
    echo "ok: the probe's copy is the checked __memcpy_chk"
else
    echo "FAIL: the probe calls the plain memcpy: the build does not fortify"
    nm --dynamic --undefined-only "$1"
    exit 1
fi
