#!/usr/bin/env bash
# Builds the release of the current commit twice and checks that every artefact is the same bytes.
# The second build differs from the first as a stranger's machine would: another folder, a later
# time, another umask, locale and time zone. On a difference, diffoscope shows what differs.
# Usage: check_reproducible.sh [WORK_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages diffoscope-minimal locales

work=$(realpath -m "${1:-build-reproducible}")
rm -rf "$work"
mkdir -p "$work/first" "$work/second/in/a/deeper/folder"

echo "== first build"
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 TMPDIR="$work/first" ./release.sh "$work/first/dist")
echo "== second build: another folder, time, umask, locale and time zone"
locale=C.UTF-8
if locale -a | grep -qi '^de_DE\.utf-\?8$'; then
    locale=de_DE.UTF-8
fi
(umask 002 && TZ=Asia/Shanghai LC_ALL=$locale TAVRIN_RELEASE_SKIP_INSTALL=1 \
    TMPDIR="$work/second/in/a/deeper/folder" ./release.sh "$work/second/dist")

failures=0
while read -r hash name; do
    if [ -f "$work/second/dist/$name" ] && cmp -s "$work/first/dist/$name" "$work/second/dist/$name"
    then
        echo "ok: $name is the same bytes in both builds ($hash)"
    else
        echo "FAIL: $name differs between the builds"
        failures=$((failures + 1))
        diffoscope --text - --max-report-size 200000 \
            "$work/first/dist/$name" "$work/second/dist/$name" || true
    fi
done <"$work/first/dist/SHA256SUMS"
if ! cmp -s "$work/first/dist/SHA256SUMS" "$work/second/dist/SHA256SUMS"; then
    echo "FAIL: SHA256SUMS differ"
    failures=$((failures + 1))
fi
total=$(wc -l <"$work/first/dist/SHA256SUMS")
echo "$((total - failures > 0 ? total - failures : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
