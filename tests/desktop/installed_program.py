#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installed program, started as its menu entry starts it, shows its radicals.

Runs under run-with-xvfb:

    installed_program.py COMMAND PICTURES

COMMAND is the desktop entry's Exec line, PICTURES the folder the package installs the
pictures in. Space on 開始 starts a run; the radical on screen must be one of those
pictures, read by the program through the link beside it. Nothing may be missing.
"""

import shlex
import subprocess
import sys

from drilltest.checks import Checks, wait_for
from drilltest.design import IMAGE3, TITLE
from drilltest.pictures import right_letter
from drilltest.processes import run_program
from drilltest.sessions import X11Session

COMMAND, PICTURES = sys.argv[1], sys.argv[2]
check = Checks()
x11 = X11Session()


def run(program):
    found = wait_for(lambda: x11.windows(TITLE), 20)
    if not check(bool(found), "the installed program opens its window"):
        return
    x11.focus(found[0])
    x11.keys("space")
    letter = wait_for(lambda: right_letter(x11.screenshot(found[0], IMAGE3), PICTURES), 10)
    check(letter is not None, f"Space on 開始 shows one of the installed radicals ({letter})")


def main():
    program = subprocess.Popen(shlex.split(COMMAND), cwd="/", stderr=subprocess.PIPE, text=True)
    stderr = run_program(program, run)
    check("cannot" not in stderr, "no picture was missing" + (f": {stderr.strip()}" if "cannot" in stderr else ""))
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
