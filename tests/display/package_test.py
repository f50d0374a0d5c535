#!/usr/bin/python3
"""Builds the Debian source package and the .deb from it as a distribution does (the tests run
as it builds, lintian at pedantic level on the result), runs the package's autopkgtest on this
machine, unpacks the .deb into a scratch root as dpkg would install it, checks its fields, files,
hardening, desktop entry and AppStream data, and starts the installed program on Xvfb to see its
window come up under its own title, class and icon.

Usage: package_test.py   (TAVRIN_APP_ID names the app id; autopkgtest needs root, as it installs
the package)
"""
import os
import pathlib
import re
import subprocess
import sys

import harness
from harness import EXPECTED


# What hardening-check must find in the installed program, as in Debian's own packages.
HARDENED = ("Position Independent Executable", "Stack protected", "Read-only relocations",
            "Immediate binding")
def check_hardening(checks, program):
    """PIE, full RELRO, BIND_NOW and the stack protector. (The program makes no call whose size
    the compiler knows, so fortification shows in a probe built with its flags instead: the
    build's fortify_test.)"""
    report = subprocess.run(["hardening-check", "--verbose", program], capture_output=True,
                            text=True).stdout
    verdicts = dict(line.strip().split(": ", 1) for line in report.splitlines()
                    if ": " in line and not line.startswith("\t"))
    for name in HARDENED:
        checks.row(f"hardened: {name}", verdicts.get(name, "").startswith("yes"), report)


# What the package's window test prints once it has compared the report it read back.
WINDOW_TEST_COMPARED = "ok: 200 kWh gives the report, read back and compared"


def main():
    harness.require("dpkg-buildpackage", "dpkg-deb", "lintian", "autopkgtest",
                    "desktop-file-validate", "appstreamcli", "hardening-check", "xdotool", "xprop")
    app_id = os.environ["TAVRIN_APP_ID"]
    checks = harness.Checks()
    with harness.Session() as session:
        package = session.make_debian_package()
        deb = next(package.glob("tavrin_*.deb"))
        checks.row(f"built {deb.name} from the source package, lintian-clean", True)
        source = next(path for path in package.iterdir() if path.is_dir())

        # --- the package's own tests, on this machine ---
        if os.geteuid() == 0:
            tested = subprocess.run(["autopkgtest", str(deb), f"{source}/", "--", "null"],
                                    capture_output=True, text=True)
            summary = tested.stdout.split("@@@@@@@@@@@@@@@@@@@@ summary", 1)[-1]
            checks.row("autopkgtest passes", tested.returncode == 0,
                       summary if tested.returncode == 0 else tested.stdout + tested.stderr)
            # A window test cut down to "the window is up" would pass too: it must have compared.
            checks.row("autopkgtest's window test typed, read back and compared the report",
                       WINDOW_TEST_COMPARED in tested.stdout, tested.stdout + tested.stderr)
        else:
            print("  autopkgtest: left out, as it installs the package and needs root")

        # --- control data ---
        def field(name):
            return harness.run("dpkg-deb", "--field", str(deb), name).strip()

        for name, pattern in (
                ("Section", r"^utils$"), ("Recommends", r"qt6-wayland"),
                ("Recommends", r"qt6-translations-l10n"), ("Depends", r"libqt6widgets6"),
                ("Depends", r"qt6-qpa-plugins"),
                # Without a Chinese font every caption would be boxes: one always comes along.
                ("Depends", r"(^|, )fonts-noto-cjk \| fonts-arphic-uming \| fonts-wqy-zenhei(,|$)"),
                ("Depends", r"libc6"), ("Maintainer", r"<.+@.+>"), ("Description", r".")):
            checks.row(f"{name} has {pattern}", re.search(pattern, field(name)), field(name))

        # --- installed files ---
        root = session.work / "root"
        subprocess.run(["dpkg", "-x", deb, root], check=True)
        for file in ("usr/bin/tavrin", f"usr/share/applications/{app_id}.desktop",
                     f"usr/share/metainfo/{app_id}.metainfo.xml",
                     f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg",
                     f"usr/share/icons/hicolor/48x48/apps/{app_id}.png",
                     f"usr/share/icons/hicolor/256x256/apps/{app_id}.png",
                     "usr/share/man/man1/tavrin.1.gz", "usr/share/doc/tavrin/copyright",
                     "usr/share/doc/tavrin/changelog.Debian.gz"):
            checks.row(f"installs /{file}", (root / file).exists())

        check_hardening(checks, root / "usr/bin/tavrin")

        desktop = root / f"usr/share/applications/{app_id}.desktop"
        report = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        checks.row("desktop-file-validate: clean", not (report.stdout + report.stderr).strip(),
                   report.stdout + report.stderr)
        entry = desktop.read_text(encoding="utf-8")
        checks.row(f"the entry's Chinese name is {EXPECTED['chineseName']}",
                   f"Name[zh_CN]={EXPECTED['chineseName']}" in entry.splitlines())
        metainfo = root / f"usr/share/metainfo/{app_id}.metainfo.xml"
        report = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                capture_output=True, text=True)
        checks.row("appstreamcli validate", report.returncode == 0, report.stdout + report.stderr)

        # --- the installed program starts ---
        session.start_x11(window_manager=False)
        app = session.start_program([str(root / "usr/bin/tavrin")])
        window = harness.wait_until(lambda: harness.find_window(EXPECTED["caption"]))
        if checks.row("the installed program shows its window", window, app.log()):
            # Docks match a window to its launcher entry by the window's class.
            wm_class = harness.run("xprop", "-id", window, "WM_CLASS").strip()
            startup_class = next((line.split("=", 1)[1] for line in entry.splitlines()
                                  if line.startswith("StartupWMClass=")), "")
            checks.row(f"window class matches the entry's {startup_class}",
                       startup_class and wm_class.endswith(f', "{startup_class}"'), wm_class)
            icon = harness.run("xprop", "-id", window, "_NET_WM_ICON")[:60]
            checks.row("the window has an icon", "_NET_WM_ICON(CARDINAL) = " in icon, icon)
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main())
