# Shared by the tests that run Windows programs under wine: makes the wine prefix ready (once,
# under a lock), sets the density it reports, and stops its server afterwards.
# Source it with WINEPREFIX set.

export WINEDEBUG=${WINEDEBUG:--all}
# Neither Mono nor Gecko: nothing here needs them, and their installers would ask. No menu
# builder either: shortcuts made in the prefix stay in the prefix, out of the host's menus.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# Windows has CJK glyphs in its dialog font; wine's Tahoma has none. Link a CJK face to it, so
# message boxes and labels show Chinese rather than boxes.
readonly wine_dialog_font_link='NotoSansCJK-Regular.ttc,Noto Sans CJK SC'

wine_prefix_ready() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.tavrin-ready" ] && exit 0
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || exit 1
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v Tahoma /t REG_MULTI_SZ /d "$wine_dialog_font_link" /f >/dev/null 2>&1 || exit 1
        # A crash ends the test instead of waiting in a debugger dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1 || exit 1
        wineserver --wait
        touch "$WINEPREFIX/.tavrin-ready"
    ) 9>"$WINEPREFIX.lock"
}

# The density Windows programs in the prefix see, in dots per inch.
wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# Ends every wine process of the prefix, so the next test starts on its own display.
wine_stop() {
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    return 0
}
