#!/usr/bin/python3
"""Reads the running calculator over AT-SPI as a screen reader would, while driving it as a
person would (keys and clicks from xdotool): the tree with its roles and names, the focus as Tab
moves it, the report after a calculation, and the message box after a refusal.

Usage: atspi_reader.py READY_FILE   (with DISPLAY and an accessibility bus)
It listens first and creates READY_FILE, then waits for Tavrin to come onto the bus: started
before the program, as a screen reader is, it is among the listeners the program asks the
registry for at its start. Prints "ok:" and "FAIL:" lines and the tree before and after; exits 1
on any failure.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

APPLICATION = "Tavrin"
CAPTION = "Ruvo阶梯电价电费计算器"
PROMPT = "请输入用电度数："
REPORT_BOX = "计算结果"
CALCULATE = "计 算"
QUIT = "退  出"
REFUSAL = "请输入数字（正整数）"
OK_IN_CHINESE = "确定"
REPORT_FOR_200 = "本月用电共200度\n非阶梯电价电费为: 114.6元\n阶梯电价电费为: 115.6元\n电费多支出: 1元\n"
WAIT_SECONDS = 20
LISTENING_SECONDS = 0.5  # for the registry to take the listener in before the program starts

failures = 0


def check(condition, what):
    global failures
    if condition:
        print(f"ok: {what}")
    else:
        print(f"FAIL: {what}")
        failures += 1
    return condition


def pump(seconds=0.0):
    """Lets AT-SPI deliver what has happened, for at least the time given."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.05)


def eventually(condition):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        pump()
        try:
            result = condition()
        except Exception:  # the tree may change under us
            result = None
        if result:
            return result
        time.sleep(0.1)
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find_all(node, role):
    found = [node] if node.getRoleName() == role else []
    for child in children(node):
        found += find_all(child, role)
    return found


def find(node, role, name):
    return next((n for n in find_all(node, role) if n.name == name), None)


def print_tree(node, depth=0):
    showing = node.getState().contains(pyatspi.STATE_SHOWING)
    if depth > 0 and not showing:
        return
    text = ""
    if node.getRoleName() == "text":
        content = node.queryText().getText(0, -1)
        text = f" text={content!r}"
    print(f"    {'  ' * depth}[{node.getRoleName()}] {node.name!r}{text}")
    for child in children(node):
        print_tree(child, depth + 1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in children(desktop) if app is not None and app.name == APPLICATION),
                None)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=False, timeout=WAIT_SECONDS)


def click(node):
    """Clicks the middle of a control, where a person would."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
            "click", "1")


def main(ready_file):
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(LISTENING_SECONDS)
    open(ready_file, "w").close()

    app = eventually(application)
    if not check(app is not None, "the application is on the accessibility bus"):
        return 1
    frame = eventually(lambda: find(app, "frame", CAPTION))
    check(frame is not None, "the window is a frame named by its title")
    if frame is None:
        return 1
    print("  the tree at start:")
    print_tree(app)

    entry = find(frame, "text", PROMPT)
    report = find(frame, "text", REPORT_BOX)
    calculate = find(frame, "push button", CALCULATE)
    quit_button = find(frame, "push button", QUIT)
    check(entry is not None, "the entry box is a text named by its label")
    check(report is not None, f"the report box is a text named {REPORT_BOX}")
    check(calculate is not None and quit_button is not None, "the buttons are named by captions")
    check(find(frame, "label", PROMPT) is not None, "the prompt is a label")
    if None in (entry, report, calculate, quit_button):
        return 1
    check(entry.getState().contains(pyatspi.STATE_FOCUSED), "the focus starts in the entry box")

    # Tab goes round once; a screen reader hears every stop.
    focused.clear()
    for _ in range(4):
        xdotool("key", "--clearmodifiers", "Tab")
        pump(0.3)
    expected_stops = [CALCULATE, REPORT_BOX, QUIT, PROMPT]
    eventually(lambda: focused[-4:] == expected_stops)
    check(focused[-4:] == expected_stops, f"focus moves are reported: {focused}")

    xdotool("type", "--delay", "30", "200")
    click(calculate)
    shown = eventually(lambda: report.queryText().getText(0, -1) == REPORT_FOR_200)
    check(shown, "the report is read through the text interface: "
          f"{report.queryText().getText(0, -1)!r}")

    click(entry)
    xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
    xdotool("type", "--delay", "30", "abc")
    click(calculate)
    box = eventually(lambda: next((n for role in ("alert", "dialog")
                                   for n in find_all(app, role) if n.name == APPLICATION), None))
    if check(box is not None, "the refusal is an alert titled Tavrin"):
        print("  the tree with the message box up:")
        print_tree(app)
        texts = [n.name for n in find_all(box, "label")] + [box.description]
        check(REFUSAL in texts, f"the alert's text is readable: {texts}")
        buttons = [n.name for n in find_all(box, "push button")]
        check(buttons == [OK_IN_CHINESE], f"its only button reads {OK_IN_CHINESE}: {buttons}")
        xdotool("key", "--clearmodifiers", "Return")
        check(eventually(lambda: not find_all(app, "alert") and not find_all(app, "dialog")),
              "Enter closes it")
    check(report.queryText().getText(0, -1) == REPORT_FOR_200, "the refusal keeps the report")
    print("  the tree at the end:")
    print_tree(app)

    xdotool("key", "--clearmodifiers", "Escape")
    print(f"{failures} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
