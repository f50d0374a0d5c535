#!/usr/bin/python3
"""The harness's own test: its verdict on a QtTest run, with stand-in programs that print what a
suite prints and end as a real one may. Qt's Wayland plugin hanging or crashing in
~QWaylandDisplay after every test passed is forgiven; nothing else is.

Usage: harness_test.py
"""
import os
import pathlib
import signal
import subprocess
import sys
import tempfile

os.environ.setdefault("TAVRIN_WAIT_SECONDS", "3")
import harness  # noqa: E402  (reads the wait above)

PASSED = ("********* Start testing of MainWindowTest *********\n"
          "PASS   : MainWindowTest::initTestCase()\n"
          "Totals: 2 passed, 0 failed, 0 skipped, 0 blacklisted, 10ms\n"
          "********* Finished testing of MainWindowTest *********\n")
FAILED = PASSED.replace("Totals: 2 passed, 0 failed", "Totals: 1 passed, 1 failed")
MAIN_IN_EXIT = ('Thread 1 (Thread 0x7f01 (LWP 100) "main_window_tes"):\n'
                "#0  0x01 in __futex_abstimed_wait_common () from libc.so.6\n"
                "#1  0x02 in __pthread_clockjoin_ex () from libc.so.6\n"
                "#2  0x03 in QThread::wait(QDeadlineTimer) () from libQt6Core.so.6\n"
                "#3  0x04 in QtWaylandClient::QWaylandDisplay::~QWaylandDisplay() ()\n"
                "#4  0x05 in QGuiApplicationPrivate::~QGuiApplicationPrivate() ()\n")


def crashed_thread(number, *frames):
    lines = [f'Thread {number} (Thread 0x7f0{number} (LWP 10{number}) "t{number}"):',
             "#0  0x10 in wait4 () from libc.so.6",
             "#1  0x11 in QTest::FatalSignalHandler::signal(int) () from libQt6Test.so.6",
             "#2  <signal handler called>"]
    lines += [f"#{i + 3}  0x2{i} in {frame}" for i, frame in enumerate(frames)]
    return "\n".join(lines) + "\n"


# Each stand-in: what it prints, how it ends (an exit status, a signal, or hanging), and whether
# the harness must pass it.
CASES = [
    ("a passing run", PASSED, 0, True),
    ("a crash in Qt's Wayland client as the display is destroyed",
     PASSED + "Received signal 11\n" + crashed_thread(
         1, "wl_proxy_destroy () from libwayland-client.so.0",
         "QtWaylandClient::QWaylandDisplay::~QWaylandDisplay() ()",
         "QGuiApplicationPrivate::~QGuiApplicationPrivate() ()"), signal.SIGSEGV, True),
    ("a passing log, then a crash in another frame",
     PASSED + "Received signal 11\n" + crashed_thread(1, "Form1::BtnJSClick() ()",
                                                     "QWidget::event(QEvent*) ()"),
     signal.SIGSEGV, False),
    ("a crash elsewhere, though the output mentions ~QWaylandDisplay",
     PASSED + "Received signal 11\n" + MAIN_IN_EXIT + crashed_thread(
         3, "MainWindowTest::cleanup() ()", "QtWaylandClient::QWaylandDisplay::flushRequests()"),
     signal.SIGSEGV, False),
    ("a failed test, then the forgiven crash",
     FAILED + "Received signal 11\n" + crashed_thread(
         1, "QtWaylandClient::QWaylandDisplay::~QWaylandDisplay() ()"), signal.SIGSEGV, False),
    ("a passing log, then a crash with no stacks", PASSED, signal.SIGABRT, False),
    ("a passing log, then a hang outside Qt's Wayland client", PASSED, "hang", False),
]


def stand_in(folder, name, text, end):
    """A program that prints the text and ends as told."""
    script = folder / f"{abs(hash(name))}.py"
    ending = ("import time\nwhile True:\n    time.sleep(1)\n" if end == "hang"
              else f"os.kill(os.getpid(), {int(end)})\n" if end else "sys.exit(0)\n")
    script.write_text(f"#!{sys.executable}\nimport os, sys\nsys.stdout.write({text!r})\n"
                      f"sys.stdout.flush()\n{ending}", encoding="utf-8")
    script.chmod(0o755)
    return str(script)


# Programs the harness runs as a command, silent however they end: what it must say of each.
RUN_CASES = [
    ("a program that succeeds", "sys.exit(0)", 0, None),
    ("a program that fails without a word", "sys.exit(3)", 3, "ended with status 3"),
    ("a program killed without a word", "os.kill(os.getpid(), signal.SIGKILL)",
     -signal.SIGKILL, "ended with signal SIGKILL"),
]


def check_run_command(checks):
    for name, ending, status, said in RUN_CASES:
        program = [sys.executable, "-c", f"import os, signal, sys\n{ending}"]
        run = subprocess.run([sys.executable, harness.__file__, "run", "--", *program],
                             capture_output=True, text=True, timeout=harness.WAIT_SECONDS)
        # The harness exits with the program's status (a signal's as Python's sys.exit gives it).
        ok = (run.returncode == status % 256
              and (said in run.stdout if said else "FAIL" not in run.stdout))
        checks.row(f"harness.py run says how {name} ended", ok, run.stdout.strip())


def main():
    checks = harness.Checks()
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        for name, text, end, forgiven in CASES:
            verdict = harness.Checks()
            harness.check_qtest_run(verdict, name, stand_in(folder, name, text, end), "wayland",
                                    folder / "run.log")
            passed = verdict.failed == 0
            checks.row(f"the harness {'passes' if forgiven else 'fails'} {name}",
                       passed == forgiven)
    check_run_command(checks)
    return checks.verdict()


if __name__ == "__main__":
    sys.exit(main())
