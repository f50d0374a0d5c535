#!/usr/bin/env python3
"""After the whole suite, no process that the suite started is still running: no X server,
compositor, browser, wine server or program left behind by a test that passed, failed, timed out
or was ended by a signal. Every test of the suite runs with TAVRIN_SUITE set to its build folder
(tests/CMakeLists.txt), and what its processes start inherits it; a process that still has it in
its environment was left behind. Stragglers get a few seconds to end on their own (a wine server
lingers after its last program, for one).

Usage: no_process_left_test.py   (TAVRIN_SUITE set, as ctest sets it)
"""
import os
import pathlib
import sys
import time

# How long the suite's last processes may take to end once the last test has.
GRACE_SECONDS = 10
POLL_SECONDS = 0.2


def suite_processes(marker):
    """The processes other than this one with the suite's marker in their environment."""
    found = {}
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            environment = (entry / "environ").read_bytes().split(b"\0")
            if marker not in environment:
                continue
            command = (entry / "cmdline").read_bytes().replace(b"\0", b" ").strip()
            state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
        except OSError:
            continue  # ended while being read, or not ours to read
        if state != "Z":
            found[int(entry.name)] = command.decode(errors="replace")
    return found


def main():
    marker = f"TAVRIN_SUITE={os.environ['TAVRIN_SUITE']}".encode()
    deadline = time.monotonic() + GRACE_SECONDS
    left = suite_processes(marker)
    while left and time.monotonic() < deadline:
        time.sleep(POLL_SECONDS)
        left = suite_processes(marker)
    if left:
        print(f"FAIL: {len(left)} processes of the suite still run {GRACE_SECONDS} s after it:")
        for pid, command in sorted(left.items()):
            print(f"  {pid}: {command}")
        return 1
    print("ok: no process of the suite is left running")
    return 0


if __name__ == "__main__":
    sys.exit(main())
