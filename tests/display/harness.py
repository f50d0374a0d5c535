#!/usr/bin/python3
"""The real-display tests' one harness: sessions (Xvfb with openbox, weston, a wine prefix), the
program under test, waiting until something holds, the window driven as a person would (by the
design's places), and checks reported one row each.

Every wait is wait_until(condition) with one timeout, TAVRIN_WAIT_SECONDS (30 unless set): no
fixed pause stands in for a wait. A test that lacks a tool is skipped (exit 77), except in CI,
where that is a failure.

As a command, it runs a program in a session and exits with the program's status:
    harness.py run [--x11] [--wine] -- PROGRAM [ARGUMENT...]
--x11 starts Xvfb with openbox for it; --wine runs it under wine in $WINEPREFIX, at
$TAVRIN_WINE_DPI dots per inch (96 unless set).
"""
import contextlib
import ctypes
import fcntl
import json
import os
import pathlib
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
# What the tests expect: literals written once, never read from the code under test.
EXPECTED = json.loads((HERE / "expected.json").read_text(encoding="utf-8"))
WAIT_SECONDS = float(os.environ.get("TAVRIN_WAIT_SECONDS", "30"))
POLL_SECONDS = 0.05
SKIP_CODE = 77
SCREEN = "1024x768x24"


# prctl's request that the kernel send a signal to a process when its parent dies.
PR_SET_PDEATHSIG = 1


def die_with_parent():
    """In a child before it runs its program: it gets SIGTERM when the harness dies, however the
    harness dies (SIGKILL from a test's timeout included), so no server outlives its test."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def end_on_signals():
    """Ending the harness from outside (SIGTERM, SIGHUP, SIGINT) unwinds it, so its sessions stop
    what they started; only the main thread may set this."""
    if threading.current_thread() is threading.main_thread():
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal.signal(number, stop_on_signal)


def stop_on_signal(taken, _frame):
    # Said, since the test's log would otherwise end with no word of why.
    print(f"FAIL: the harness was stopped by {signal.Signals(taken).name}", flush=True)
    sys.exit(128 + taken)


def wait_until(condition, timeout=WAIT_SECONDS, what=None):
    """Returns the condition's first true value, or its last false one when time runs out; then,
    given what it waits for, says so and what it last saw."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            if not result and what:
                print(f"waited {timeout:g} s for {what}; last saw {result!r}", flush=True)
            return result
        time.sleep(POLL_SECONDS)


class Checks:
    """Each check one row: 'ok: …' or 'FAIL: …'; the verdict is the test's exit status."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def row(self, what, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok: {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL: {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok

    def verdict(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 1 if self.failed else 0


def require(*tools):
    """Skips the test when a tool is missing, except in CI, where that is a failure."""
    for tool in tools:
        if shutil.which(tool) or os.path.exists(tool):
            continue
        if os.environ.get("CI") == "true":
            print(f"FAIL: {tool} is missing; CI must run this test", flush=True)
            sys.exit(1)
        print(f"SKIP: {tool} is missing", flush=True)
        sys.exit(SKIP_CODE)


# The tools read and print window names in the locale's encoding: in the C locale of a bare
# machine, Chinese titles would come out as question marks and never match.
TOOL_LOCALE = {"LC_ALL": "C.UTF-8"}


def run(*command, env=None, check=False, input=None):
    """Runs a short command; returns its standard output as text ('' when it fails)."""
    result = subprocess.run(command, env={**(env or os.environ), **TOOL_LOCALE}, input=input,
                            capture_output=True, text=True, timeout=WAIT_SECONDS)
    if check and result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {result.stderr.strip()}")
    return result.stdout if result.returncode == 0 else ""


class Session(contextlib.ExitStack):
    """A scratch folder and the background processes of one test, all ended when it ends."""

    def __init__(self):
        super().__init__()
        end_on_signals()
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="tavrin-test-"))
        self.callback(shutil.rmtree, self.work, ignore_errors=True)

    def background(self, command, log, env=None):
        log_file = open(self.work / log, "wb")
        process = subprocess.Popen(command, stdout=log_file, stderr=subprocess.STDOUT, env=env,
                                   preexec_fn=die_with_parent)
        log_file.close()
        self.callback(stop_process, process)
        return process

    def log(self, name):
        path = self.work / name
        return path.read_text(encoding="utf-8", errors="replace") if path.exists() else ""

    # --- X11 ---

    def start_x11(self, window_manager=True):
        """Starts Xvfb on a free display, with openbox unless told not to; sets DISPLAY."""
        require("Xvfb", "xprop", *(["openbox"] if window_manager else []))
        read_end, write_end = os.pipe()
        # -noreset: the server otherwise resets when its last client leaves, and refuses clients
        # while it does; a probe that left just as openbox came would leave it without one.
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stderr=open(self.work / "xvfb.log", "wb"),
            preexec_fn=die_with_parent)
        os.close(write_end)
        self.callback(stop_process, xvfb)
        number = read_line(read_end, WAIT_SECONDS)
        os.close(read_end)
        if not number:
            fail_now("Xvfb did not start", self.log("xvfb.log"))
        os.environ["DISPLAY"] = f":{number}"
        os.environ["XDG_RUNTIME_DIR"] = str(self.work)
        os.environ.pop("QT_QPA_PLATFORM", None)
        if window_manager:
            self.background(["openbox"], "openbox.log")
            # Without a window manager no window is activated, and every key would be lost.
            if not wait_until(has_window_manager):
                fail_now("openbox did not start", self.log("openbox.log"))

    # --- Wayland ---

    def start_weston(self, socket="tavrin-wayland-test"):
        """Starts weston with GL and XWayland in a window on Xvfb, whose keyboard is weston's
        seat: headless, weston has none and gives no window the keyboard focus, so no key could
        be tried. Returns XWayland's display."""
        require("weston", "Xwayland")
        self.start_x11(window_manager=False)  # sets XDG_RUNTIME_DIR, private to the user
        host = os.environ["DISPLAY"]
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            os.environ.pop(name, None)
        self.background(["weston", "--backend=x11-backend.so", "--xwayland", "--debug",
                         f"--socket={socket}", "--width=1024", "--height=768", "--no-config",
                         "--idle-time=0"], "weston.log", env={**os.environ, "DISPLAY": host})
        marker = "xserver listening on display "
        ready = wait_until(lambda: (self.work / socket).exists() and marker in self.log("weston.log"))
        if not ready:
            fail_now("weston did not start", self.log("weston.log"))
        os.environ["WAYLAND_DISPLAY"] = socket
        return self.log("weston.log").split(marker, 1)[1].split()[0]

    def make_packages(self, build):
        """Runs CPack on a build's package settings; returns the folder the packages are in."""
        folder = self.work / "package"
        made = subprocess.run(["cpack", "--config", pathlib.Path(build) / "CPackConfig.cmake",
                               "-B", folder], capture_output=True, text=True)
        if made.returncode != 0:
            fail_now("cpack", made.stdout + made.stderr)
        return folder

    def make_debian_package(self):
        """Builds the source package and the .deb from it as a distribution does, lintian
        included (scripts/build_deb.sh); returns the folder they are in."""
        folder = self.work / "debian-package"
        made = subprocess.run([str(ROOT / "scripts/build_deb.sh"), str(folder)],
                              capture_output=True, text=True)
        print(made.stdout[-4000:] + made.stderr[-4000:])
        if made.returncode != 0:
            fail_now("scripts/build_deb.sh", made.stdout[-20000:] + made.stderr[-20000:])
        return folder

    # --- the program ---

    def start_program(self, command, env=None, log="program.log"):
        return Program(self, command, env, log)


class Program:
    """The program under test, running in the background with its output in a log."""

    def __init__(self, session, command, env, log):
        self.session = session
        self.log_name = log
        self.process = session.background(command, log, env=env)
        self.window = None

    def log(self):
        return self.session.log(self.log_name)

    def running(self):
        return self.process.poll() is None

    def wait_for_window(self, title=EXPECTED["caption"]):
        """Waits until a window of this title is mapped, then until it is active."""
        self.window = wait_until(lambda: find_window(title))
        if not self.window:
            state = "running" if self.running() else f"ended with {self.process.returncode}"
            fail_now(f"no window titled {title} on {os.environ.get('DISPLAY')}; the program is "
                     f"{state}", self.log())
        run("xdotool", "windowactivate", "--sync", self.window)
        # Keys typed before the window is active would be lost, and the report read back empty.
        active = ""

        def is_active():
            nonlocal active
            active = run("xdotool", "getactivewindow").strip()
            return active == self.window

        if not wait_until(is_active):
            fail_now(f"the window {self.window} never became active; the active window is "
                     f"{active or 'none'}", self.log())
        return self.window

    def expect_exit(self, checks, how):
        """Checks that the program ends, and with status 0; ends it otherwise."""
        if not wait_until(lambda: not self.running()):
            checks.row(f"{how} ends the program", False, "it is still running")
            stop_process(self.process)
            return
        status = self.process.returncode
        if not checks.row(f"{how} ends the program with 0", status == 0, f"exit status {status}"):
            print("\n".join(self.log().splitlines()[-60:]), flush=True)


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_line(fd, timeout):
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], deadline - time.monotonic())
        if not ready:
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


def fail_now(what, log=""):
    print(f"FAIL: {what}", flush=True)
    if log:
        print(log[-4000:], flush=True)
    sys.exit(1)


def has_window_manager():
    return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")


def find_window(title):
    found = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()
    return found[0] if found else None


# --- driving the window by the design's places ---

class Design:
    """The design's places, from the design.json the build writes (TAVRIN_DESIGN_JSON)."""

    def __init__(self, path=None):
        path = path or os.environ.get("TAVRIN_DESIGN_JSON")
        if not path:
            fail_now("TAVRIN_DESIGN_JSON does not name the design's places")
        self.data = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))

    def centre(self, control, dpi=96):
        # The design's own conversion to pixels, which every window uses, at this density.
        left, top, width, height = self.data["controls"][control]["pixels"][str(dpi)]
        return left + width // 2, top + height // 2


class Driver:
    """Keys and clicks as a person makes them, through the X server's own input (XTEST): a key
    is never left down once a window is gone."""

    def __init__(self, program, design, dpi=96):
        self.program = program
        self.design = design
        self.dpi = dpi

    @property
    def window(self):
        return self.program.window

    def click(self, control):
        x, y = self.design.centre(control, self.dpi)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def keys(self, *keys):
        run("xdotool", "key", "--clearmodifiers", *keys)

    def type_entry(self, text):
        self.click("Text1")
        self.keys("ctrl+a", "BackSpace")
        run("xdotool", "type", "--delay", "30", text)

    def copy_report(self):
        """Text2's whole text through the clipboard, as a person copies it, with LF line ends,
        once it has arrived there. The clipboard is emptied first, so an old copy never passes
        for a new one."""
        # xclip stays behind to serve the empty selection: it keeps no pipe of ours open.
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"",
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT_SECONDS)
        self.click("Text2")
        self.keys("ctrl+a", "ctrl+c")
        copied = wait_until(lambda: run("xclip", "-o", "-selection", "clipboard"),
                            what="the report box's text on the clipboard")
        return copied.replace("\r\n", "\n")

    def report_is(self, expected):
        """Waits until the report box shows the text given; returns what it last showed."""
        last = ""

        def shows():
            nonlocal last
            last = self.copy_report()
            return last.rstrip("\n") == expected.rstrip("\n")

        return wait_until(shows), last

    def message_box(self):
        return find_window(EXPECTED["messageBoxTitle"])

    def client_size(self):
        geometry = run("xdotool", "getwindowgeometry", self.window)
        for line in geometry.splitlines():
            if "Geometry:" in line:
                return line.split("Geometry:")[1].strip()
        return ""


# --- shared checks of both programs' windows ---

def check_window_frame(checks, window, size):
    """The title, a fixed size, and no minimise or maximise in the Motif hints."""
    caption = EXPECTED["caption"]
    name = run("xprop", "-id", window, "_NET_WM_NAME").strip()
    checks.row("title", name == f'_NET_WM_NAME(UTF8_STRING) = "{caption}"', name)
    hints = run("xprop", "-id", window, "WM_NORMAL_HINTS")
    wanted = f"{size[0]} by {size[1]}"
    checks.row(f"fixed size {wanted}",
               f"minimum size: {wanted}" in hints and f"maximum size: {wanted}" in hints, hints)
    # _MOTIF_WM_HINTS = flags, functions, decorations, ...
    motif = run("xprop", "-id", window, "_MOTIF_WM_HINTS").split("=")[-1]
    fields = [int(f, 0) for f in motif.replace(",", " ").split()] + [0, 0, 0]
    functions, decorations = fields[1], fields[2]
    func_minimize, func_maximize, func_close = 0x08, 0x10, 0x20
    decor_minimize, decor_maximize = 0x20, 0x40
    checks.row("no minimise or maximise in the Motif hints",
               not functions & (func_minimize | func_maximize) and functions & func_close
               and not decorations & (decor_minimize | decor_maximize), motif)


def check_report_refusal_and_escape(checks, program, driver, shots=None):
    """200 gives its report; abc brings up the message box titled Tavrin, which Enter closes and
    which leaves the report alone; Esc then ends the program. Keeps pictures in shots."""
    report = EXPECTED["reportFor200"]
    driver.type_entry("200")
    driver.click("BtnJS")
    shown, last = driver.report_is(report)
    checks.row("report for 200", shown, repr(last))
    driver.click("Text1")  # the report's selection goes when its box loses the focus
    if shots:
        run("import", "-window", "root", str(shots / "report-96dpi.png"))

    driver.type_entry("abc")
    driver.click("BtnJS")
    box = wait_until(driver.message_box, what="the message box")
    if checks.row(f"message box titled {EXPECTED['messageBoxTitle']}", box):
        if shots:
            run("import", "-window", "root", str(shots / "refusal-96dpi.png"))
        run("xdotool", "windowactivate", "--sync", box)
        driver.keys("Return")
        checks.row("Enter closes the message box", wait_until(lambda: not driver.message_box()))
    shown, last = driver.report_is(report)
    checks.row("refusal keeps the report", shown, repr(last))

    driver.click("Text1")
    driver.keys("Escape")
    program.expect_exit(checks, "Esc")


def check_other_ways_out(checks, start):
    """The Exit button and the window manager's close each end the program that start starts."""
    program = start()
    program.wait_for_window()
    Driver(program, Design()).click("BtnQuit")
    program.expect_exit(checks, "the Exit button")

    program = start()
    program.wait_for_window()
    run("xdotool", "key", "--clearmodifiers", "alt+F4")  # openbox closes through the protocol
    program.expect_exit(checks, "the window manager's close")


# Qt 6.4's Wayland plugin may hang or crash as the program ends, after every test has passed: the
# main thread, in ~QWaylandDisplay, waits for the Wayland event thread, which waits in
# wl_display_read_events for a read that never comes. Only that is forgiven, and only there: the
# hung main thread, or the crashed thread, must be in Qt's Wayland client code under way (the
# first frame that is not the system's waiting or ending), with the display being destroyed.
QT_WAYLAND_EXIT_FRAME = "QtWaylandClient::QWaylandDisplay::~QWaylandDisplay"
QT_WAYLAND_FRAME = "QtWaylandClient::"
# Frames of waiting, signalling and ending, which say nothing of where a thread is stuck.
SYSTEM_FRAME = re.compile(r"\b(__futex|futex_|__pthread|pthread_|__GI_|__libc_|raise|abort|"
                          r"poll|__poll|ppoll|syscall|clone3?|start_thread|wl_[a-z_]+|libwayland|"
                          r"QThread::wait|QWaitCondition|QMutex|QSemaphore|"
                          r"QBasicMutex|QtPrivate::|QTest::|QTestLog|FatalSignalHandler)")
SIGNAL_FRAME = "<signal handler called>"
QTEST_FINISHED = "********* Finished testing of "


def thread_stacks(text):
    """gdb's thread stacks in a text: each thread's frames ('#0 …' first), by its heading."""
    stacks = {}
    heading = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("Thread "):
            heading = line
            stacks[heading] = []
        elif heading and line.startswith("#"):
            stacks[heading].append(line)
    return stacks


def frames_below_signal(frames):
    """The frames below the one that took a signal, or None where no frame took one."""
    for i, frame in enumerate(frames):
        if SIGNAL_FRAME in frame:
            return frames[i + 1:]
    return None


def first_own_frame(frames):
    """The first frame, from the top, that is not the system's waiting or ending."""
    return next((frame for frame in frames if not SYSTEM_FRAME.search(frame)), "")


def is_qt_wayland_exit(stacks_text, crashed):
    """Whether a hang (the main thread's stack) or a crash (the stack of the thread that took the
    signal, from the frame that took it) is Qt's Wayland client ending, with ~QWaylandDisplay
    under way in the main thread."""
    stacks = thread_stacks(stacks_text)
    main = next((frames for heading, frames in stacks.items() if heading.startswith("Thread 1 ")),
                [])
    if not any(QT_WAYLAND_EXIT_FRAME in frame for frame in main):
        return False
    if crashed:
        at_signal = [below for below in map(frames_below_signal, stacks.values())
                     if below is not None]
        if len(at_signal) != 1:
            return False
        frames = at_signal[0]
    else:
        frames = main
    return QT_WAYLAND_FRAME in first_own_frame(frames)


def stacks_of(pid):
    """Every thread's frames of a running process, from gdb."""
    return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                          capture_output=True, text=True, timeout=WAIT_SECONDS).stdout


def qtest_passed(log):
    totals = [line for line in log.splitlines() if line.startswith("Totals:")]
    return QTEST_FINISHED in log and totals and " 0 failed," in totals[-1]


def check_qtest_run(checks, what, unit_test, platform, log_path):
    """Runs a QtTest program on a platform; it passes with exit status 0. A crash or a hang is a
    failure like any other, its log kept and its last tests, failures and stacks shown, except
    Qt 6.4's Wayland hang or crash at exit, after every test has passed, in that frame."""
    with open(log_path, "wb") as out:
        process = subprocess.Popen([unit_test], stdout=out, stderr=subprocess.STDOUT,
                                   env={**os.environ, "QT_QPA_PLATFORM": platform},
                                   preexec_fn=die_with_parent)

    def log():
        return pathlib.Path(log_path).read_text(encoding="utf-8", errors="replace")

    # The suite has its own time limits; past its end, the process has the usual wait to exit.
    wait_until(lambda: process.poll() is not None or QTEST_FINISHED in log(),
               timeout=WAIT_SECONDS * 8)
    wait_until(lambda: process.poll() is not None)
    stacks = ""
    if process.poll() is None:
        stacks = stacks_of(process.pid) if shutil.which("gdb") else "(no gdb to show the stacks)"
        process.kill()
        process.wait()
    status = process.returncode
    text = log()
    totals = [line for line in text.splitlines() if line.startswith("Totals")]
    if status == 0:
        checks.row(what, True)
        print(f"  {totals[-1] if totals else ''}", flush=True)
        return
    after_the_end = text.split(QTEST_FINISHED, 1)[-1] if QTEST_FINISHED in text else ""
    if (platform == "wayland" and qtest_passed(text)
            and is_qt_wayland_exit(stacks or after_the_end, crashed=not stacks)):
        checks.row(f"{what} (after every test passed, Qt's Wayland plugin "
                   f"{'hung' if stacks else 'crashed'} at exit in ~QWaylandDisplay: forgiven)", True)
        print(f"  {totals[-1]}\n" + "\n".join(
            line for line in (stacks or after_the_end).splitlines()
            if line.strip().startswith(("Thread ", "#"))), flush=True)
        return
    checks.row(what, False, f"exit status {status} (the log: {log_path})")
    lines = text.splitlines()
    reached = [line for line in lines if line.startswith(("PASS", "SKIP", "FAIL", "QFATAL"))]
    print("\n".join(reached[-3:]))
    brief = [line[:200] for line in lines + stacks.splitlines()
             if line.startswith(("FAIL", "QFATAL", "Totals", "Thread ", "#", "==", "SUMMARY"))
             or "Loc:" in line or "Received signal" in line or "Assertion" in line]
    print("\n".join(brief[:150]), flush=True)


# --- wine ---

# The faces the prefix's programs see, set here rather than left to what fontconfig picks. 宋体
# (SimSun), which the text boxes ask for, is a Song face of the same kind: AR PL UMing, whose line
# is its em, as SimSun's is. A test may name a taller face, as on a Windows without SimSun.
DEFAULT_SONG_FACE = "AR PL UMing CN"
# Windows has CJK glyphs in its dialog font; wine's Tahoma has none. A CJK face linked to it shows
# Chinese in message boxes and labels rather than boxes.
DIALOG_FONT_LINK = ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC")


def wine_environment():
    env = dict(os.environ)
    env.setdefault("WINEDEBUG", "-all")
    # Neither Mono nor Gecko: nothing here needs them, and their installers would ask. No menu
    # builder either: shortcuts made in the prefix stay in the prefix.
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
    return env


def wine(*arguments, check=False):
    return subprocess.run(["wine", *arguments], env=wine_environment(), capture_output=True,
                          timeout=WAIT_SECONDS * 4, check=check)


def wine_settings(song_face):
    """The prefix's settings as a registry file, in UTF-16, so the Chinese names arrive whatever
    the locale."""
    link = "\0".join([",".join(DIALOG_FONT_LINK), "", ""]).encode("utf-16-le")
    lines = ["Windows Registry Editor Version 5.00", "",
             r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]",
             f'"宋体"="{song_face}"', f'"SimSun"="{song_face}"', "",
             r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]",
             '"Tahoma"=hex(7):' + ",".join(f"{b:02x}" for b in link), "",
             # A crash ends the test instead of waiting in a debugger's dialog.
             r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000', ""]
    return "\ufeff" + "\r\n".join(lines)


def wine_prefix_ready(song_face=None):
    """Makes $WINEPREFIX ready once, under a lock, with its fonts set; again for another face."""
    song_face = song_face or os.environ.get("TAVRIN_WINE_SONG_FACE", DEFAULT_SONG_FACE)
    require("wine", "wineserver", "fc-list")
    for face in (song_face, DIALOG_FONT_LINK[1]):
        if not run("fc-list", f":family={face}").strip():
            fail_now(f"the font {face} is not installed (scripts/packages.sh lists it)")
    prefix = pathlib.Path(os.environ["WINEPREFIX"])
    prefix.parent.mkdir(parents=True, exist_ok=True)
    marker = prefix / ".tavrin-ready"
    with open(f"{prefix}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if marker.exists() and marker.read_text() == song_face:
            return
        shutil.rmtree(prefix, ignore_errors=True)
        subprocess.run(["wineboot", "--init"], env=wine_environment(), capture_output=True,
                       timeout=WAIT_SECONDS * 4, check=True)
        settings = prefix / "drive_c" / "tavrin-settings.reg"
        settings.write_text(wine_settings(song_face), encoding="utf-16-le")
        wine("regedit", "/S", r"C:\tavrin-settings.reg")
        wine_wait()
        settings.unlink()
        # regedit says nothing when it fails: check that the settings are there.
        if f'"SimSun"="{song_face}"' not in (prefix / "user.reg").read_text(errors="replace"):
            fail_now("the wine prefix did not take its font settings")
        marker.write_text(song_face)


def wine_set_dpi(dpi):
    wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
         "/d", str(dpi), "/f", check=True)


def wine_wait():
    """Waits until every process of the prefix has ended by itself."""
    subprocess.run(["wineserver", "--wait"], env=wine_environment(), capture_output=True)


def wine_stop():
    """Ends every process of the prefix, so the next test starts on its own display."""
    env = wine_environment()
    subprocess.run(["wineserver", "--kill"], env=env, capture_output=True)
    subprocess.run(["wineserver", "--wait"], env=env, capture_output=True)


def wine_command(program, *arguments):
    """The command that runs a Windows program in the prefix, at $TAVRIN_WINE_DPI."""
    return [sys.executable, str(pathlib.Path(__file__).resolve()), "run", "--wine", "--",
            str(program), *arguments]


# --- as a command ---

def run_to_end(command, env=None):
    """Runs the program to its end and returns its status; a failure is said with the status, as
    a program that fails before it prints a word (wine unable to start it, a crash as it starts)
    would otherwise leave an empty log."""
    status = subprocess.run(command, env=env, preexec_fn=die_with_parent).returncode
    if status != 0:
        how = f"signal {signal.Signals(-status).name}" if status < 0 else f"status {status}"
        print(f"FAIL: {shlex.join(command)} ended with {how}", flush=True)
    return status


def main(arguments):
    if not arguments or arguments[0] != "run" or "--" not in arguments:
        print(__doc__, file=sys.stderr)
        return 2
    options = arguments[1:arguments.index("--")]
    command = arguments[arguments.index("--") + 1:]
    with Session() as session:
        if "--x11" in options:
            session.start_x11()
        if "--wine" in options:
            wine_prefix_ready()
            wine_set_dpi(os.environ.get("TAVRIN_WINE_DPI", "96"))
            try:
                return run_to_end(["wine", *command], env=wine_environment())
            finally:
                wine_stop()
        return run_to_end(command)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
