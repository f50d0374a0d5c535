#!/usr/bin/python3
"""Drives the Windows program under wine on a real X server, as a person would: Xvfb with
openbox, keys and clicks from xdotool, the report read back through the clipboard. Then the same
program at 144 dots per inch, whose picture is kept in the build folder to look at.

Usage: wine_window_test.py TAVRIN_EXE   (WINEPREFIX names the prefix to use)
"""
import os
import pathlib
import sys

import harness
from harness import EXPECTED


def main(program):
    harness.require("xdotool", "xclip", "xprop", "import", "wine")
    checks = harness.Checks()
    design = harness.Design()
    shots = pathlib.Path(program).resolve().parent / "wine-shots"
    shots.mkdir(exist_ok=True)
    harness.wine_prefix_ready()

    with harness.Session() as session:
        session.start_x11()

        def start(dpi=96):
            return session.start_program(harness.wine_command(program),
                                         env={**os.environ, "TAVRIN_WINE_DPI": str(dpi)})

        # --- the window as the window manager sees it ---
        app = start()
        window = app.wait_for_window()
        size = EXPECTED["clientSize"]["96"]
        harness.check_window_frame(checks, window, size)
        driver = harness.Driver(app, design)
        wanted = f"{size[0]}x{size[1]}"
        checks.row(f"client area {wanted}", driver.client_size() == wanted, driver.client_size())

        # --- a calculation, then a refusal that leaves it alone ---
        harness.check_report_refusal_and_escape(checks, app, driver, shots)

        # --- the other ways out ---
        harness.check_other_ways_out(checks, start)

        # --- at 144 dots per inch: everything one and a half times as large ---
        app = start(144)
        app.wait_for_window()
        driver = harness.Driver(app, design, dpi=144)
        size = EXPECTED["clientSize"]["144"]
        wanted = f"{size[0]}x{size[1]}"
        checks.row(f"client area at 144 dpi {wanted}", driver.client_size() == wanted,
                   driver.client_size())
        driver.type_entry("32767")
        driver.click("BtnJS")
        shown, last = driver.report_is(EXPECTED["reportFor32767"])
        checks.row("report for 32767 at 144 dpi", shown, repr(last))
        driver.click("Text1")
        harness.run("import", "-window", "root", str(shots / "report-144dpi.png"))
        checks.row(f"pictures in {shots}", (shots / "report-144dpi.png").exists())
        driver.keys("Escape")
        app.expect_exit(checks, "Esc at 144 dpi")
    harness.wine_stop()
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
