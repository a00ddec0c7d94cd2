#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""tools/run-contained: the command's status comes back; what the command leaves running
is ended when it ends, fails or is interrupted; orphans that end on their own are
collected at once, not left as zombies.

    run_contained.py TOOLS_RUN_CONTAINED"""

import os
import signal
import subprocess
import sys
import time

TOOL = sys.argv[1]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def below(root):
    """{pid: state} of every process below root."""
    parent = {}
    state = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    text = f.read()
            except OSError:
                continue
            fields = text[text.rindex(")") + 2:].split()
            parent[int(entry)] = int(fields[1])
            state[int(entry)] = fields[0]
    found, todo = {}, [root]
    while todo:
        pid = todo.pop()
        for child, p in parent.items():
            if p == pid:
                found[child] = state[child]
                todo.append(child)
    return found


def start(script):
    return subprocess.Popen(["/usr/bin/python3", TOOL, "sh", "-c", script], stderr=subprocess.DEVNULL)


# An orphan that ends by itself while the command still runs; the command's own status.
tool = start("(sleep 0.2 &); sleep 2.5; exit 7")
time.sleep(1.5)
zombies = [pid for pid, state in below(tool.pid).items() if state == "Z"]
check(not zombies, f"an orphan that ended is collected while the command runs (zombies: {zombies})")
check(tool.wait(10) == 7, "the command's status comes back (7)")


def running(seconds):
    """Whether a sleep of exactly these seconds runs anywhere: each sleep here has a length
    of its own (this test's process number in its fraction), so that no other sleep on the
    machine, say a second copy of this test in the package build, is taken for it."""
    pattern = "^sleep " + seconds.replace(".", "\\.") + "$"
    return subprocess.run(["pgrep", "-f", pattern], capture_output=True).returncode == 0


ours = os.getpid()

# A command that leaves a process behind, on success and on failure.
for status in (0, 3):
    left = f"300.{ours}{status}"
    tool = start(f"(sleep {left} &); exit {status}")
    check(tool.wait(30) == status, f"status {status} comes back")
    time.sleep(0.2)
    check(not below(tool.pid) and not running(left), f"what the command left running is ended (status {status})")

# Interrupted: everything ends, with 128 + the signal.
tool = start(f"sleep 301.{ours} & sleep 302.{ours}; wait")
time.sleep(1)
tool.send_signal(signal.SIGINT)
check(tool.wait(40) == 128 + signal.SIGINT, "interrupted: 130")
check(not running(f"301.{ours}") and not running(f"302.{ours}"), "interrupted: nothing of the command is left running")

sys.exit(1 if failures else 0)
