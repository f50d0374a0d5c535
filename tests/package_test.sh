#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root as dpkg would install it, checks
# its contents with the desktop-file, AppStream and lintian validators, and starts the
# installed program on Xvfb to see its window come up under its own title.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail

readonly build=$(cd "$1" && pwd)
readonly app_id=io.github.tavrin.Tavrin
readonly caption="Ruvo阶梯电价电费计算器"
readonly wait_seconds=10

source "$(dirname "$0")/x11_session.sh"
x11_require cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian Xvfb \
    xdotool
work=$x11_workdir

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
deb=$(ls "$work"/package/tavrin_*.deb)
pass "built $(basename "$deb")"

# --- control data ---
control=$(dpkg-deb --field "$deb")
echo "$control" | grep -E '^(Package|Version|Section|Depends|Recommends|Maintainer):'
check_field() {
    grep -qE "$2" <<<"$(dpkg-deb --field "$deb" "$1")" && pass "$1 has $2" ||
        fail "$1: $(dpkg-deb --field "$deb" "$1")"
}
check_field Section '^utils$'
check_field Recommends 'qt6-wayland'
check_field Recommends 'qt6-translations-l10n'
check_field Depends 'libqt6widgets6'
check_field Depends 'qt6-qpa-plugins'
# Without a Chinese font every caption would be boxes: one of them always comes along.
check_field Depends '(^|, )fonts-noto-cjk \| fonts-arphic-uming \| fonts-wqy-zenhei(,|$)'
check_field Depends 'libc6'
check_field Maintainer '<.+@.+>'
check_field Description '.'

# --- installed files ---
root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/tavrin \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/tavrin.1.gz \
    usr/share/doc/tavrin/copyright \
    usr/share/doc/tavrin/changelog.gz; do
    [ -e "$root/$file" ] && pass "installs /$file" || fail "missing /$file"
done

desktop_report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)
[ -z "$desktop_report" ] && pass "desktop-file-validate: clean" || fail "desktop entry: $desktop_report"

if appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" \
    >"$work/appstream.log" 2>&1; then
    pass "appstreamcli validate: $(tail -n1 "$work/appstream.log")"
else
    cat "$work/appstream.log"
    fail "appstreamcli validate"
fi

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
sed 's/^/  lintian: /' "$work/lintian.log"
[ $lintian_status -eq 0 ] && pass "lintian: no errors" || fail "lintian reports errors"

# --- the installed program starts ---
x11_start
"$root/usr/bin/tavrin" >"$work/program.log" 2>&1 &
app=$!
x11_track $app
window=$(timeout $wait_seconds xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n1)
if [ -n "$window" ]; then
    pass "the installed program shows its window"
    # Docks match a window to its launcher entry by the window's class.
    class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
    [ -n "$class" ] && [ "$class" = "$wm_class" ] && pass "window class $class matches the entry" ||
        fail "window class '$class', desktop entry StartupWMClass '$wm_class'"
    icon=$(xprop -id "$window" _NET_WM_ICON | head -c 60)
    grep -q '_NET_WM_ICON(CARDINAL) = ' <<<"$icon" && pass "the window has an icon" ||
        fail "no window icon"
else
    cat "$work/program.log"
    fail "the installed program shows no window"
fi
kill "$app" 2>/dev/null

x11_verdict
