# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the tests of the built program share wherever it runs (a desktop, a browser): the
window's design rectangles, the checks, waiting, and telling the radical on screen."""

import os
import time

from PIL import Image, ImageChops, ImageStat

TITLE = "倉頡字母鍵位練習"

# Design rectangles in logical pixels (x, y, width, height), in the window.
COMBO1 = (56, 416, 161, 20)
COMMAND1 = (56, 472, 153, 41)
COMMAND2 = (56, 536, 145, 41)
TEXT1 = (584, 656, 105, 19)
IMAGE1 = (784, 192, 193, 169)
IMAGE3 = (272, 64, 345, 441)
FRAME2 = (56, 600, 689, 113)

# Every control's accessible role and name and its design rectangle in the window (the
# results' labels in the frame at 56, 600), but the timers and the hidden answer marks.
DESIGN = {
    "Combo1": ("combo box", "", COMBO1),
    "Frame2": ("panel", "成績", FRAME2),
    "Label7": ("label", "使用時間：", (400, 664, 289, 33)),
    "Label6": ("label", "平均速度：", (400, 624, 289, 33)),
    "Label5": ("label", "錯誤字數：", (72, 664, 289, 33)),
    "Label4": ("label", "正確字數：", (72, 624, 289, 33)),
    "Command2": ("push button", "離開", COMMAND2),
    "Command1": ("push button", "開始", COMMAND1),
    "Text1": ("text", "", TEXT1),
    "Label8(2)": ("label", "鍵位練習", (616, 64, 385, 57)),
    "Label8(1)": ("label", "Ambreloc2009", (32, 24, 209, 129)),
    "Label9(1)": ("label", '按"Esc"會跳至下一個倉頡字母,但每次會以錯兩個計算。', (56, 264, 185, 73)),
    "Label8(0)": ("label", "倉頡字母", (640, 16, 321, 49)),
    "Image1": ("image", "答對", IMAGE1),
    "Image2": ("image", "答錯", IMAGE1),
    "Image3": ("image", "倉頡字形", IMAGE3),
    "Label9(0)": ("label", "請選擇練習時間 (預設為一分鐘)", (56, 368, 169, 49)),
    "Label3": ("label", "---", (776, 608, 281, 49)),
    "Label2": ("label", "---", (776, 544, 153, 41)),
    "Label1": ("label", "---", (784, 488, 153, 41)),
}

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


# How long a test waits for what a key, a click or a box brings (a count, a picture, a
# box, the focus). On an idle machine it comes within a tenth of a second; on a loaded one
# it was seen to take ten and more times as long, and a few seconds were too few. Waiting
# costs nothing once it has come; what a check times is timed on its own.
SOON = 15


def wait_for(predicate, seconds=10.0, step=0.05):
    """The predicate's first true value within the time, else its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def when_turned_true(predicate, seconds=10.0, step=0.05):
    """Waits for the predicate to turn true, and places that moment between two looks:
    (after, before) on the monotonic clock, after being when the last look that found it
    false began (or this call, when the first look found it true) and before when the first
    look that found it true ended. A slow look (a screenshot on a loaded machine) widens the
    span but never moves it. None when it did not turn true in the time."""
    end = time.monotonic() + seconds
    after = time.monotonic()
    while True:
        began = time.monotonic()
        value = predicate()
        ended = time.monotonic()
        if value:
            return after, ended
        if ended > end:
            return None
        after = began
        time.sleep(step)


def lasted(span, started):
    """A when_turned_true span as seconds since started: (at least, at most), or None."""
    return (span[0] - started, span[1] - started) if span else None


def lasted_within(span, low, high):
    """Whether a lasted() span allows a time from low to high seconds."""
    return span is not None and span[0] <= high and span[1] >= low


def mean_difference(first_image, second_image):
    difference = ImageChops.difference(first_image.convert("RGB"), second_image.convert("RGB"))
    return sum(ImageStat.Stat(difference).mean) / 3


_expected_pictures = {}


def expected_pictures(picture_folder, size):
    """The radical pictures as a screen of this many pixels shows them, read once: a test
    that compares often (while a short run goes on) must not wait for the decoding."""
    key = (picture_folder, size)
    if key not in _expected_pictures:
        found = {}
        for name in RADICALS:
            path = os.path.join(picture_folder, name + ".bmp")
            if os.path.exists(path):
                found[name] = Image.open(path).convert("RGB").resize(size, Image.BOX)
        _expected_pictures[key] = found
    return _expected_pictures[key]


def closest_radical(shown, picture_folder):
    """(file name, mean difference) of the radical picture that the shown image is."""
    best = (None, None)
    for name, expected in expected_pictures(picture_folder, shown.size).items():
        difference = mean_difference(shown, expected)
        if best[1] is None or difference < best[1]:
            best = (name, difference)
    return best


def right_letter(shown, picture_folder):
    """The letter that types the radical on screen, or None when it is no radical of ours."""
    name, difference = closest_radical(shown, picture_folder)
    return name[0] if name and difference < 8 else None
