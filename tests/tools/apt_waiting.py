#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""tools/apt-get-waiting, which ./setup and the packaging checks install with, waits while
another package manager holds apt's locks, and says so, rather than failing at once: for
dpkg's lock (an install) and for the package lists' (an update), each held here by a
process of the test's own for a few seconds, as a desktop's automatic updates hold them.

    apt_waiting.py TOOLS/apt-get-waiting"""

import os
import subprocess
import sys
import time

from drilltest.checks import Checks

check = Checks()
HELD = 4  # seconds
# Holds a lock as dpkg and apt take theirs (fcntl), says so, and lets go after HELD seconds.
HOLDER = f"""
import fcntl, sys, time
with open(sys.argv[1], "a") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    print("held", flush=True)
    time.sleep({HELD})
"""
# Nothing to download or change: no sources, and a package every Debian has, not upgraded.
QUIET = ["-o", "Dir::Etc::SourceList=/dev/null", "-o", "Dir::Etc::SourceParts=/nonexistent"]


def while_held(lock, command):
    holder = subprocess.Popen(["/usr/bin/python3", "-c", HOLDER, lock], stdout=subprocess.PIPE, text=True)
    try:
        if holder.stdout.readline().strip() != "held":
            return None
        started = time.monotonic()
        result = subprocess.run(command, capture_output=True, text=True)
        return result.returncode, time.monotonic() - started, result.stdout + result.stderr
    finally:
        holder.kill()
        holder.wait()


def main():
    if os.geteuid() != 0:
        print("not root: apt's locks cannot be held here; skipped")
        return 77
    tool = sys.argv[1]
    for what, lock, args, says in (
            ("an install while dpkg's lock is held", "/var/lib/dpkg/lock-frontend",
             QUIET + ["install", "-y", "-q", "--no-upgrade", "dpkg"], "Waiting for cache lock"),
            ("an update while the package lists' lock is held", "/var/lib/apt/lists/lock",
             QUIET + ["update", "-q"], "waiting for python3"),
    ):
        outcome = while_held(lock, [tool] + args)
        if not check(outcome is not None, f"{what}: the lock is held"):
            continue
        status, waited, output = outcome
        check(status == 0 and waited >= HELD - 1 and says in output,
              f"{what}: it waits {waited:.1f} s, says so and succeeds (status {status}; {output.strip()[-300:]!r})")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
