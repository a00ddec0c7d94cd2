#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Figures as a learner meets them, measured from outside the program, on the X server
(run under run-with-xvfb). Prints figures; passes or fails nothing on time, but fails
when it has no figure to print.

    outside.py start PROGRAM BARE [RUNS]
        From exec to the first damage that the X server records on the window (its first
        paint), the CPU time the program has used by then (all its threads), and its
        memory a second later: resident, the part of it that is pages of font files, and
        anonymous. PROGRAM and BARE alternate, each run with a fresh HOME.
    outside.py keys PROGRAM FLOOR [KEYS]
        From an XTest key press to the first damage inside the picture that the key
        changes: the radical (Image3) for a right key, the wrong-answer picture for a wrong
        key. FLOOR is a bare Qt window that on a key reads, decodes and shows one of the
        same BMPs, measured the same way.
"""

import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

from PIL import Image

from drilltest.design import IMAGE1, IMAGE3, SIZE
from drilltest.pictures import closest_radical

FONT_SUFFIXES = (".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pcf", ".pcf.gz")


class Server:
    """One connection to the X server, watching the top-level windows come and go."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage_code = self.display.extension_event.DamageNotify
        self.display.damage_query_version()  # the extension takes no request before it
        self.display.sync()

    def events(self, seconds):
        """The events that come within seconds, as they come."""
        end = time.perf_counter() + seconds
        while True:
            while self.display.pending_events():
                yield self.display.next_event()
            left = end - time.perf_counter()
            if left <= 0:
                return
            select.select([self.display.fileno()], [], [], left)

    def drain(self, seconds=0.0):
        for _ in self.events(seconds):
            pass

    def keycode(self, name):
        return self.display.keysym_to_keycode(XK.string_to_keysym(name))

    def press(self, name, shift=False):
        code, shift_code = self.keycode(name), self.keycode("Shift_L")
        if shift:
            xtest.fake_input(self.display, X.KeyPress, shift_code)
        xtest.fake_input(self.display, X.KeyPress, code)
        self.display.flush()
        started = time.perf_counter_ns()
        xtest.fake_input(self.display, X.KeyRelease, code)
        if shift:
            xtest.fake_input(self.display, X.KeyRelease, shift_code)
        self.display.flush()
        return started

    def grab(self, window, rect):
        x, y, width, height = rect
        image = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")


def start(program, server):
    """Starts program with a fresh HOME; returns (process, its window, ns to its first
    damage, its CPU ns then, home)."""
    home = tempfile.mkdtemp(prefix="drill-bench-home-")
    env = dict(os.environ, HOME=home)
    for variable in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
        env.pop(variable, None)
    server.drain()
    watched = {}
    started = time.perf_counter_ns()
    process = subprocess.Popen([program], env=env, cwd="/", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for event in server.events(30):
        if event.type == X.CreateNotify and (event.width, event.height) == SIZE:
            event.window.damage_create(damage.DamageReportRawRectangles)
            server.display.flush()
            watched[event.window.id] = event.window
        elif event.type == server.damage_code and event.drawable.id in watched:
            painted = time.perf_counter_ns()
            return process, watched[event.drawable.id], painted - started, cpu_ns(process.pid), home
    process.kill()
    raise SystemExit(f"{program}: no window painted within 30 s")


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def memory(pid):
    """(resident, of it font-file pages, anonymous), in MB."""
    resident = fonts = anonymous = 0
    path = ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5 and ":" not in fields[0]:
                path = fields[5] if len(fields) > 5 else ""
            elif fields[0] == "Rss:":
                resident += int(fields[1])
                if path.endswith(FONT_SUFFIXES):
                    fonts += int(fields[1])
            elif fields[0] == "Anonymous:":
                anonymous += int(fields[1])
    return resident / 1024, fonts / 1024, anonymous / 1024


def stop(process, home):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    shutil.rmtree(home, ignore_errors=True)


def measure_start(programs, runs):
    server = Server()
    figures = {name: {"paint": [], "cpu": [], "resident": [], "fonts": [], "anonymous": []} for name in programs}
    for run in range(runs + 1):  # the first round only warms the file cache
        for name, program in programs.items():
            process, _, paint, cpu, home = start(program, server)
            server.drain(1.0)
            resident, fonts, anonymous = memory(process.pid)
            stop(process, home)
            if run:
                for key, value in (("paint", paint / 1e6), ("cpu", cpu / 1e6), ("resident", resident),
                                   ("fonts", fonts), ("anonymous", anonymous)):
                    figures[name][key].append(value)
    if not all(figures[name]["paint"] for name in programs):
        raise SystemExit("no measure: " + ", ".join(f"{len(figures[name]['paint'])} starts of {name}"
                                                    for name in programs))
    print(f"Start-up, medians of {runs} alternating runs (exec to the first damage on the window):")
    print(f"  {'':15} {'first paint':>12} {'CPU to it':>10} {'resident':>9} {'font pages':>11} {'anonymous':>10}")
    for name in programs:
        f = {key: statistics.median(values) for key, values in figures[name].items()}
        print(f"  {name:15} {f['paint']:9.1f} ms {f['cpu']:7.1f} ms {f['resident']:6.1f} MB {f['fonts']:8.1f} MB "
              f"{f['anonymous']:7.1f} MB")
    program, bare = ({key: statistics.median(values) for key, values in figures[name].items()} for name in programs)
    print(f"  {'ratio':15} {program['paint'] / bare['paint']:10.2f}x {program['cpu'] / bare['cpu']:8.2f}x "
          f"{program['resident'] / bare['resident']:7.2f}x {'':11} {program['anonymous'] / bare['anonymous']:8.2f}x")
    print("  goals: first paint within 1.2x, CPU time within 1.3x of the bare window")


class Identifier:
    """Which letter types the radical on screen: known pictures by their pixels, new ones
    by comparing with pic/."""

    def __init__(self, folder):
        self.folder = folder
        self.known = {}

    def __call__(self, image):
        key = image.tobytes()
        if key not in self.known:
            name, difference = closest_radical(image, self.folder)
            self.known[key] = name[0] if name and difference < 8 else None
        return self.known[key]


def inside(event, rect):
    x, y, width, height = rect
    a = event.area
    return a.x < x + width and x < a.x + a.width and a.y < y + height and y < a.y + a.height


def time_key(server, name, rect, shift=False):
    """ns from the key press to the first damage in rect, or None."""
    server.drain()
    pressed = server.press(name, shift)
    for event in server.events(2):
        if event.type == server.damage_code and inside(event, rect):
            return time.perf_counter_ns() - pressed
    return None


def summary(name, values):
    values = sorted(v / 1e6 for v in values)
    p99 = values[min(len(values) - 1, int(len(values) * 0.99))]
    return (f"  {name:26} n={len(values):4}  median {statistics.median(values):6.2f} ms  "
            f"p99 {p99:6.2f} ms  max {values[-1]:6.2f} ms"), statistics.median(values), p99


def drill_keys(program, keys):
    server = Server()
    process, window, _, _, home = start(program, server)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    server.drain(1.0)
    # 自訂… and 900 seconds: a run long enough for every key.
    for key in ("Tab", "Tab", "End"):
        server.press(key)
        server.drain(0.1)
    for _ in range(2):
        server.press("Tab", shift=True)
        server.drain(0.1)
    server.press("space")
    server.drain(1.0)
    for key in ("9", "0", "0", "Return"):
        server.press(key)
        server.drain(0.1)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    server.drain(0.5)
    identify = Identifier(os.path.join(os.path.dirname(program), "pic"))
    right, wrong, lost = [], [], 0
    for _ in range(keys):
        letter = identify(server.grab(window, IMAGE3))
        if letter is None:
            lost += 1
            server.drain(0.05)
            continue
        elapsed = time_key(server, letter, IMAGE3)
        if elapsed is None:
            lost += 1
        else:
            right.append(elapsed)
        server.drain(0.02)  # the rest of the paint
    # The answer pictures stay up to a second after the last key: wait it out (with room
    # for the timer to be late) before each
    # wrong key, so that the wrong-answer picture really has to appear.
    for _ in range(keys):
        server.drain(1.3)
        elapsed = time_key(server, "x", IMAGE1)
        if elapsed is None:
            lost += 1
        else:
            wrong.append(elapsed)
    stop(process, home)
    return right, wrong, lost


def floor_keys(program, keys):
    server = Server()
    process, window, _, _, home = start(program, server)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    server.drain(1.0)
    right, wrong, lost = [], [], 0
    letters = "abcdefghijklmnopqrstuvwy"
    for i in range(keys):
        for name, rect, found in ((letters[i % len(letters)], IMAGE3, right), ("x", IMAGE1, wrong)):
            elapsed = time_key(server, name, rect)
            if elapsed is None:
                lost += 1
            else:
                found.append(elapsed)
            server.drain(0.02)
    stop(process, home)
    return right, wrong, lost


def measure_keys(program, floor, keys):
    program_right, program_wrong, program_lost = drill_keys(program, keys)
    floor_right, floor_wrong, floor_lost = floor_keys(floor, keys)
    if not (program_right and program_wrong and floor_right and floor_wrong):
        raise SystemExit(f"no measure: {len(program_right)}, {len(program_wrong)} keys of cangjie-drill, "
                         f"{len(floor_right)}, {len(floor_wrong)} of the floor")
    print("Key to screen (XTest press to the first damage in the picture it changes):")
    line, right_median, right_p99 = summary("cangjie-drill right key", program_right)
    print(line)
    line, floor_median, floor_p99 = summary("floor: read, decode, show", floor_right)
    print(line)
    print(f"  {'ratio':26}         median {right_median / floor_median:6.2f}x     p99 {right_p99 / floor_p99:6.2f}x")
    print(summary("cangjie-drill wrong key", program_wrong)[0])
    print(summary("floor: show a picture", floor_wrong)[0])
    print("  goals: right key p99 at most 4 ms, median at most 1.5 ms")
    if program_lost or floor_lost:
        print(f"  keys without a measure: {program_lost} (cangjie-drill), {floor_lost} (floor)")


if __name__ == "__main__":
    mode, program, yardstick = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if mode == "start":
        measure_start({"cangjie-drill": program, "bare window": yardstick}, int(sys.argv[4]) if len(sys.argv) > 4 else 9)
    else:
        measure_keys(program, yardstick, int(sys.argv[4]) if len(sys.argv) > 4 else 300)
