#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole run from the keyboard on a learner's kind of desktop.

    drill_session.py PROGRAM x11|wayland none|ibus|fcitx5

x11 runs under run-with-xvfb; wayland starts a headless sway (which will not run as root:
see the unprivileged wrapper). Both run inside dbus-run-session. With an input method,
the test starts its daemon with the Chinese engine switched on (IBus: Cangjie 5; Fcitx 5:
Pinyin) and first proves that it composes in the program's own prompt (a letter and
Space give a Chinese character), then that the drill still judges every key by its
letter: right, wrong, with Shift, with Caps Lock, Esc and F12, to the summary (closed
with Enter), the results, and 離開 with status 0.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

import pyatspi

from drilltest.atspi import (ShownLog, combo_text, count, editable_text, focused, has_state, label_starting, seconds_left, texts)
from drilltest.checks import SOON, Checks, wait_for
from drilltest.design import SIZE, TITLE
from drilltest.processes import Daemons, ending, run_program, start_program
from drilltest.sessions import WaylandSession, X11Session, letter_on_screen, start_sway

PROGRAM, PLATFORM, METHOD = sys.argv[1], sys.argv[2], sys.argv[3]
check = Checks()
session = WaylandSession() if PLATFORM == "wayland" else X11Session()
daemons = Daemons()
# The run's time, typed into the prompt. Every step before F12's box must fit in it: on a
# loaded machine each key sent on Wayland, its picture looked at and its count read takes
# 2 to 4 s, and the keys of a 15-second run came after its end.
RUN_SECONDS = 40


def start_ibus(env):
    if PLATFORM == "wayland":
        # IBus and Qt's IBus module find each other through a file named after DISPLAY. A
        # Wayland desktop has one (for Xwayland); here there is no X server behind it, and
        # the program still runs on Wayland (QT_QPA_PLATFORM=wayland).
        os.environ["DISPLAY"] = env["DISPLAY"] = ":0"
    # Its messages go to a log of the test's own, shown if it does not come up.
    log_path = os.path.join(os.environ["HOME"], "ibus-daemon.log")
    with open(log_path, "wb") as log:
        daemons.append(subprocess.Popen(["ibus-daemon", "--replace", "--panel=disable", "--verbose"],
                                        stdout=log, stderr=subprocess.STDOUT))
    begun = time.monotonic()
    # On a loaded machine the daemon, and the table engine it starts (Python, with its
    # Cangjie database), can take many seconds; a learner's desktop waits for them too.
    up = wait_for(lambda: subprocess.run(["ibus", "engine"], capture_output=True).returncode in (0, 1)
                  and subprocess.run(["ibus", "address"], capture_output=True, text=True).stdout.startswith("unix"),
                  30, 0.2)
    # The engine can be chosen once the daemon has loaded its engines list. (Choosing it
    # also runs setxkbmap, which fails where no X server stands behind DISPLAY; the engine
    # is on all the same.)
    def choose():
        subprocess.run(["ibus", "engine", "table:cangjie5"], capture_output=True)
        return subprocess.run(["ibus", "engine"], capture_output=True, text=True).stdout.strip() == "table:cangjie5"

    chosen = up and wait_for(choose, 30, 0.3)
    print(f"     ibus-daemon {'answered' if up else 'did not answer'}, the Cangjie engine "
          f"{'was' if chosen else 'was not'} chosen, after {time.monotonic() - begun:.1f} s", flush=True)
    if not chosen:
        with open(log_path, errors="replace") as log:
            print("     ibus-daemon's last messages:\n" + "".join(log.readlines()[-30:]), flush=True)
        return False
    engine = subprocess.run(["ibus", "engine"], capture_output=True, text=True).stdout.strip()
    check(engine == "table:cangjie5", f"IBus runs the Cangjie 5 engine ({engine})")
    env["QT_IM_MODULE"] = "ibus"
    env["IBUS_ADDRESS"] = subprocess.run(["ibus", "address"], capture_output=True, text=True).stdout.strip()
    return True


def start_fcitx5(env):
    config = os.path.join(os.environ["HOME"], ".config", "fcitx5")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "profile"), "w") as f:
        f.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
                "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n[GroupOrder]\n0=Default\n")
    with open(os.path.join(config, "config"), "w") as f:
        f.write("[Behavior]\nActiveByDefault=True\nShareInputState=All\n")
    daemons.append(subprocess.Popen(["fcitx5"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
    # Asked without waking it: fcitx5-remote would have D-Bus start a second fcitx5.
    owner = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"]
    up = wait_for(lambda: "true" in subprocess.run(owner, capture_output=True, text=True).stdout, 15, 0.2)
    if up:
        state = subprocess.run(["fcitx5-remote", "-n"], capture_output=True, text=True).stdout.strip()
        check(state == "pinyin", f"Fcitx 5 runs the Pinyin engine ({state})")
    env["QT_IM_MODULE"] = "fcitx"
    return bool(up)


def check_focus(role, what, name=None):
    """On Wayland, where AT-SPI does not tell the focus, the keys' effects show it."""
    if PLATFORM == "wayland":
        print(f"     ({what}: shown by what the next keys do)", flush=True)
        return
    check(wait_for(lambda: focused(role, name), SOON), what)


def shown_letter(window):
    return letter_on_screen(session, window, PROGRAM)


def main():
    # A home of the test's own: the input methods' settings and sockets go there.
    home = tempfile.mkdtemp(prefix="drill-home-")
    atexit.register(shutil.rmtree, home, ignore_errors=True)
    os.environ["HOME"] = home
    os.environ.pop("XDG_CONFIG_HOME", None)
    if PLATFORM == "wayland" and not check(start_sway(daemons, ["output HEADLESS-1 resolution 1280x1024"]),
                                           "sway runs headless"):
        return check.finish()
    env = {"QT_QPA_PLATFORM": "wayland" if PLATFORM == "wayland" else "xcb"}
    if METHOD == "ibus" and not check(start_ibus(env), "ibus-daemon runs"):
        return check.finish()
    if METHOD == "fcitx5" and not check(start_fcitx5(env), "fcitx5 runs"):
        return check.finish()
    program = start_program(PROGRAM, session, env)
    stderr = run_program(program, run)
    if "cannot" in stderr:
        check(False, f"no picture was missing: {stderr.strip()}")
    return check.finish()


def run(program):
    found = wait_for(lambda: session.windows(TITLE), 20)
    if not check(bool(found), f"the window opens on {session.name}"):
        return
    window = found[0]
    check(session.client_area(window) == SIZE, f"client area {SIZE[0]} x {SIZE[1]} ({session.client_area(window)})")
    check(session.fixed_size(window), "the window cannot be resized")
    session.focus(window)
    check_focus("push button", "the focus starts on 開始", "開始")

    session.keys("Tab", "Tab")
    check_focus("combo box", "Tab, Tab reach the list")
    session.keys("alt+Down")
    check(wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON), "Alt+Down opens it")
    session.keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…", SOON), f"End, Enter choose 自訂… ({combo_text()})")
    session.keys("shift+Tab", "shift+Tab")
    check_focus("push button", "Shift+Tab twice come back to 開始", "開始")
    session.keys("space")
    prompt = wait_for(lambda: session.windows("請輸入時間"), 10)
    if not check(bool(prompt), "Space on 開始 opens the 自訂… prompt"):
        return
    session.focus(prompt[0])
    if METHOD != "none":
        time.sleep(1)  # the input method makes its context for the box only once the box has the focus
        session.keys("a", "space")
        composed = wait_for(lambda: (editable_text() or "") not in ("", "a") and editable_text(), SOON)
        check(bool(composed) and len(composed) == 1 and unicodedata.name(composed, "").startswith("CJK"),
              f"the input method is on in the program: A and Space compose {composed!r}")
        session.keys("BackSpace")
        check(wait_for(lambda: editable_text() == "", SOON), "BackSpace clears it")
    # A digit at a time, each once the last shows: through Fcitx 5 on a loaded machine two
    # keys 60 ms apart once came out the other way round ("04"), Fcitx's doing, not ours.
    for typed in range(1, len(str(RUN_SECONDS)) + 1):
        session.type(str(RUN_SECONDS)[typed - 1])
        wait_for(lambda: editable_text() == str(RUN_SECONDS)[:typed], SOON)
    check(editable_text() == str(RUN_SECONDS), f"{RUN_SECONDS} typed ({editable_text()!r})")
    session.keys("Return")
    check(session.focus_after(window, "請輸入時間"), "Enter closes the prompt")
    check_focus("text", "the run's keys go to Text1")
    check(wait_for(lambda: RUN_SECONDS - 5 < seconds_left() < RUN_SECONDS, SOON), f"the countdown runs ({label_starting('時間尚餘')})")

    right = wrong = 0

    def answer(how, what, extra_wrong):
        nonlocal right, wrong
        letter = wait_for(lambda: shown_letter(window), SOON)
        if not check(letter is not None, f"a radical of ours is on screen ({letter})"):
            return
        how(letter)
        right += 1
        wrong += extra_wrong
        check(wait_for(lambda: count("正確 :") == right and count("錯誤 :") == wrong, SOON),
              f"{what} {letter.upper()} is right ({label_starting('正確 :')}, {label_starting('錯誤 :')})")

    shown = ShownLog()
    answer(lambda letter: session.type(letter), "the letter", 0)
    check(wait_for(lambda: shown.saw("答對"), SOON), "答對 shows")
    shown.clear()
    session.type("x")  # X types no radical
    wrong += 1
    check(wait_for(lambda: count("錯誤 :") == wrong, SOON) and wait_for(lambda: shown.saw("答錯"), SOON),
          "X is wrong, 答錯 shows")
    answer(session.shifted, "with Shift,", 1 if session.shift_is_a_key else 0)
    answer(session.caps_locked, "with Caps Lock,", 2 if session.caps_lock_is_a_key else 0)
    session.keys("Escape")
    wrong += 2
    check(wait_for(lambda: count("錯誤 :") == wrong, SOON), "Esc costs two wrong keys")
    session.keys("F12")
    info = wait_for(lambda: session.windows("Information"), SOON)
    if check(bool(info), "F12 opens the Information box"):
        session.focus(info[0])
        session.keys("Return")
        check(session.focus_after(window, "Information"), "Enter closes it")
        wrong += 1
        check(wait_for(lambda: count("錯誤 :") == wrong, SOON), "F12 in a run is a wrong key")

    summary = wait_for(lambda: [w for w in session.windows(TITLE) if w != window], RUN_SECONDS + 10)
    if not check(bool(summary), "the run ends with the summary box"):
        return
    check(any("TIME OVER" in t for t in texts("label")), "it reads TIME OVER")
    session.focus(summary[0])
    session.keys("Return")
    results = wait_for(lambda: f"正確字數： {right}" in texts("label") and texts("label"), SOON) or []
    check(f"錯誤字數： {wrong}" in results and f"使用時間：{RUN_SECONDS} 秒" in results,
          f"Enter closes it; the results: {right} right, {wrong} wrong, {RUN_SECONDS} s")
    session.focus(window)
    session.keys("Tab", "Tab")
    check_focus("push button", "Tab, Tab reach 離開", "離開")
    session.keys("space")
    how = ending(program)
    check(how == "status 0", f"Space on 離開 ends the program with status 0 ({how})")


if __name__ == "__main__":
    sys.exit(main())
