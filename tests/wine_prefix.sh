# Shared by the tests that run Windows programs under wine: makes the wine prefix ready (once,
# under a lock), sets the density it reports, and stops its server afterwards.
# Source it with WINEPREFIX set; TAVRIN_WINE_SONG_FACE names the face that stands in for 宋体.

export WINEDEBUG=${WINEDEBUG:--all}
# Neither Mono nor Gecko: nothing here needs them, and their installers would ask. No menu
# builder either: shortcuts made in the prefix stay in the prefix, out of the host's menus.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# The prefix's fonts are set here, never left to what fontconfig happens to pick. 宋体 (SimSun),
# which the text boxes ask for, is a Song face of the same kind: AR PL UMing, whose line is its
# em, as SimSun's is. A test may name a taller face to stand in, as on a Windows without SimSun.
readonly wine_song_face=${TAVRIN_WINE_SONG_FACE:-AR PL UMing CN}
# Windows has CJK glyphs in its dialog font; wine's Tahoma has none. Link a CJK face to it, so
# message boxes and labels show Chinese rather than boxes.
readonly wine_dialog_font_link_file=NotoSansCJK-Regular.ttc
readonly wine_dialog_font_link_face='Noto Sans CJK SC'

# The prefix's settings as a registry file: UTF-16 with its byte-order mark, so the Chinese face
# names arrive whatever the locale.
wine_prefix_settings() {
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        "\"宋体\"=\"$wine_song_face\"" \
        "\"SimSun\"=\"$wine_song_face\"" '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]' \
        "\"Tahoma\"=hex(7):$(printf '%s,%s\0\0' "$wine_dialog_font_link_file" \
            "$wine_dialog_font_link_face" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 |
            tr -s ' \n' ',,' | sed 's/^,//; s/,$//')" '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' \
        '"ShowCrashDialog"=dword:00000000' '' |
        { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; }
}

# Fails, saying which, where a face the prefix relies on is not installed.
wine_fonts_present() {
    local face
    for face in "$wine_song_face" "$wine_dialog_font_link_face"; do
        if [ -z "$(fc-list ":family=$face")" ]; then
            echo "FAIL: the font $face is not installed (scripts/packages.sh lists it)" >&2
            return 1
        fi
    done
}

wine_prefix_ready() {
    wine_fonts_present || return 1
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        # A prefix made for another stand-in face is made again.
        [ "$(cat "$WINEPREFIX/.tavrin-ready" 2>/dev/null)" = "$wine_song_face" ] && exit 0
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || exit 1
        wine_prefix_settings >"$WINEPREFIX/drive_c/tavrin-settings.reg"
        wine regedit /S 'C:\tavrin-settings.reg' >/dev/null 2>&1 || true
        wineserver --wait
        rm -f "$WINEPREFIX/drive_c/tavrin-settings.reg"
        # regedit says nothing when it fails: check that the settings are there.
        grep -q "\"SimSun\"=\"$wine_song_face\"" "$WINEPREFIX/user.reg" || exit 1
        echo "$wine_song_face" >"$WINEPREFIX/.tavrin-ready"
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
