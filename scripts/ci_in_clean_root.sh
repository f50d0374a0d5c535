#!/usr/bin/env bash
# Runs .ci/run as CI does, on a clean clone in a fresh minimal Debian 12 root (debootstrap
# --variant=minbase bookworm) with no display: a missing install step shows here, where a
# developer's machine would hide it. This machine's certificate authorities go in, for npm.
# Usage: ci_in_clean_root.sh [WORK_DIR]   (as root; build-ci-root/ unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/clean_root.sh

open_clean_root build-ci-root "${1:-}"
cp /etc/ssl/certs/ca-certificates.crt "$root/root/host-ca-certificates.crt"
git clone --quiet --no-hardlinks . "$root/root/tavrin"

started=$SECONDS
in_clean_root LANG=C.UTF-8 CI=true NODE_EXTRA_CA_CERTS=/root/host-ca-certificates.crt TERM=dumb \
    bash -c 'cd /root/tavrin && .ci/run'
echo ".ci/run in a fresh Debian 12 root passed in $((SECONDS - started)) s"
