#!/usr/bin/env bash
# Makes a release of the current commit in dist/: the source archive, the Debian package built
# from it as a source package (scripts/build_deb.sh), the Windows installer and zip, the web site
# as an archive, and SHA256SUMS over all of them. It builds
# from a clean clone of the commit (what is not committed is not released), with
# SOURCE_DATE_EPOCH set to the commit's time, so anyone who builds the same commit gets the same
# bytes: scripts/check_reproducible.sh builds it twice and compares.
# Usage: release.sh [OUTPUT_DIR]   (dist/ unless given)
set -euo pipefail
cd "$(dirname "$0")"
readonly repository=$(pwd)
source scripts/packages.sh

if [ -z "${TAVRIN_RELEASE_SKIP_INSTALL:-}" ]; then
    install_packages git "${build_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" \
        "${debian_packages[@]}"
    install_node
fi

# The release's own environment, whatever the caller's: CPack's zip writes local times, and the
# .deb's members take their modes from the umask.
export TZ=UTC LC_ALL=C.UTF-8
umask 022

output=$(realpath -m "${1:-dist}")
readonly output
readonly commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "Note: uncommitted changes are not in the release; it is of commit $commit." >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks "$repository" "$work/tavrin"
git -C "$work/tavrin" checkout --quiet --detach "$commit"
cd "$work/tavrin"

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The version, from the one place it lives: project() in CMakeLists.txt.
readonly version=$(sed -n 's/^project(Tavrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
git archive --format=tar.gz --prefix="tavrin-$version/" --output="$work/tavrin-$version.tar.gz" \
    "$commit"
# The Debian package from that archive, as a distribution builds it; its tests ran in ./test.sh.
DEB_BUILD_OPTIONS="nocheck parallel=$CMAKE_BUILD_PARALLEL_LEVEL" \
    scripts/build_deb.sh "$work/debian" "$work/tavrin-$version.tar.gz"
for preset in windows-package web-site; do
    echo "== cmake --workflow --preset $preset"
    cmake --workflow --preset "$preset" --fresh
done
# Where those presets put the installer and the site.
readonly windows_folder=$(cmake -D PRESET=windows-package -P scripts/preset_folder.cmake)
readonly site_folder=$(cmake -D PRESET=web-site -D WHAT=install -P scripts/preset_folder.cmake)

rm -rf "$output"
mkdir -p "$output"
cp "$work"/debian/tavrin_"$version"-*_*.deb "$output/"
cp "$windows_folder"/Tavrin-"$version"-win64.{exe,zip} "$output/"
# The site as it is served, every entry with the commit's time, in name order, owned by no one.
tar --create --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode='u+rwX,go=rX,go-w' --directory="$site_folder" \
    --transform="s,^\.,tavrin-web-$version," . |
    gzip -9 --no-name >"$output/tavrin-web-$version.tar.gz"
cp "$work/tavrin-$version.tar.gz" "$output/"

cd "$output"
sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS
echo "Release $version of commit $commit in $output:"
cat SHA256SUMS
