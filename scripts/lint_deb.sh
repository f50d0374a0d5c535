#!/usr/bin/env bash
# lintian at pedantic level, with info and experimental tags, on the package build_deb.sh left in
# OUT_DIR: it fails on any error or warning; every other tag is mended or overridden in debian/
# with its reason.
# Usage: lint_deb.sh OUT_DIR
set -euo pipefail
readonly changes=$(ls "$1"/tavrin_*.changes)
echo "== lintian --pedantic -I -E $(basename "$changes")"
lintian --pedantic --info --display-experimental --fail-on error,warning --tag-display-limit 0 \
    "$changes"
