#!/usr/bin/python3
"""The program in Wayland sessions, on weston with GL and XWayland, in a window on Xvfb whose
keyboard is the compositor's seat, so the window gets the keyboard focus as on a desktop:
 - asked for Wayland itself, it speaks the protocol right: title, app id, min = max size;
 - in a Wayland session with XWayland, it goes through XWayland, where the compositor draws a
   title bar that honours the fixed size and has no minimise or maximise button;
 - in a Wayland session without XWayland, it still comes up, on Wayland;
 - the window's QtTest suite passes on the wayland platform, Esc and Enter included, none of
   it skipped; a crash fails, like any failure.
Pictures of the first two, and the suite's log, are kept in the build folder.

Usage: wayland_test.py PROGRAM WINDOW_UNIT_TEST   (TAVRIN_APP_ID names the app id)
"""
import os
import pathlib
import subprocess
import sys

import harness
from harness import EXPECTED

# What the window's unit tests say when they skip the tests of keys.
NO_KEYBOARD_FOCUS = "this platform gives no window the keyboard focus"


def main(program, unit_test):
    harness.require("weston-screenshooter", "xprop", "xdotool")
    checks = harness.Checks()
    build = pathlib.Path(program).resolve().parent
    shots = build / "wayland-shots"
    shots.mkdir(exist_ok=True)
    app_id = os.environ["TAVRIN_APP_ID"]
    width, height = EXPECTED["clientSize"]["96"]
    caption = EXPECTED["caption"]

    with harness.Session() as session:
        xwayland = session.start_weston()

        def screenshot(name):
            # Taken until two in a row are the same, so the desktop's own animations have run
            # their course and the picture shows what stays.
            previous = None

            def settled():
                nonlocal previous
                for old in session.work.glob("wayland-screenshot-*.png"):
                    old.unlink()
                subprocess.run(["weston-screenshooter"], cwd=session.work, capture_output=True)
                taken = sorted(session.work.glob("wayland-screenshot-*.png"))
                if not taken:
                    return None
                picture = taken[-1].read_bytes()
                same = picture == previous
                previous = picture
                return taken[-1] if same else None

            taken = harness.wait_until(settled)
            if checks.row(f"picture in {shots / name}.png", taken):
                taken.rename(shots / f"{name}.png")

        def start(log, **env):
            # Its Wayland traffic goes to the log.
            environment = {**os.environ, **env, "WAYLAND_DEBUG": "1"}
            return session.start_program([program], env=environment, log=log)

        def traffic_has(app, text):
            return lambda: text in app.log()

        # --- asked for Wayland: the protocol ---
        app = start("native.log", QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
                    DISPLAY=xwayland)
        if checks.row("asked for Wayland, the program makes a toplevel",
                      harness.wait_until(traffic_has(app, "xdg_toplevel@"))
                      and harness.wait_until(traffic_has(app, ".ack_configure(")), app.log()[-2000:]):
            requests = [line for line in app.log().splitlines() if "xdg_toplevel@" in line]
            for request in (f'set_title("{caption}")', f'set_app_id("{app_id}")',
                            f"set_min_size({width}, {height})", f"set_max_size({width}, {height})"):
                checks.row(f"Wayland: {request}", any(f".{request}" in r for r in requests))
            # The first frame follows the first configure it acknowledges.
            harness.wait_until(lambda: "wl_surface@" in app.log().split(".ack_configure(", 1)[1]
                               and ".commit()" in app.log().split(".ack_configure(", 1)[1])
            screenshot("wayland-native")
        harness.stop_process(app.process)

        # --- a Wayland session with XWayland: through XWayland ---
        app = start("session.log", XDG_SESSION_TYPE="wayland", DISPLAY=xwayland)
        os.environ["DISPLAY"] = xwayland
        window = harness.wait_until(lambda: harness.find_window(caption))
        if checks.row("in a Wayland session with XWayland, the window is on XWayland", window,
                      app.log()[-2000:]):
            harness.check_window_frame(checks, window, (width, height))
            checks.row("and not a Wayland toplevel", "xdg_toplevel" not in app.log())
            screenshot("xwayland")
        del os.environ["DISPLAY"]
        harness.stop_process(app.process)

        # --- a Wayland session without XWayland: Wayland it is ---
        app = start("no-xwayland.log", XDG_SESSION_TYPE="wayland")
        checks.row("without XWayland, the window comes up on Wayland",
                   harness.wait_until(traffic_has(app, f'set_title("{caption}")')),
                   app.log()[-2000:])
        harness.stop_process(app.process)

        # --- the window's unit tests on the wayland platform ---
        log = build / "wayland-unit-test.log"
        harness.check_qtest_run(checks, "the window's unit tests on Wayland", unit_test,
                                "wayland", log)
        skipped = [line for line in log.read_text(encoding="utf-8", errors="replace").splitlines()
                   if line.startswith("SKIP") and NO_KEYBOARD_FOCUS in line]
        checks.row("the window had the keyboard: Esc, Enter and Tab were tried on Wayland",
                   not skipped, "\n".join(skipped))
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
