#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Windows going natively on Wayland: the program must end with status 0 however its
windows go, while the compositor's answer to a window's last frame is being handled.

    wayland_closing.py PROGRAM

Run as an ordinary user under a headless sway (see the unprivileged wrapper), with
libslow-frames.so beside the program preloaded into it: it holds up every frame answer
that Qt's own thread handles, so a window let go of with its last frame unanswered ends
the program with a crash every time rather than now and then. The test first proves the
setting: the window is a native Wayland surface and the library is loaded in the
program. Three rounds of three endings: 離開 from the keyboard; the window's close
button (sway's kill); and the time list opened and closed, the 自訂… prompt answered, then
the close button during the run.
"""

import os
import sys

from drilltest.checks import Checks, wait_for
from drilltest.design import TITLE
from drilltest.processes import Daemons, ending, run_program, start_program
from drilltest.sessions import WaylandSession, start_sway

PROGRAM = sys.argv[1]
LIBRARY = os.path.join(os.path.dirname(PROGRAM), "libslow-frames.so")
ROUNDS = 3
check = Checks()
daemons = Daemons()
session = WaylandSession()


def opened(program, first):
    found = wait_for(lambda: session.windows(TITLE), 20)
    if not check(bool(found), "the window opens"):
        return None
    if first:
        node = session._node(found[0])
        check(node.get("shell") == "xdg_shell", f"as a native Wayland surface ({node.get('shell')})")
        with open(f"/proc/{program.pid}/maps") as maps:
            check(LIBRARY in maps.read(), "with the library that holds up frame answers loaded")
    return found[0]


def close_button(window):
    session._run(["swaymsg", f"[con_id={window}]", "kill"], capture_output=True)


def by_leave(program, window):
    session.keys("Tab", "space")  # from 開始 to 離開
    return "離開"


def by_close_button(program, window):
    close_button(window)
    return "the close button"


def after_list_and_prompt(program, window):
    session.keys("Tab", "Tab", "alt+Down")
    session.keys("End", "Return")  # 自訂…: the list's popup goes
    session.keys("shift+Tab", "shift+Tab", "space")
    prompt = wait_for(lambda: session.windows("請輸入時間"), 10)
    if not check(bool(prompt), "the list chose 自訂…, and 開始 opens its prompt"):
        return "the close button, after the list (no prompt came)"
    session.type("30")
    session.keys("Return")  # the prompt goes
    check(wait_for(lambda: not session.windows("請輸入時間"), 10), "the prompt closes, and the run starts")
    close_button(window)
    return "the close button during a run, after the list and the prompt"


def main():
    if not check(os.path.exists(LIBRARY), f"the library is beside the program ({LIBRARY})"):
        return check.finish()
    if not check(start_sway(daemons, ["output HEADLESS-1 resolution 1280x1024"]), "sway runs headless"):
        return check.finish()
    for round_number in range(ROUNDS):
        for end in (by_leave, by_close_button, after_list_and_prompt):
            def body(program):
                window = opened(program, round_number == 0 and end is by_leave)
                if window is None:
                    return
                how = end(program, window)
                result = ending(program)
                check(result == "status 0", f"round {round_number + 1}: {how} ends the program with status 0 "
                                            f"({result})")

            run_program(start_program(PROGRAM, session, {"LD_PRELOAD": LIBRARY}), body)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
