# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starting the built program as a learner's desktop starts it, and making sure that it and
everything a test started have gone."""

import atexit
import glob
import os
import shutil
import signal
import subprocess

from drilltest.atspi import listen_before_start
from drilltest.checks import wait_for

# Where a session's own display variables would leak into the program's.
_DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")


def start_program(program, session, overrides=None, log=None):
    """The built program, started from / as the menu starts it, in the session (whose
    environment() names its display), on the accessibility bus (which listens before it
    starts). overrides: environment variables to set or change. What it writes goes to the
    file log, or is read back by run_program."""
    listen_before_start()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in _DISPLAY_VARIABLES:
        env.pop(name, None)
    env.update(session.environment())
    env.update(overrides or {})
    if log is None:
        started = subprocess.Popen([program], env=env, cwd="/", stderr=subprocess.PIPE, text=True)
    else:
        with open(log, "w") as written:
            started = subprocess.Popen([program], env=env, cwd="/", stdout=written, stderr=written)
    started.log = log
    return started


def run_program(program, body):
    """Runs the test's body on the started program, then makes sure that the program has
    gone; what it wrote comes back, and is shown when the program had to be killed or
    failed."""
    try:
        body(program)
    finally:
        if program.poll() is None:
            print("     the program still runs: killed", flush=True)
            print(where_it_waits(program.pid), flush=True)
            program.kill()
    written = program.communicate()[1] or ""
    if getattr(program, "log", None) is not None:  # started by start_program with a log
        with open(program.log, errors="replace") as log:
            written = log.read()
    if program.returncode != 0 and written:
        print(f"     the program's status {program.returncode}; it wrote:\n{written[-4000:]}", flush=True)
    return written


def where_it_waits(pid):
    """What a program that should have ended is doing: each thread's state and kernel wait,
    and its stacks where gdb is installed."""
    lines = []
    for task in sorted(glob.glob(f"/proc/{pid}/task/*")):
        try:
            with open(f"{task}/comm") as comm, open(f"{task}/wchan") as wchan, open(f"{task}/stat") as stat:
                lines.append(f"     thread {comm.read().strip()}: {stat.read().split()[2]} in {wchan.read() or '-'}")
        except OSError:
            pass
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 30"],
                                capture_output=True, text=True, timeout=120).stdout
        lines += ["     " + line for line in stacks.splitlines() if line.startswith(("#", "Thread"))]
    return "\n".join(lines)


def ending(program, seconds=15):
    """How the program ends once asked to: "status 0", another status, or "still running".
    A loaded machine may take seconds to close its connections."""
    if not wait_for(lambda: program.poll() is not None, seconds):
        return f"still running after {seconds} s"
    return f"status {program.returncode}"


def stop(daemons):
    """Ends the processes a test started (Popen objects, or the ids of processes that went
    into the background themselves), the last started first."""
    for daemon in reversed(daemons):
        if isinstance(daemon, int):
            try:
                os.kill(daemon, signal.SIGTERM)
            except ProcessLookupError:
                pass
            continue
        if daemon.poll() is not None:
            continue
        daemon.terminate()
        try:
            daemon.wait(5)
        except subprocess.TimeoutExpired:
            daemon.kill()


class Daemons(list):
    """The processes a test starts beside the program (a compositor, an input method, a
    virtual keyboard): ended, the last started first, when the test's process ends, however
    it ends."""

    def __init__(self):
        super().__init__()
        atexit.register(stop, self)


class Groups:
    """Processes started each in a process group of its own, so that each ends with all it
    started (a compositor's Xwayland, a child forked and never exec'd)."""

    def __init__(self):
        self.leaders = []

    def start(self, command, **options):
        started = subprocess.Popen(command, start_new_session=True, **options)
        self.leaders.append(started.pid)
        return started

    def end(self):
        for leader in self.leaders:
            try:
                os.killpg(leader, signal.SIGKILL)
            except ProcessLookupError:
                pass


def process(pid):
    """A running process's name, parent and command line; None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return None
    name = stat[stat.index("(") + 1:stat.rindex(")")]
    return name, int(stat[stat.rindex(")") + 2:].split()[1]), command


def children(pid):
    """The processes that pid started and that still run: (pid, name, command line)."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit() and (info := process(int(entry))) and info[1] == pid:
            found.append((int(entry), info[0], info[2]))
    return found
