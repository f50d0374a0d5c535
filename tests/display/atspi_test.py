#!/usr/bin/python3
"""Reads the running calculator over AT-SPI as a screen reader would, while driving it as a
person would (keys and clicks from xdotool), on Xvfb with openbox in a Chinese session, in a
D-Bus session of its own: the tree with its roles and names, the focus as Tab moves it, the
report after a calculation, the message box after a refusal; then Esc ends the program.

The reader listens before the program starts, as a screen reader that is already running does:
Qt asks the registry who listens for what at its start, and may miss one that comes meanwhile.

Usage: atspi_test.py PROGRAM
"""
import os
import sys

import harness
from harness import EXPECTED

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find_all(node, role):
    found = [node] if node.getRoleName() == role else []
    for child in children(node):
        found += find_all(child, role)
    return found


def find(node, role, name):
    return next((n for n in find_all(node, role) if n.name == name), None)


def text_of(node):
    return node.queryText().getText(0, -1)


def print_tree(pyatspi, node, depth=0):
    if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    text = f" text={text_of(node)!r}" if node.getRoleName() == "text" else ""
    print(f"    {'  ' * depth}[{node.getRoleName()}] {node.name!r}{text}")
    for child in children(node):
        print_tree(pyatspi, child, depth + 1)


def registered_events(Gio):
    """What the accessibility registry says its listeners listen for: (bus name, event) pairs."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, None, Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                             "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                             Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
    except Exception:  # the registry is not up yet
        return []


def click(node):
    """Clicks the middle of a control, where a person would: found by its accessible name."""
    import pyatspi
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    harness.run("xdotool", "mousemove", str(extents.x + extents.width // 2),
                str(extents.y + extents.height // 2), "click", "1")


def main(program):
    harness.require("xdotool", "dbus-run-session", BUS_LAUNCHER)
    if not os.environ.get("TAVRIN_OWN_SESSION_BUS"):
        os.environ["TAVRIN_OWN_SESSION_BUS"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Gio, GLib
        import pyatspi
    except ImportError:
        harness.require("python3-pyatspi")  # reported as missing, as any other tool

    checks = harness.Checks()
    with harness.Session() as session:
        session.start_x11()
        session.background([BUS_LAUNCHER, "--launch-immediately"], "bus.log")

        context = GLib.MainContext.default()

        def pumped(condition):
            """The condition, once AT-SPI has delivered what has happened."""
            def check():
                while context.pending():
                    context.iteration(False)
                try:
                    return condition()
                except Exception:  # the tree may change under us
                    return None
            return check

        focused = []

        def on_focus(event):
            if event.detail1:
                focused.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        checks.row("the registry lists the reader's listener before the program starts",
                   harness.wait_until(lambda: any("focused" in event.lower()
                                                  for _, event in registered_events(Gio))))

        app = session.start_program([program], env={
            **os.environ, "LANG": "zh_CN.UTF-8", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            return next((a for a in children(desktop)
                         if a is not None and a.name == EXPECTED["applicationName"]), None)

        tree = harness.wait_until(pumped(application))
        if not checks.row("the application is on the accessibility bus", tree, app.log()):
            return checks.verdict()
        frame = harness.wait_until(pumped(lambda: find(tree, "frame", EXPECTED["caption"])))
        if not checks.row("the window is a frame named by its title", frame):
            return checks.verdict()
        print("  the tree at start:")
        print_tree(pyatspi, tree)

        entry = find(frame, "text", EXPECTED["prompt"])
        report = find(frame, "text", EXPECTED["reportBoxName"])
        calculate = find(frame, "push button", EXPECTED["calculate"])
        quit_button = find(frame, "push button", EXPECTED["quit"])
        checks.row("the entry box is a text named by its label", entry)
        checks.row(f"the report box is a text named {EXPECTED['reportBoxName']}", report)
        checks.row("the buttons are named by captions", calculate and quit_button)
        checks.row("the prompt is a label", find(frame, "label", EXPECTED["prompt"]))
        if None in (entry, report, calculate, quit_button):
            return checks.verdict()
        checks.row("the focus starts in the entry box",
                   harness.wait_until(pumped(lambda: entry.getState().contains(
                       pyatspi.STATE_FOCUSED))))

        # Tab goes round once; a screen reader hears every stop.
        harness.wait_until(lambda: harness.run("xdotool", "getactivewindow").strip())
        focused.clear()
        expected_stops = [EXPECTED["calculate"], EXPECTED["reportBoxName"], EXPECTED["quit"],
                          EXPECTED["prompt"]]
        for stop in range(len(expected_stops)):
            harness.run("xdotool", "key", "--clearmodifiers", "Tab")
            harness.wait_until(pumped(lambda: len(focused) > stop))
        checks.row(f"focus moves are reported: {focused}", focused[-4:] == expected_stops)

        harness.run("xdotool", "type", "--delay", "30", "200")
        click(calculate)
        shown = harness.wait_until(pumped(lambda: text_of(report) == EXPECTED["reportFor200"]))
        checks.row("the report is read through the text interface", shown, repr(text_of(report)))

        click(entry)
        harness.run("xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace")
        harness.run("xdotool", "type", "--delay", "30", "abc")
        click(calculate)
        title = EXPECTED["messageBoxTitle"]
        box = harness.wait_until(pumped(lambda: next(
            (n for role in ("alert", "dialog") for n in find_all(tree, role) if n.name == title),
            None)))
        if checks.row(f"the refusal is an alert titled {title}", box):
            print("  the tree with the message box up:")
            print_tree(pyatspi, tree)
            texts = [n.name for n in find_all(box, "label")] + [box.description]
            checks.row(f"the alert's text is readable: {texts}", EXPECTED["refusal"] in texts)
            buttons = [n.name for n in find_all(box, "push button")]
            checks.row(f"its only button reads {EXPECTED['okInChinese']}: {buttons}",
                       buttons == [EXPECTED["okInChinese"]])
            harness.run("xdotool", "key", "--clearmodifiers", "Return")
            checks.row("Enter closes it", harness.wait_until(pumped(
                lambda: not find_all(tree, "alert") and not find_all(tree, "dialog"))))
        checks.row("the refusal keeps the report", text_of(report) == EXPECTED["reportFor200"])
        print("  the tree at the end:")
        print_tree(pyatspi, tree)

        harness.run("xdotool", "key", "--clearmodifiers", "Escape")
        app.expect_exit(checks, "Esc")
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
