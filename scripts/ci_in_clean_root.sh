#!/usr/bin/env bash
# Runs .ci/run as CI does, on a clean clone in a fresh minimal Debian 12 root (debootstrap
# --variant=minbase bookworm) with no display: a missing install step shows here, where a
# developer's machine would hide it. This machine's certificate authorities go in, for npm.
# Usage: ci_in_clean_root.sh [WORK_DIR]   (as root; build-ci-root/ unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages debootstrap git

readonly work=$(realpath -m "${1:-build-ci-root}")
readonly root=$work/root
readonly mirror=${TAVRIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
readonly mounts=(proc sys dev dev/pts dev/shm)

unmount() {
    for ((i = ${#mounts[@]} - 1; i >= 0; --i)); do
        if mountpoint -q "$root/${mounts[i]}"; then umount -l "$root/${mounts[i]}"; fi
    done
}
trap unmount EXIT
unmount
rm -rf "$work"
mkdir -p "$work"

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp /etc/ssl/certs/ca-certificates.crt "$root/root/host-ca-certificates.crt"
git clone --quiet --no-hardlinks . "$root/root/tavrin"

started=$SECONDS
chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI=true \
    NODE_EXTRA_CA_CERTS=/root/host-ca-certificates.crt TERM=dumb \
    bash -c 'cd /root/tavrin && .ci/run'
echo ".ci/run in a fresh Debian 12 root passed in $((SECONDS - started)) s"
