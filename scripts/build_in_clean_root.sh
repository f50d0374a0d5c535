#!/usr/bin/env bash
# Builds the Debian package as a distribution's build daemon does: in a fresh minimal Debian 12
# root (debootstrap --variant=minbase bookworm) that holds only build-essential and the
# Build-Depends, installed from debian/control; then, with lintian and autopkgtest added after the
# build, lintian at pedantic level and the package's autopkgtest inside that root. Prints how long
# each step took. The working tree's files are what is built.
# Usage: build_in_clean_root.sh [WORK_DIR]   (as root; build-clean-root/ unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/clean_root.sh

readonly version=$(dpkg-parsechangelog --show-field Version)
readonly upstream=${version%-*}

in_root() {
    in_clean_root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
started=$SECONDS
step() {
    echo "== $1 ($((SECONDS - started)) s so far)"
}

step "debootstrap --variant=minbase bookworm"
open_clean_root build-clean-root "${1:-}"

step "the source: the working tree's files, and the scripts that build them"
mkdir -p "$root/build"
git ls-files -z --cached --others --exclude-standard |
    tar --create --null --files-from=- --sort=name --owner=0 --group=0 --numeric-owner \
        --transform="s,^,tavrin-$upstream/," |
    gzip -9 --no-name >"$root/build/tavrin-$upstream.tar.gz"
tar --extract --gzip --file="$root/build/tavrin-$upstream.tar.gz" --directory="$root/build"

step "build-essential and the Build-Depends from debian/control"
in_root apt-get update -q
in_root apt-get install -y -q --no-install-recommends build-essential
in_root apt-get build-dep -y -q --no-install-recommends "/build/tavrin-$upstream"

step "dpkg-buildpackage"
build_started=$SECONDS
in_root sh -c "cd /build/tavrin-$upstream && TAVRIN_LINTIAN=no scripts/build_deb.sh /build/out \
    /build/tavrin-$upstream.tar.gz"
echo "dpkg-buildpackage in the clean root took $((SECONDS - build_started)) s"

step "lintian and autopkgtest, added after the build"
in_root apt-get install -y -q --no-install-recommends lintian autopkgtest
in_root sh -c "cd /build/tavrin-$upstream && scripts/lint_deb.sh /build/out"
in_root sh -c "cd /build/out && autopkgtest tavrin_${version}_*.deb tavrin-$upstream/ -- null"

cp "$root"/build/out/*.deb "$work/"
step "done: the packages are in $work"
sha256sum "$work"/tavrin_*.deb
