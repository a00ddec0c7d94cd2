#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built program on a learner's small screen, under a window manager with a task bar.

Runs under run-with-xvfb (with -noreset), with-icewm and dbus-run-session:

    fitted_window.py PROGRAM WIDTHxHEIGHT SCALE

The test first proves that the setting took: the X server's screen has that size, the
desktop's scale (Xft.dpi) is SCALE, IceWM's task bar makes the work area smaller than the
screen, and the program itself sees that screen at that scale (its own log of the
screens). Then: the window, frame and title bar included, lies wholly inside the work
area; every control's rectangle, read over AT-SPI, is the design's times one factor
(within a pixel), and that factor is smaller than 1 and no smaller than it must be; a
short run by keys alone works, with the radical on screen one of ours; 離開 ends it.
"""

import os
import subprocess
import sys
import tempfile

import pyatspi

from drilltest.atspi import combo_text, extents, focused, has_state, label_starting, main_window, nodes, role_of, texts
from drilltest.checks import SOON, Checks, wait_for
from drilltest.design import DESIGN, SIZE, TITLE
from drilltest.pictures import right_letter
from drilltest.sessions import X11Session, root_cardinals, window_cardinals

PROGRAM, SCREEN, SCALE = sys.argv[1], sys.argv[2], float(sys.argv[3])
check = Checks()
x11 = X11Session()


def settings_took():
    dimensions = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
    check(f"dimensions:    {SCREEN} pixels" in dimensions, f"the X screen is {SCREEN} pixels")
    resources = subprocess.run(["xrdb", "-query"], capture_output=True, text=True).stdout
    check(f"Xft.dpi:\t{round(96 * SCALE)}" in resources, f"the desktop's scale is {SCALE} (Xft.dpi)")
    width, height = (int(v) for v in SCREEN.split("x"))
    area = root_cardinals("_NET_WORKAREA")[:4]
    check(len(area) == 4 and area[3] < height, f"the task bar leaves a work area of {area}")
    return area


def control_rects():
    """Each control's rectangle in the window, in logical pixels, by its design name."""
    window = main_window()
    if window is None:
        return {}
    wx, wy, _, _ = extents(window)
    found, dashes = {}, []
    for node in nodes(window):
        role, name = role_of(node), node.name
        x, y, w, h = extents(node)
        rect = (x - wx, y - wy, w, h)
        if w == 0:
            continue  # hidden (the answer marks) or in the closed list
        if role == "label" and name == "---":
            dashes.append(rect)
        for design_name, (design_role, design_text, _) in DESIGN.items():
            if role == design_role and name == design_text:
                found[design_name] = rect
    for design_name, rect in zip(("Label1", "Label2", "Label3"), sorted(dashes, key=lambda r: r[1])):
        found[design_name] = rect
    return found


def factor_of(found):
    """The one factor that best takes the design's rectangles to the shown ones."""
    numerator = denominator = 0.0
    for name, rect in found.items():
        for d, s in zip(DESIGN[name][2], rect):
            numerator += d * s
            denominator += d * d
    return numerator / denominator if denominator else 0.0


def run(program, log):
    found = wait_for(lambda: x11.windows(TITLE), 20)
    if not check(bool(found), "the window opens"):
        return
    window = found[0]
    screens = wait_for(lambda: "adding QXcbScreen" in open(log).read() and open(log).read(), 10) or ""
    line = next((l for l in screens.splitlines() if "adding QXcbScreen" in l), "")
    check(f"geometry={SCREEN}+0+0" in line and f"logicalDpi=std::pair({round(96 * SCALE)}.0" in line,
          f"the program sees the screen {SCREEN} at {round(96 * SCALE)} dpi")

    # Wholly inside the work area, frame and title bar included (in the screen's pixels).
    def frame():
        geometry = x11.xdotool("getwindowgeometry", window)
        x, y = (int(v) for v in geometry.split("Position: ")[1].split()[0].split(","))
        w, h = (int(v) for v in geometry.split("Geometry: ")[1].split()[0].split("x"))
        left, right, top, bottom = (window_cardinals(window, "_NET_FRAME_EXTENTS") + [0, 0, 0, 0])[:4]
        return x - left, y - top, w + left + right, h + top + bottom, top + bottom

    area = root_cardinals("_NET_WORKAREA")[:4]

    def inside():
        x, y, w, h, _ = frame()
        return area[0] <= x and area[1] <= y and x + w <= area[0] + area[2] and y + h <= area[1] + area[3]

    check(wait_for(inside, SOON), f"the window with its frame {frame()[:4]} lies inside the work area {area}")
    check(frame()[4] > 0, f"the window manager framed it ({window_cardinals(window, '_NET_FRAME_EXTENTS')})")

    found = wait_for(lambda: len(control_rects()) == len(DESIGN) - 2 and control_rects(), 10) or {}
    check(len(found) == len(DESIGN) - 2, f"every shown control is on the accessibility bus ({sorted(found)})")
    factor = factor_of(found)
    check(0 < factor < 1, f"the window is laid out smaller, by {factor:.3f}")
    # No smaller than it must be: a hundredth more and it would not fit.
    _, _, w, h, frame_height = frame()
    bigger = (SIZE[1] * (factor + 0.01) * SCALE + frame_height > area[3]) or (SIZE[0] * (factor + 0.01) * SCALE > area[2])
    check(bigger, f"and no smaller than it must be ({w} x {h} pixels in a work area {area[2]} x {area[3]})")
    for name, rect in sorted(found.items()):
        expected = tuple(v * factor for v in DESIGN[name][2])
        off = max(abs(a - b) for a, b in zip(rect, expected))
        check(off <= 1.0, f"{name} at {rect}: the design's {DESIGN[name][2]} times {factor:.3f} (off by {off:.2f})")

    # A short run by keys alone: 自訂… from the list, ten seconds, one right and one wrong key.
    # (Ten: on a loaded machine reading the radical off the screen can take seconds.)
    x11.keys("Tab", "Tab", "alt+Down")
    check(wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON), "Tab, Tab and Alt+Down open the list")
    x11.keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…", SOON), f"End, Enter choose 自訂… ({combo_text()})")
    x11.keys("shift+Tab", "shift+Tab", "space")
    prompt = wait_for(lambda: x11.windows("請輸入時間"), 10)
    if not check(bool(prompt), "Space on 開始 opens the prompt"):
        return
    x11.type("10")
    x11.keys("Return")
    image3 = found.get("Image3")
    origin = extents(main_window())

    def shown_letter():
        rect = [round((origin[i % 2] + image3[i]) * SCALE) if i < 2 else round(image3[i] * SCALE) for i in range(4)]
        return right_letter(x11.screenshot(None, rect), os.path.join(os.path.dirname(PROGRAM), "pic"))

    letter = wait_for(shown_letter, SOON)
    if check(letter is not None, f"the radical on screen is one of ours ({letter})"):
        x11.keys(letter)
        check(wait_for(lambda: label_starting("正確 :") == "正確 :  1", SOON), f"{letter} is right")
        x11.keys("x")
        check(wait_for(lambda: label_starting("錯誤 :") == "錯誤 :  1", SOON), "X is wrong")
    summary = wait_for(lambda: [w for w in x11.windows(TITLE) if w != window], 25)
    if check(bool(summary), "the run ends with the summary box"):
        x11.keys("Return")
        results = wait_for(lambda: "正確字數： 1" in texts("label") and texts("label"), SOON) or []
        check("錯誤字數： 1" in results and "使用時間：10 秒" in results, "Enter closes it; the results are shown")
    # Once the window manager has given the window its focus back, on Text1 as the run left it.
    check(wait_for(lambda: focused("text"), SOON), "the focus comes back to the window")
    x11.keys("Tab", "Tab", "space")
    check(wait_for(lambda: program.poll() is not None, SOON) and program.returncode == 0,
          "Tab, Tab and Space on 離開 end the program with status 0")


def main():
    if not settings_took()[3:]:
        return check.finish()
    with tempfile.NamedTemporaryFile("w+", suffix=".log") as log:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_LOGGING_RULES="qt.qpa.screen=true")
        pyatspi.Registry.getDesktop(0)
        program = subprocess.Popen([PROGRAM], env=env, cwd="/", stderr=log)
        try:
            run(program, log.name)
        finally:
            if program.poll() is None:
                program.kill()
            program.wait()
        log.seek(0)
        errors = log.read()
        check("cannot" not in errors, "no picture was missing")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
