#!/usr/bin/env bash
# Builds the Debian source package and the binary package from it, as a distribution does: the
# orig tarball is the release's source archive (given, or made from the working tree's files),
# unpacked and built by dpkg-buildpackage with Debian's build flags, the tests run as it builds
# (unless DEB_BUILD_OPTIONS says nocheck); then, unless TAVRIN_LINTIAN=no, lintian on the result
# (scripts/lint_deb.sh). Everything is left in OUT_DIR.
# Usage: build_deb.sh OUT_DIR [SOURCE_ARCHIVE]
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "$1")
readonly out archive=${2:-}
readonly version=$(dpkg-parsechangelog --show-field Version)
readonly upstream=${version%-*}
readonly project_version=$(sed -n 's/^project(Tavrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$upstream" != "$project_version" ]; then
    echo "debian/changelog's version $version is not of project()'s $project_version:" \
        "a new release needs its changelog entry (dch --newversion $project_version-1)" >&2
    exit 1
fi

rm -rf "$out"
mkdir -p "$out"
if [ -n "$archive" ]; then
    cp "$archive" "$out/tavrin_$upstream.orig.tar.gz"
else
    git ls-files -z --cached --others --exclude-standard |
        tar --create --null --files-from=- --sort=name --owner=0 --group=0 --numeric-owner \
            --transform="s,^,tavrin-$upstream/," |
        gzip -9 --no-name >"$out/tavrin_$upstream.orig.tar.gz"
fi
tar --extract --gzip --file="$out/tavrin_$upstream.orig.tar.gz" --directory="$out"

profiles=()
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    profiles=(--build-profiles=nocheck)
fi
(cd "$out/tavrin-$upstream" && dpkg-buildpackage --unsigned-source --unsigned-changes \
    "${profiles[@]}")

if [ "${TAVRIN_LINTIAN:-yes}" != no ]; then
    scripts/lint_deb.sh "$out"
fi
