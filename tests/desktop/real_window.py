#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built program itself, driven only through the X server, read as a screen reader reads it.

Runs under run-with-xvfb and dbus-run-session (see tests/CMakeLists.txt):

    real_window.py PROGRAM SCALE

Input goes through XTest (xdotool): mouse clicks on Combo1 and the buttons, typed keys,
Enter to close the boxes. What the learner sees is checked on screenshots of the X server;
the labels and pictures are read over AT-SPI, as assistive technologies read them.
From launch to the closed summary of a ten-second "自訂…" run, at the given display scale.
"""

import os
import sys
import time

import pyatspi

from drilltest.atspi import ShownLog, application, combo_text, has_state, label_starting, showing, texts
from drilltest.checks import SOON, Checks, figure, wait_for
from drilltest.design import COMBO1, COMMAND1, COMMAND2, IMAGE1, IMAGE3, SIZE, TEXT1, TITLE
from drilltest.pictures import closest_radical, expected_pictures, red_share, right_letter
from drilltest.processes import run_program, start_program
from drilltest.sessions import X11Session

PROGRAM = sys.argv[1]
SCALE = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
check = Checks()


x11 = X11Session(SCALE)
windows_named = x11.windows


click = x11.click


def screenshot(rect):
    return x11.screenshot(None, rect)


def main():
    program = start_program(PROGRAM, x11, {"QT_SCALE_FACTOR": str(SCALE)})
    stderr = run_program(program, run)
    check("cannot" not in stderr, "no picture was missing")
    return check.finish()


def run(program):
    window = wait_for(lambda: windows_named(TITLE), 20)
    check(bool(window), "the window opens with its caption")
    x11.focus(window[0])
    area = x11.client_area(window[0])
    check(area == x11.physical(SIZE), f"client area {SIZE[0]} x {SIZE[1]} at scale {SCALE} ({area})")
    check(wait_for(application, 10) is not None, "the program is on the accessibility bus")
    labels = wait_for(lambda: texts("label"), 10)
    check(labels.count("---") == 3, "Label1 to Label3 read ---")
    check("請選擇練習時間 (預設為一分鐘)" in labels, "the practice time hint")
    check(showing("答對") is False and showing("答錯") is False, "no feedback picture at start")
    check(showing("倉頡字形") is not None, "the radical picture has a name that does not give the key away")

    before = screenshot(TEXT1)
    check(len(set(before.getdata())) == 1, "Text1 is invisible under the results frame")

    click(COMBO1)
    check(wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON), "clicking Combo1 opens its list")
    x11.keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…", SOON), f"End and Enter choose 自訂… ({combo_text()})")
    pictures = os.path.join(os.path.dirname(PROGRAM), "pic")
    expected_pictures(pictures, screenshot(IMAGE3).size)  # read before the short run
    click(COMMAND1)
    prompt = wait_for(lambda: windows_named("請輸入時間"), 10)
    check(bool(prompt), "自訂… asks for seconds in a box titled 請輸入時間")
    buttons = wait_for(lambda: texts("push button"), SOON)
    check("確定" in buttons and "取消" in buttons, "the prompt's buttons speak Chinese: 確定, 取消")
    if prompt:
        x11.focus(prompt[0])
    # Ten seconds: on a loaded machine the steps up to F12's box closing took more than five.
    x11.type("10")
    x11.keys("Return")
    started = time.monotonic()

    # One of our radical pictures, as the screen shows it: the background there is dark
    # already, so nothing less than the picture itself counts.
    picture = wait_for(lambda: right_letter(screenshot(IMAGE3), pictures), SOON)
    check(bool(picture), f"a radical picture appears ({closest_radical(screenshot(IMAGE3), pictures)})")
    # There is no window manager to hand the focus back to the window once the prompt
    # has closed; do what it would.
    x11.focus(window[0])
    check(wait_for(lambda: has_state("text", pyatspi.STATE_FOCUSED), SOON), "the run's keys go to Text1")
    check(len(set(screenshot(TEXT1).getdata())) == 1, "Text1 stays invisible with the focus in it")
    shown = ShownLog()
    x11.keys("x")  # no radical is typed with X: a wrong key
    # The cross shows for a second: looked for at once, before anything slower.
    check(wait_for(lambda: red_share(screenshot(IMAGE1)) > 0.02, 1.5, 0.05), "the red cross is on screen")
    check(wait_for(lambda: shown.saw("答錯"), SOON), "a wrong key shows 答錯")
    x11.keys("F12")
    info = wait_for(lambda: windows_named("Information"), SOON)
    check(bool(info), "F12 opens a box titled Information")
    if info:  # no window manager gives a new box the focus: do what one would
        x11.focus(info[0])
    x11.keys("Return")
    check(wait_for(lambda: not windows_named("Information"), SOON), "Enter closes it")
    check(wait_for(lambda: showing("答錯") is False, 1.6), "the picture vanishes within a second")

    summary = wait_for(lambda: len(windows_named(TITLE)) >= 2, 20)
    elapsed = time.monotonic() - started
    check(bool(summary), "the summary box bears the application's title")
    check(elapsed >= 9.5, f"the run lasted its ten seconds, not less ({elapsed:.2f} s)")
    lines = " ".join(texts("label"))
    check("TIME OVER" in lines and "錯誤 :  2" in lines, "the summary reads TIME OVER and two wrong keys")
    check("正確字數：" in texts("label"), "the results frame waits until the box is closed")
    boxes = [w for w in windows_named(TITLE) if w != window[0]]
    if boxes:
        x11.focus(boxes[0])
    x11.keys("Return")
    results = wait_for(lambda: "正確字數： 0" in texts("label") and texts("label"), SOON) or []
    check("錯誤字數： 2" in results and "平均速度：0 字每秒" in results and "使用時間：10 秒" in results,
          "the results frame: 錯誤字數： 2, 平均速度：0 字每秒, 使用時間：10 秒")
    check("時間尚餘 : 0 秒" in results, "Label3 reads 時間尚餘 : 0 秒")

    # Crisp pictures: at a scale of 2 the picture maps pixel for pixel; at 1 it is the
    # picture's 2 x 2 blocks averaged. The grab must stay close to that.
    click(COMMAND1)  # the combo box still says 自訂…
    prompt = wait_for(lambda: windows_named("請輸入時間"), 10)
    if prompt:
        x11.focus(prompt[0])
    x11.type("30")
    x11.keys("Return")
    # The first tick of the new run: its picture was shown before it.
    check(wait_for(lambda: (label_starting("時間尚餘") or "").startswith("時間尚餘 : 29."), SOON),
          "a 30-second run is under way")
    shown = screenshot(IMAGE3)
    best = closest_radical(shown, os.path.join(os.path.dirname(PROGRAM), "pic"))[1]
    check(best is not None and best < 3.0, f"the radical picture is crisp (mean difference {figure(best)} of 255)")

    click(COMMAND2)
    check(wait_for(lambda: program.poll() is not None, 5), "離開 ends the program at once, during a run")
    check(program.returncode == 0, "with success")


if __name__ == "__main__":
    sys.exit(main())
