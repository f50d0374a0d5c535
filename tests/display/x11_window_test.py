#!/usr/bin/python3
"""Drives the built program on a real X server, as a person would: Xvfb with openbox as the
window manager, keys and clicks from xdotool, window properties from xprop, the report read back
through the clipboard; then the window's unit tests again on that display.

Usage: x11_window_test.py PROGRAM [WINDOW_UNIT_TEST]
"""
import pathlib
import sys

import harness
from harness import EXPECTED


def main(program, unit_test=None):
    harness.require("xdotool", "xclip", "xprop")
    checks = harness.Checks()
    design = harness.Design()
    with harness.Session() as session:
        session.start_x11()
        start = lambda: session.start_program([program])  # noqa: E731

        # --- the window as the window manager sees it ---
        app = start()
        window = app.wait_for_window()
        harness.check_window_frame(checks, window, EXPECTED["clientSize"]["96"])

        # The window and its icon are up without decoding a picture at run time.
        maps = pathlib.Path(f"/proc/{app.process.pid}/maps").read_text()
        plugins = sorted({word for line in maps.splitlines() for word in line.split()
                          if any(p in word for p in ("imageformats", "iconengines", "libQt6Svg"))})
        checks.row("no image or icon-engine plugin loaded", not plugins, " ".join(plugins))
        kind = harness.run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE")
        checks.row("normal top-level window", "_NET_WM_WINDOW_TYPE_NORMAL" in kind, kind)

        # --- a calculation, then a refusal that leaves it alone ---
        harness.check_report_refusal_and_escape(checks, app, harness.Driver(app, design))

        # --- the other ways out ---
        harness.check_other_ways_out(checks, start)

        # --- the window's unit tests again, on this display with its own fonts and theme ---
        if unit_test:
            harness.check_qtest_run(checks, "the window's unit tests on X", unit_test, "xcb",
                                    session.work / "unit.log")
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
