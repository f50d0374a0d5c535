# A fresh minimal Debian 12 root for the scripts that build or test in one
# (build_in_clean_root.sh, ci_in_clean_root.sh): made by debootstrap with what a build or a test
# run in it needs mounted, and taken down again however the script ends. Sourced, after
# packages.sh.

# The root's mounts, in the order they are made.
readonly clean_root_mounts=(proc sys dev dev/pts dev/shm)

# Unmounts what make_clean_root mounted in ROOT, last first.
unmount_clean_root() {
    local top=$1 i
    for ((i = ${#clean_root_mounts[@]} - 1; i >= 0; --i)); do
        if mountpoint -q "$top/${clean_root_mounts[i]}"; then
            umount -l "$top/${clean_root_mounts[i]}"
        fi
    done
}

# Makes WORK_DIR anew with a fresh bookworm root in WORK_DIR/root, mounted and with this
# machine's name servers; it is unmounted when the calling script exits.
make_clean_root() {
    local folder=$1
    local top=$folder/root
    install_packages debootstrap git
    unmount_clean_root "$top"
    rm -rf "$folder"
    mkdir -p "$folder"
    trap "unmount_clean_root '$top'" EXIT
    debootstrap --variant=minbase bookworm "$top" \
        "${TAVRIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}" >"$folder/debootstrap.log"
    mount -t proc proc "$top/proc"
    mount -t sysfs sysfs "$top/sys"
    mount --bind /dev "$top/dev"
    mount --bind /dev/pts "$top/dev/pts"
    mount -t tmpfs tmpfs "$top/dev/shm"
    cp /etc/resolv.conf "$top/etc/resolv.conf"
}

# Makes the clean root in the folder given, or in DEFAULT_FOLDER when none is, as make_clean_root
# does; sets work to that folder and root to the root inside it.
open_clean_root() {
    work=$(realpath -m "${2:-$1}")
    root=$work/root
    readonly work root
    make_clean_root "$work"
}

# Runs a command in the root that open_clean_root made, with no environment but a plain PATH,
# HOME and the variables given first (NAME=value ...).
in_clean_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
}
