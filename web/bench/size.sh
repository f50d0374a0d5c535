#!/usr/bin/env bash
# Bytes over the wire: every file of the built site but its images, the core as JavaScript
# (which only a browser without WebAssembly fetches), the whole core and the settings' own file
# (fetched when the settings are first opened, or by an address or a device with a tariff of its
# own), the year's script and style (fetched when the year is first opened or a bill kept) and
# the check of a paper bill's amount (fetched the first time one is typed),
# alone and in all, as gzip (level 9) and brotli (quality 11) send them: a first visit's;
# then the others alone.
# Usage: web/bench/size.sh [SITE_DIR]   (where the web-site preset installs unless given;
# ./build-web.sh makes it)
set -euo pipefail
readonly site=${1:-$(cmake -D PRESET=web-site -D WHAT=install -P "$(dirname "$0")/../../scripts/preset_folder.cmake")}

printf '%-22s %8s %8s %8s\n' file raw gzip brotli
total_raw=0 total_gzip=0 total_brotli=0
for file in $(cd "$site" && ls | grep -v '\.png$' | grep -vx -e 'core-fallback.js' -e 'core-full.wasm' -e 'settings.js' -e 'year.js' \
    -e 'year.css' -e 'check.js'); do
    raw=$(wc -c <"$site/$file")
    gzip=$(gzip -9c "$site/$file" | wc -c)
    brotli=$(brotli -c -q 11 "$site/$file" | wc -c)
    printf '%-22s %8d %8d %8d\n' "$file" "$raw" "$gzip" "$brotli"
    total_raw=$((total_raw + raw)) total_gzip=$((total_gzip + gzip))
    total_brotli=$((total_brotli + brotli))
done
printf '%-22s %8d %8d %8d\n' "in all" "$total_raw" "$total_gzip" "$total_brotli"
echo "target: at most 20480 bytes gzipped"
for later in 'core-fallback.js (without WebAssembly only)' \
    'core-full.wasm (a tariff of the household'"'"'s own, or the settings opened)' \
    'settings.js (when the settings are first opened)' \
    'year.js (with core-full.wasm, when the year is first opened or a bill kept)' \
    'year.css (with year.js)' \
    'check.js (with core-full.wasm, the first time a paper bill'"'"'s amount is typed)'; do
    file=${later%% *}
    printf '%-22s %8d %8d %8d   %s\n' "$file" "$(wc -c <"$site/$file")" \
        "$(gzip -9c "$site/$file" | wc -c)" "$(brotli -c -q 11 "$site/$file" | wc -c)" \
        "${later#* }"
done
