# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Telling which radical picture is on screen: the only way a test that sees the program
from outside, as a learner does, knows the right key."""

import os

from PIL import Image, ImageChops, ImageStat

from drilltest.design import RADICALS


def mean_difference(first_image, second_image):
    """Of 255, over all pixels and colours."""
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


def red_share(image):
    """The share of its pixels that are the wrong-answer mark's red."""
    pixels = list(image.convert("RGB").getdata())
    return sum(1 for r, g, b in pixels if r > 150 and g < 90 and b < 90) / len(pixels)
