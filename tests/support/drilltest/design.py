# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window as designed, from design.json beside this package (which the C++ tests read
too): its caption and size, and each control's rectangle in the window."""

import json
import math
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "design.json"), encoding="utf-8") as _file:
    _design = json.load(_file)

TITLE = _design["title"]
SIZE = tuple(_design["size"])
_containers = {control["name"]: control["rect"] for control in _design["controls"]}


def _in_window(control):
    x, y, w, h = control["rect"]
    if control["container"] != "Form1":
        x, y = x + _containers[control["container"]][0], y + _containers[control["container"]][1]
    return x, y, w, h


# Every control's accessible role and name and its design rectangle in the window (x, y,
# width, height in logical pixels; the results' labels lie in the frame at 56, 600), in the
# order a screen reader lists them.
DESIGN = {control["name"]: (control["role"], control["accessibleName"], _in_window(control))
          for control in _design["controls"]}
COMBO1 = DESIGN["Combo1"][2]
COMMAND1 = DESIGN["Command1"][2]
COMMAND2 = DESIGN["Command2"][2]
TEXT1 = DESIGN["Text1"][2]
IMAGE1 = DESIGN["Image1"][2]
IMAGE3 = DESIGN["Image3"][2]
FRAME2 = DESIGN["Frame2"][2]

# The picture files of the radicals, by name: the letter that types each comes first.
RADICALS = [letter + suffix for letter in "abcdefghijklmnopqrstuvwy" for suffix in ("", "1", "2", "3", "4")]


def q_round(value):
    """A number to the nearest whole one as Qt's qRound rounds it: a half away from zero
    (Python's round takes a half to the even neighbour)."""
    return math.floor(value + 0.5) if value >= 0 else -math.floor(-value + 0.5)


def scaled(rect, factor):
    """A design rectangle at the factor, as the program lays it out (window/screenfit's
    scaledRect): each edge rounded on its own."""
    if factor == 1:
        return tuple(rect)
    left, top = q_round(rect[0] * factor), q_round(rect[1] * factor)
    right, bottom = q_round((rect[0] + rect[2]) * factor), q_round((rect[1] + rect[3]) * factor)
    return left, top, right - left, bottom - top


def container_rects():
    """Every control's design rectangle in its own container (the window, or the frame)."""
    return {control["name"]: tuple(control["rect"]) for control in _design["controls"]}
