#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built program natively on Wayland, on a laptop's screen: a headless sway with one
output of 1920 x 1080 at scale 1.5 (1280 x 720 in logical pixels) and swaybar.

    wayland_fitted.py PROGRAM

Run as an ordinary user (see the unprivileged wrapper). The test first proves that the
setting took: sway's output has that mode and scale, its bar takes a strip of the
output, and the program's window is a Wayland surface scaled by 1.5. Then the window,
with the title bar sway gives it, lies wholly on the output and off the bar, laid out
smaller than designed; and a key reaches the run.
"""

import json
import subprocess
import sys

from drilltest.checks import SOON, Checks, wait_for
from drilltest.design import IMAGE3, SIZE, TITLE
from drilltest.pictures import right_letter
from drilltest.processes import Daemons, run_program, start_program
from drilltest.sessions import WaylandSession, start_sway

PROGRAM = sys.argv[1]
check = Checks()
daemons = Daemons()
session = WaylandSession()


def swaymsg(kind):
    result = subprocess.run(["swaymsg", "-r", "-t", kind], capture_output=True, text=True)
    return json.loads(result.stdout) if result.returncode == 0 else []


def run(program):
    found = wait_for(lambda: session.windows(TITLE), 20)
    if not check(bool(found), "the window opens on Wayland"):
        return
    node = session._node(found[0])
    check(node.get("shell") == "xdg_shell", f"as a native Wayland surface ({node.get('shell')})")
    output = next((o for o in swaymsg("get_outputs") if o.get("active")), {})
    workspace = next((w for w in swaymsg("get_workspaces") if w.get("focused")), {})
    out, usable = output.get("rect", {}), workspace.get("rect", {})

    def rect(n):
        r = n["rect"]
        return r["x"], r["y"], r["width"], r["height"]

    def titled():
        now = session._node(found[0])
        return now if now and now.get("deco_rect", {}).get("height", 0) > 0 else None

    node = wait_for(titled, SOON) or session._node(found[0])
    x, y, w, h = rect(node)
    check(node.get("deco_rect", {}).get("height", 0) > 0, f"sway gives it a title bar ({node.get('deco_rect')})")
    check(out["x"] <= x and out["y"] <= y and x + w <= out["x"] + out["width"] and y + h <= out["y"] + out["height"],
          f"the window with its title bar ({x}, {y}, {w} x {h}) lies wholly on the output {rect(output)}")
    check(usable["y"] <= y and y + h <= usable["y"] + usable["height"],
          f"and off the bar (the workspace's area {rect(workspace)})")
    client = session.client_area(found[0])
    check(client[0] < SIZE[0] and client[1] < SIZE[1] and abs(client[0] / SIZE[0] - client[1] / SIZE[1]) < 0.003,
          f"laid out smaller, in the design's proportions ({client[0]} x {client[1]})")
    session.keys("space")
    letter = wait_for(lambda: right_letter(session.screenshot(found[0], tuple(round(v * client[0] / SIZE[0])
                                                                               for v in IMAGE3)),
                                           session.pictures(PROGRAM)), 10)
    check(letter is not None, f"Space on 開始 starts a run: a radical of ours shows ({letter})")


def main():
    up = start_sway(daemons, ["output HEADLESS-1 resolution 1920x1080 scale 1.5",
                              "bar {", "    position top", "    status_command while true; do echo; sleep 60; done",
                              "}"])
    if not check(up, "sway runs headless"):
        return check.finish()
    output = wait_for(lambda: next((o for o in swaymsg("get_outputs") if o.get("active")), None), 10) or {}
    mode = output.get("current_mode", {})
    check((mode.get("width"), mode.get("height"), output.get("scale")) == (1920, 1080, 1.5),
          f"the output is 1920 x 1080 at scale 1.5 ({mode.get('width')} x {mode.get('height')}, {output.get('scale')})")
    check((output.get("rect", {}).get("width"), output.get("rect", {}).get("height")) == (1280, 720),
          f"1280 x 720 logical pixels ({output.get('rect')})")
    bars = swaymsg("get_bar_config")

    def workspace_beside_the_bar():
        focused = next((w for w in swaymsg("get_workspaces") if w.get("focused")), None)
        return focused if focused and 0 < focused["rect"]["height"] < 720 else None

    workspace = wait_for(workspace_beside_the_bar, 10) or {}
    check(bool(bars) and bool(workspace),
          f"swaybar takes a strip of it (the workspace {workspace.get('rect')})")
    run_program(start_program(PROGRAM, session), run)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
