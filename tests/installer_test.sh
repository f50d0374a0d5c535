#!/usr/bin/env bash
# Builds the Windows installer and the portable zip, installs silently into a fresh wine
# prefix, checks the files, the Start-menu shortcut and the Add/Remove Programs entry, starts the
# installed program, then uninstalls silently and checks that nothing of Tavrin is left.
# Usage: installer_test.sh BUILD_DIR
set -uo pipefail

readonly build=$(cd "$1" && pwd)
readonly here=$(cd "$(dirname "$0")" && pwd)
wait_seconds=20   # wine starts slowly on a busy machine
readonly uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrin'
# What a user sees in the Start menu and in Add/Remove Programs, and searches for.
readonly display_name='Tavrin 阶梯电价电费计算器'
readonly publisher='The Tavrin developers'

source "$here/x11_session.sh"
source "$here/window_driver.sh"
x11_require cpack makensis wine Xvfb xdotool unzip wrestool icotool iconv
work=$x11_workdir

# --- the packages ---
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
installer=$(ls "$work"/package/Tavrin-*-win64.exe)
zip=$(ls "$work"/package/Tavrin-*-win64.zip)
pass "built $(basename "$installer") ($(stat -c %s "$installer") bytes) and $(basename "$zip")"
file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' && pass "a 64-bit installer" ||
    fail "installer is $(file -b "$installer")"
# The listing is read whole before it is searched: grep -q leaving early would kill unzip.
listing=$(unzip -l "$zip")
grep -q '/tavrin.exe$' <<<"$listing" && pass "the zip holds tavrin.exe" || fail "zip: $listing"

# --- what Explorer shows of the program: icon, version and manifest ---
readonly exe=$build/tavrin.exe
readonly version=$(basename "$installer" | sed -E 's/^Tavrin-(.*)-win64\.exe$/\1/')
wrestool -x -t 14 "$exe" >"$work/tavrin.ico" 2>/dev/null
sizes=$(icotool -l "$work/tavrin.ico" | sed -nE 's/.*--width=([0-9]+).*/\1/p' | tr '\n' ' ')
[[ " $sizes" == *" 16 "* && " $sizes" == *" 256 "* ]] && pass "icon at $sizes pixels" ||
    fail "icon sizes: [$sizes]"
# The version block's strings, one a line: each name followed by its value (a name may come
# after a stray character of the binary header before it).
strings_of_version=$(wrestool -x --raw -t 16 "$exe" | iconv -c -f UTF-16LE -t UTF-8 |
    tr '\0' '\n' | sed 's/[[:cntrl:]]//g' | grep -v '^$')
for field in "ProductName:Tavrin" "FileVersion:$version" "ProductVersion:$version" \
    "FileDescription:阶梯电价电费计算器"; do
    grep -A1 "${field%%:*}\$" <<<"$strings_of_version" | tail -n1 | grep -qx "${field#*:}" &&
        pass "version resource: $field" || fail "version resource has no $field"
done
manifest=$(wrestool -x --raw -t 24 "$exe")
grep -q '>PerMonitorV2' <<<"$manifest" && grep -q '>true/pm<' <<<"$manifest" &&
    grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" &&
    pass "manifest: per-monitor DPI aware, Common Controls 6" || fail "manifest: $manifest"
for os in "7:35138b9a-5d96-4fbd-8e2d-a2440225f93a" "8:4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38" \
    "8.1:1f676c76-80e1-4239-95bb-83d0f6d0da78" "10 and 11:8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"; do
    grep -qi "<supportedOS Id=\"{${os#*:}}\"/>" <<<"$manifest" &&
        pass "manifest: supports Windows ${os%%:*}" || fail "manifest lacks Windows ${os%%:*}"
done

# --- a fresh prefix ---
export WINEPREFIX=$build/wine-installer-prefix
source "$here/wine_prefix.sh"
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
wine_prefix_ready || { echo "FAIL: could not make the wine prefix"; exit 1; }
readonly c_drive=$WINEPREFIX/drive_c
readonly program_dir=$c_drive/Program\ Files/Tavrin
# The Start-menu folder and the shortcut in it both carry the name.
readonly shortcut="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name/$display_name.lnk"

# --- silent install ---
wine "$installer" /S
status=$?
wineserver --wait
[ $status -eq 0 ] && pass "silent install" || fail "silent install: exit code $status"
for file in tavrin.exe Uninstall.exe LICENSE.txt; do
    [ -f "$program_dir/$file" ] && pass "installs Program Files\\Tavrin\\$file" ||
        fail "missing Program Files\\Tavrin\\$file"
done
if [ -f "$shortcut" ] && grep -aq 'tavrin\.exe' <(tr -d '\0' <"$shortcut"); then
    pass "Start-menu shortcut $display_name to tavrin.exe"
else
    fail "no Start-menu shortcut at $shortcut"
fi
# The entry as regedit exports it (UTF-16, so the Chinese name arrives whatever the locale).
wine regedit /E 'C:\uninstall-entry.reg' "$uninstall_key" >/dev/null 2>&1
wineserver --wait
entry=$(iconv -f UTF-16 -t UTF-8 "$c_drive/uninstall-entry.reg" 2>/dev/null | tr -d '\r')
rm -f "$c_drive/uninstall-entry.reg"
for value in "\"DisplayName\"=\"$display_name\"" "\"Publisher\"=\"$publisher\"" \
    "\"DisplayVersion\"=\"$version\"" \
    '"UninstallString"="\"C:\\Program Files\\Tavrin\\Uninstall.exe\""' \
    '"DisplayIcon"="C:\\Program Files\\Tavrin\\tavrin.exe"'; do
    grep -qxF -- "$value" <<<"$entry" && pass "Add/Remove Programs: $value" ||
        fail "Add/Remove Programs has no $value: $entry"
done

# --- the installed program starts, and ends with Esc ---
x11_start --with-window-manager
wine "C:\\Program Files\\Tavrin\\tavrin.exe" >"$work/program.log" 2>&1 &
app=$!
x11_track $app
window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
if [ -n "$window" ]; then
    pass "the installed program shows its window"
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers Escape
    expect_exit "Esc"
else
    cat "$work/program.log"
    fail "the installed program shows no window"
fi
wine_stop

# --- silent uninstall leaves nothing behind ---
# The uninstaller copies itself away and finishes in the background; wait for the prefix's last
# process.
wine "C:\\Program Files\\Tavrin\\Uninstall.exe" /S
wineserver --wait
left=$(find "$c_drive" -iname '*tavrin*')
[ -z "$left" ] && pass "no file or folder of Tavrin left" || fail "left behind: $left"
registry=$(grep -il tavrin "$WINEPREFIX"/*.reg)
[ -z "$registry" ] && pass "no registry entry of Tavrin left" ||
    fail "registry still names Tavrin: $(grep -i tavrin "$WINEPREFIX"/*.reg)"

wine_stop
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
x11_verdict
