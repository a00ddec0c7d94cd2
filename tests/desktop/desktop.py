# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the desktop tests share: checks that report instead of raising, waiting on a
state, reading the program over AT-SPI as a screen reader does, and telling which
radical picture is on screen (the black box's only way to know the right key)."""

import os
import time

import pyatspi
from PIL import Image, ImageChops

TITLE = "倉頡字母鍵位練習"

# Design rectangles in logical pixels (x, y, width, height), in the window.
COMBO1 = (56, 416, 161, 20)
COMMAND1 = (56, 472, 153, 41)
COMMAND2 = (56, 536, 145, 41)
TEXT1 = (584, 656, 105, 19)
IMAGE1 = (784, 192, 193, 169)
IMAGE3 = (272, 64, 345, 441)
FRAME2 = (56, 600, 689, 113)

# The picture files and the key that is right for each.
RADICALS = [letter + suffix for letter in "abcdefghijklmnopqrstuvwy" for suffix in ("", "1", "2", "3", "4")]


class Checks:
    """Each check prints one line; the last line is the summary CTest and CI read."""

    def __init__(self):
        self.done = []
        self.failures = []

    def __call__(self, condition, what):
        self.done.append(what)
        print(("ok   " if condition else "FAIL ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return bool(condition)

    def finish(self):
        print(f"{len(self.done) - len(self.failures)} passed, {len(self.failures)} failed", flush=True)
        return 1 if self.failures or not self.done else 0


def wait_for(predicate, seconds=10.0, step=0.05):
    """The predicate's first true value within the time, else its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def figure(value, digits=2):
    return "none" if value is None else f"{value:.{digits}f}"


def application(name="cangjie-drill"):
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
    except Exception:  # the bus is still starting, or the program has just left it
        return None
    return None


def nodes(root):
    found = []

    def walk(node):
        if node is None:
            return
        found.append(node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i))

    try:
        walk(root)
    except Exception:  # the tree changed under us; the caller waits and asks again
        pass
    return found


def texts(role, app_name="cangjie-drill"):
    app = application(app_name)
    return [n.name for n in nodes(app) if n.getRoleName() == role] if app else []


def main_window():
    app = application()
    return next((n for n in nodes(app) if n.getRoleName() == "filler" and n.name == TITLE), None) if app else None


def first(role, root=None):
    """The first accessible of this role in the main window (not in a box), or None."""
    window = root or main_window()
    return next((n for n in nodes(window) if n.getRoleName() == role), None) if window else None


def has_state(role, state):
    node = first(role)
    return node is not None and node.getState().contains(state)


def combo_text():
    node = first("combo box")
    return node.name if node is not None else None


def label_starting(prefix):
    """The main window's label whose caption starts so (the live labels, the results)."""
    return next((t for t in texts("label") if t.startswith(prefix)), None)


def editable_text():
    """The text in a box's entry field (the custom-time prompt), or None."""
    app = application()
    for node in nodes(app) if app else []:
        if node.getRoleName() == "text" and node.getState().contains(pyatspi.STATE_SHOWING):
            parent = node
            inside_main = False
            while parent is not None:
                if parent.getRoleName() == "filler" and parent.name == TITLE:
                    inside_main = True
                    break
                parent = parent.parent
            if not inside_main:
                text = node.queryText()
                return text.getText(0, text.characterCount)
    return None


def showing(name):
    app = application()
    for n in nodes(app) if app else []:
        if n.getRoleName() == "image" and n.name == name:
            return n.getState().contains(pyatspi.STATE_SHOWING)
    return None


def mean_difference(first_image, second_image):
    difference = ImageChops.difference(first_image.convert("RGB"), second_image.convert("RGB"))
    bands = [list(difference.getdata(b)) for b in range(3)]
    return sum(sum(band) / len(band) for band in bands) / 3


def closest_radical(shown, picture_folder):
    """(file name, mean difference) of the radical picture that the shown image is."""
    best = (None, None)
    for name in RADICALS:
        path = os.path.join(picture_folder, name + ".bmp")
        if not os.path.exists(path):
            continue
        expected = Image.open(path).convert("RGB").resize(shown.size, Image.BOX)
        difference = mean_difference(shown, expected)
        if best[1] is None or difference < best[1]:
            best = (name, difference)
    return best


def right_letter(shown, picture_folder):
    """The letter that types the radical on screen, or None when it is no radical of ours."""
    name, difference = closest_radical(shown, picture_folder)
    return name[0] if name and difference < 8 else None


def red_share(image):
    pixels = list(image.convert("RGB").getdata())
    return sum(1 for r, g, b in pixels if r > 150 and g < 90 and b < 90) / len(pixels)
