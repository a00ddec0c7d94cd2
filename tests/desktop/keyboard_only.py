#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Two runs without the mouse: Tab, Space, Enter and the arrow keys only.

Runs under run-with-xvfb and dbus-run-session:

    keyboard_only.py PROGRAM

There is no window manager on the test's X server, so where one would give the focus to
a newly opened box (and back to the window when the box closes), the test does it.
Everything else is keys: the practice time is chosen from the list opened with the
keyboard, 開始 is pressed with Space the first time and Enter the second, the radical is
answered, and the summary box is closed with Enter.
"""

import sys

import pyatspi

from drilltest.atspi import FocusLog, combo_text, focused, has_state, label_starting, texts
from drilltest.checks import SOON, Checks, wait_for
from drilltest.design import TITLE
from drilltest.processes import ending, run_program, start_program
from drilltest.sessions import X11Session, letter_on_screen

PROGRAM = sys.argv[1]
check = Checks()


x11 = X11Session()
keys = x11.keys
windows_named = x11.windows


def shown_letter():
    return letter_on_screen(x11, None, PROGRAM)


def right_count():
    """The live count of right keys; 0 before the first tick has written it."""
    caption = label_starting("正確 :")
    return int(caption.split()[-1]) if caption else 0


def one_run(window, press, seconds, expected_right):
    """From the focus on 開始 to the closed summary of a run of the given seconds."""
    keys(press)
    prompt = wait_for(lambda: windows_named("請輸入時間"), 10)
    if not check(bool(prompt), f"{press} on 開始 opens the 自訂… prompt"):
        return False
    x11.focus(prompt[0])
    x11.type(seconds)
    keys("Return")
    check(x11.focus_after(window, "請輸入時間"), "Enter closes the prompt")
    check(wait_for(lambda: focused("text"), SOON), "the run's keys go to Text1")
    # Counted from the run's start: until its first tick the label may still show the last
    # run's count.
    for right in range(1, expected_right + 1):
        letter = wait_for(shown_letter, SOON)
        if not check(letter is not None, f"a radical of ours is on screen ({letter})"):
            return False
        keys(letter)
        check(wait_for(lambda: right_count() == right, SOON), f"{letter} is right ({label_starting('正確 :')})")
    summary = wait_for(lambda: len(windows_named(TITLE)) >= 2, 15)
    if not check(bool(summary), "the run ends with the summary box"):
        return False
    box = [w for w in windows_named(TITLE) if w != window]
    if box:
        x11.focus(box[0])
    keys("Return")
    results = wait_for(lambda: f"正確字數： {expected_right}" in texts("label"), SOON)
    check(results, f"Enter closes the summary; the results show {expected_right} right keys")
    x11.focus(window)
    return True


def main():
    run_program(start_program(PROGRAM, x11), keys_from_the_start)
    run_program(start_program(PROGRAM, x11), run)
    return check.finish()


def keys_from_the_start(program):
    """Space on 開始 gives the keys to the entry box itself, at once: the focus never
    rests on 離開 (where a second Space would end the program) until the first tick."""
    found = wait_for(lambda: windows_named(TITLE), 20)
    if not check(bool(found), "the window opens"):
        return
    x11.focus(found[0])
    check(wait_for(lambda: focused("push button", "開始"), SOON), "the focus starts on 開始")
    log = FocusLog()
    log.clear()
    keys("space")  # nothing chosen: a one-minute run, which this program leaves unfinished
    check(wait_for(lambda: ("text", "") in log.read(), SOON), "Space on 開始 gives the focus to Text1")
    gained = log.read()
    check(gained[:1] == [("text", "")], f"straight away, with no stop on another control first ({gained})")


def run(program):
    found = wait_for(lambda: windows_named(TITLE), 20)
    if not check(bool(found), "the window opens"):
        return
    window = found[0]
    x11.focus(window)
    check(wait_for(lambda: focused("push button", "開始"), SOON), "the focus starts on 開始")
    keys("Tab")
    check(wait_for(lambda: focused("push button", "離開"), SOON), "Tab goes to 離開")
    keys("Tab")
    check(wait_for(lambda: focused("combo box"), SOON), "Tab goes on to the list")
    keys("alt+Down")
    check(wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON), "Alt+Down opens the list")
    keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…", SOON), f"End and Enter choose 自訂… ({combo_text()})")
    keys("shift+Tab", "shift+Tab")
    check(wait_for(lambda: focused("push button", "開始"), SOON), "Shift+Tab twice comes back to 開始")

    # Runs long enough for their keys on a loaded machine, where each key's picture and
    # count take a second or two to read.
    if not one_run(window, "space", "12", 2):
        return
    # The focus stayed on Text1 after the run; Tab from there goes round to 開始.
    keys("Tab")
    check(wait_for(lambda: focused("push button", "開始"), SOON), "Tab from the entry box comes to 開始")
    if not one_run(window, "Return", "9.5", 1):
        return

    keys("Tab", "Tab")  # from the entry box, past 開始
    check(wait_for(lambda: focused("push button", "離開"), SOON), "Tab, Tab go to 離開")
    keys("space")
    how = ending(program)
    check(how == "status 0", f"Space on 離開 ends the program with status 0 ({how})")


if __name__ == "__main__":
    sys.exit(main())
