#!/usr/bin/python3
"""Builds the Windows installer and the portable zip, checks what Explorer shows of the program
(icon, version, manifest), installs silently into a fresh wine prefix, checks the files, the
Start-menu shortcut and the Add/Remove Programs entry, starts the installed program, then
uninstalls silently and checks that nothing of Tavrin is left.

Usage: installer_test.py BUILD_DIR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

import harness
from harness import EXPECTED

UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrin"
SUPPORTED_OS = {"7": "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                "8": "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                "8.1": "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                "10 and 11": "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}


def resource(exe, kind, raw=True):
    return subprocess.run(["wrestool", "-x", *(["--raw"] if raw else []), "-t", str(kind), exe],
                          capture_output=True).stdout


def version_strings(exe):
    """The version block's strings, in order: each name is followed by its value."""
    text = resource(exe, 16).decode("utf-16-le", errors="ignore")
    return [s for s in (re.sub(r"[\x00-\x1f]", "", part) for part in text.split("\0")) if s]


def main(build):
    harness.require("cpack", "makensis", "wine", "wrestool", "icotool", "unzip", "file")
    build = pathlib.Path(build).resolve()
    checks = harness.Checks()
    name = EXPECTED["windowsDisplayName"]
    with harness.Session() as session:
        # --- the packages ---
        package = session.make_packages(build)
        installer = next(package.glob("Tavrin-*-win64.exe"))
        archive = next(package.glob("Tavrin-*-win64.zip"))
        version = re.match(r"Tavrin-(.*)-win64\.exe$", installer.name).group(1)
        checks.row(f"built {installer.name} ({installer.stat().st_size} bytes) and {archive.name}",
                   True)
        kind = harness.run("file", "-b", str(installer))
        checks.row("a 64-bit installer", "PE32+ executable (GUI) x86-64" in kind, kind)
        listing = harness.run("unzip", "-l", str(archive))
        checks.row("the zip holds tavrin.exe", re.search(r"/tavrin\.exe$", listing, re.M), listing)

        # --- what Explorer shows of the program: icon, version and manifest ---
        exe = build / "tavrin.exe"
        icon = session.work / "tavrin.ico"
        icon.write_bytes(resource(exe, 14, raw=False))
        sizes = re.findall(r"--width=(\d+)", harness.run("icotool", "-l", str(icon)))
        checks.row(f"icon at {' '.join(sizes)} pixels", "16" in sizes and "256" in sizes)
        strings = version_strings(exe)
        for field, value in (("ProductName", EXPECTED["applicationName"]),
                             ("FileVersion", version), ("ProductVersion", version),
                             ("FileDescription", EXPECTED["chineseName"])):
            # A name may come after a stray character of the binary header before it.
            at = next((i for i, s in enumerate(strings) if s.endswith(field)), None)
            shown = strings[at + 1] if at is not None and at + 1 < len(strings) else None
            checks.row(f"version resource: {field} {value}", shown == value, shown)
        manifest = resource(exe, 24).decode("utf-8", errors="replace")
        checks.row("manifest: per-monitor DPI aware, Common Controls 6",
                   ">PerMonitorV2" in manifest and ">true/pm<" in manifest
                   and "Microsoft.Windows.Common-Controls" in manifest, manifest)
        for windows, guid in SUPPORTED_OS.items():
            checks.row(f"manifest: supports Windows {windows}",
                       f'<supportedOS Id="{{{guid}}}"/>' in manifest)

        # --- a fresh prefix ---
        prefix = build / "wine-installer-prefix"
        os.environ["WINEPREFIX"] = str(prefix)
        shutil.rmtree(prefix, ignore_errors=True)
        pathlib.Path(f"{prefix}.lock").unlink(missing_ok=True)
        harness.wine_prefix_ready()
        c_drive = prefix / "drive_c"
        program_dir = c_drive / "Program Files" / "Tavrin"
        # The Start-menu folder and the shortcut in it both carry the name.
        shortcut = c_drive / "ProgramData/Microsoft/Windows/Start Menu/Programs" / name / f"{name}.lnk"

        # --- silent install ---
        status = harness.wine(str(installer), "/S").returncode
        harness.wine_wait()
        checks.row("silent install", status == 0, f"exit status {status}")
        for file in ("tavrin.exe", "Uninstall.exe", "LICENSE.txt"):
            checks.row(f"installs Program Files\\Tavrin\\{file}", (program_dir / file).is_file())
        checks.row(f"Start-menu shortcut {name} to tavrin.exe",
                   shortcut.is_file() and b"tavrin.exe" in shortcut.read_bytes().replace(b"\0", b""),
                   str(shortcut))
        # The entry as regedit exports it, in UTF-16, so the Chinese name arrives whatever the
        # locale.
        harness.wine("regedit", "/E", r"C:\uninstall-entry.reg", UNINSTALL_KEY)
        harness.wine_wait()
        exported = c_drive / "uninstall-entry.reg"
        entry = exported.read_bytes().decode("utf-16", errors="replace").replace("\r", "")
        exported.unlink(missing_ok=True)
        for value in (f'"DisplayName"="{name}"', f'"Publisher"="{EXPECTED["windowsPublisher"]}"',
                      f'"DisplayVersion"="{version}"',
                      r'"UninstallString"="\"C:\\Program Files\\Tavrin\\Uninstall.exe\""',
                      r'"DisplayIcon"="C:\\Program Files\\Tavrin\\tavrin.exe"'):
            checks.row(f"Add/Remove Programs: {value}", value in entry.splitlines(), entry)

        # --- the installed program starts, and ends with Esc ---
        session.start_x11()
        app = session.start_program(["wine", r"C:\Program Files\Tavrin\tavrin.exe"],
                                    env=harness.wine_environment())
        if checks.row("the installed program shows its window",
                      harness.wait_until(lambda: harness.find_window(EXPECTED["caption"])),
                      app.log()):
            app.wait_for_window()
            harness.run("xdotool", "key", "--clearmodifiers", "Escape")
            app.expect_exit(checks, "Esc")
        harness.wine_stop()

        # --- silent uninstall leaves nothing behind ---
        # The uninstaller copies itself away and ends in the background; wineserver waits for it.
        # Uninstall.exe may still be ending when its copy comes to delete it: a command holding it
        # open for three seconds stands for that, every time, so the copy has to wait for it.
        uninstaller = r"C:\Program Files\Tavrin\Uninstall.exe"
        held = c_drive / "held.txt"
        hold = c_drive / "hold.bat"
        hold.write_text(
            f"echo held>C:\\{held.name}\r\nping -n 4 127.0.0.1 >nul <\"{uninstaller}\"\r\n")
        holder = subprocess.Popen(["wine", "cmd", "/c", f"C:\\{hold.name}"],
                                  env=harness.wine_environment(),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        checks.row("Uninstall.exe held open, as while it is still ending",
                   harness.wait_until(held.is_file, what="the command holding Uninstall.exe"))
        harness.wine(uninstaller, "/S")
        harness.wine_wait()
        holder.wait(timeout=harness.WAIT_SECONDS)
        held.unlink(missing_ok=True)
        hold.unlink(missing_ok=True)
        left = [str(p) for p in c_drive.rglob("*") if "tavrin" in p.name.lower()]
        if program_dir.is_dir():
            left += [str(p) for p in program_dir.iterdir()]
        checks.row("no file or folder of Tavrin left", not left, " ".join(left))
        registry = [f.name for f in prefix.glob("*.reg")
                    if "tavrin" in f.read_text(errors="replace").lower()]
        checks.row("no registry entry of Tavrin left", not registry, " ".join(registry))
        shutil.rmtree(prefix, ignore_errors=True)
        pathlib.Path(f"{prefix}.lock").unlink(missing_ok=True)
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
