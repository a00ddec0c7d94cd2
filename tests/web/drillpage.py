# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill's page in the browser, read as a learner reads it: where the window lies in
the page, the radical on screen, the answer mark, an open box, and a label's text told by
comparing it with the desktop program's own picture of the same text.

The tests take from the environment: SITE (the built site), FONTS (the faces the page
ships), WINDOWPICTURE (the desktop's tool that draws the window)."""

import atexit
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from design import COMBO1, COMMAND1, DESIGN, IMAGE1, IMAGE3, mean_difference, right_letter, wait_for  # noqa: E402

SITE = os.environ.get("SITE", "")
FONTS = os.environ.get("FONTS", "")
WINDOWPICTURE = os.environ.get("WINDOWPICTURE", "")
DESIGN_SIZE = (1002, 727)
# The title bar Qt draws on a box in the page.
BOX_BLUE = (48, 140, 198)


def pack_index(data):
    """The pictures in the bytes of a site's pictures.pack: (name, offset, size) of each, in
    turn (a 32-bit little-endian length, that much JSON of [name, size], the pictures)."""
    length = int.from_bytes(data[:4], "little")
    at, index = 4 + length, []
    for name, size in json.loads(data[4:4 + length]):
        index.append((name, at, size))
        at += size
    return index


def unpack_pictures(site, folder):
    """The site's pictures as BMP files in folder, as the page gives them to the program."""
    with open(os.path.join(site, "pictures.pack"), "rb") as f:
        data = f.read()
    os.makedirs(folder, exist_ok=True)
    for name, at, size in pack_index(data):
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(data[at:at + size])
    return folder


_pictures = []


def site_pictures():
    """A folder of the site's pictures, unpacked once for all the looks of a test."""
    if not _pictures:
        folder = tempfile.mkdtemp(prefix="drill-pictures-")
        atexit.register(shutil.rmtree, folder, ignore_errors=True)
        _pictures.append(unpack_pictures(SITE, folder))
    return _pictures[0]


def page_factor(width, height):
    """The factor by which the page fits the window into a viewport of this many CSS pixels
    (the page's own rule: 8 pixels of margin, 2 more kept free)."""
    factor = min(1, (width - 18) / DESIGN_SIZE[0], (height - 18) / DESIGN_SIZE[1])
    return max(0.1, math.floor(factor * 1000) / 1000)


def scaled(rect, factor):
    """A design rectangle at the factor, as the program rounds it."""
    if factor == 1:
        return rect
    left, top = round(rect[0] * factor), round(rect[1] * factor)
    right, bottom = round((rect[0] + rect[2]) * factor), round((rect[1] + rect[3]) * factor)
    return left, top, right - left, bottom - top


def desktop_picture(factor, texts=None):
    """The window as the desktop program draws it at the factor, with the faces the page
    ships and these label texts ({"Label1": "正確 :  1"})."""
    if not os.path.exists(WINDOWPICTURE):
        raise RuntimeError(f"no desktop tool to draw the window with ({WINDOWPICTURE!r}): build the desktop first")
    with tempfile.NamedTemporaryFile(suffix=".png") as out:
        subprocess.run([WINDOWPICTURE, FONTS, out.name, f"{factor}",
                        *(f"{name}={text}" for name, text in (texts or {}).items())],
                       check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), stderr=subprocess.DEVNULL)
        return Image.open(out.name).convert("RGB")


def likeness(shown, expected):
    """(mean difference of 255, share of pixels more than a quarter off)."""
    difference = ImageChops.difference(shown.convert("RGB"), expected.convert("RGB"))
    mean = sum(ImageStat.Stat(difference).mean) / 3
    far = sum(1 for pixel in difference.getdata() if max(pixel) > 64)
    return mean, far / (difference.size[0] * difference.size[1])


def rivals(text):
    """The texts a label could show instead of this one: its last number from 0 to 12,
    one more, a digit longer; for a text without a number, the same text with a 0 after."""
    match = re.match(r"(.*?)(\d+)(\D*)$", text)
    if not match:
        return [text + " 0"]
    before, digits, after = match.groups()
    numbers = {str(n) for n in range(13)} | {str(int(digits) + 1), digits + digits[-1]}
    return [before + number + after for number in sorted(numbers) if number != digits]


class DrillPage:
    """The window in an opened page."""

    def __init__(self, page):
        self.page = page
        left, top, width, height = page.canvas_rect()
        self.origin = (left, top)
        self.canvas = (width, height)
        viewport = page.evaluate("[window.innerWidth, window.innerHeight]")
        self.factor = page_factor(*viewport)
        self._references = {}

    def rect(self, design_rect):
        x, y, w, h = scaled(design_rect, self.factor)
        return self.origin[0] + x, self.origin[1] + y, w, h

    def click(self, design_rect):
        x, y, w, h = self.rect(design_rect)
        self.page.click(x + w / 2, y + h / 2)

    def shot(self, design_rect):
        """What the page shows at a design rectangle, in CSS pixels."""
        x, y, w, h = self.rect(design_rect)
        image = self.page.screenshot((x, y, w, h))
        return image if image.size == (w, h) else image.resize((w, h), Image.BOX)

    def window(self):
        return self.shot((0, 0) + DESIGN_SIZE)

    def radical(self):
        """The letter of the radical shown, or None."""
        return right_letter(self.shot(IMAGE3), site_pictures())

    def mark(self):
        """"答對", "答錯" or None: the answer mark shown."""
        shown = self.shot(IMAGE1)
        for name, text in (("correct", "答對"), ("incorrect", "答錯")):
            expected = Image.open(os.path.join(site_pictures(), name + ".bmp")).convert("RGB").resize(
                shown.size, Image.BOX)
            if mean_difference(shown, expected) < 12:
                return text
        return None

    def open_prompt(self):
        """自訂… chosen in the list (opened with the mouse, End and Enter), then 開始: whether
        the prompt opens."""
        self.click(COMBO1)
        time.sleep(0.3)
        self.page.key("End")
        self.page.key("Enter")
        time.sleep(0.1)  # a learner's pace: the list hands the keys back to the window first
        self.click(COMMAND1)
        return wait_for(self.box_open, 5)

    def box_top(self):
        """The top of an open box's title bar in design pixels, or None when no box is on
        screen. The boxes stand at different heights (the summary box 56 pixels above the
        custom-time prompt), which tells them apart."""
        shown = self.shot((0, 0) + DESIGN_SIZE)
        width = shown.size[0]
        rows = {}
        for at, (r, g, b) in enumerate(shown.getdata()):
            if abs(r - BOX_BLUE[0]) < 16 and abs(g - BOX_BLUE[1]) < 16 and abs(b - BOX_BLUE[2]) < 16:
                rows[at // width] = rows.get(at // width, 0) + 1
        if sum(rows.values()) <= 1500 * self.factor * self.factor:
            return None
        return min(y for y, count in rows.items() if count >= 40 * self.factor) / self.factor

    def box_open(self):
        """Whether a box (its title bar) is on screen."""
        return self.box_top() is not None

    def prepare(self, settings):
        """The desktop's pictures of these (label, text) pairs and of their rivals (see
        reads()), drawn at once, before a run whose time counts."""
        wanted = []
        for name, text in settings:
            for shown in [text] + rivals(text):
                if (name, shown) not in self._references and (name, shown) not in wanted:
                    wanted.append((name, shown))
        if not wanted:
            return
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([WINDOWPICTURE, FONTS, folder + "/", f"{self.factor}",
                            *(f"{name}={text}" for name, text in wanted)],
                           check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), stderr=subprocess.DEVNULL)
            for number, (name, text) in enumerate(wanted, 1):
                x, y, w, h = scaled(DESIGN[name][2], self.factor)
                picture = Image.open(os.path.join(folder, f"{number}.png")).convert("RGB")
                self._references[(name, text)] = picture.crop((x, y, x + w, y + h))

    def reading(self, name, candidates):
        """Which of the candidate texts the label shows: (text, its distance, the next
        best's). Only the pixels where the desktop's pictures of the candidates differ
        count (the digits), in the mean difference over them."""
        self.prepare([(name, text) for text in candidates])
        references = [self._references[(name, text)] for text in candidates]
        first = references[0].load()
        width, height = references[0].size
        loaded = [reference.load() for reference in references]
        mask = [(x, y) for x in range(width) for y in range(height)
                if any(max(abs(a - b) for a, b in zip(pixels[x, y], first[x, y])) > 40 for pixels in loaded[1:])]
        if not mask:
            return candidates[0], 0, 0
        shown = self.shot(DESIGN[name][2]).load()
        distances = sorted((sum(sum(abs(a - b) for a, b in zip(shown[x, y], pixels[x, y])) for x, y in mask)
                            / (3 * len(mask)), text) for text, pixels in zip(candidates, loaded))
        return distances[0][1], distances[0][0], distances[1][0]

    def reads(self, name, text, others=()):
        """Whether the label shows this text rather than the texts it could show instead
        (its last number from 0 to 12 or one more, or a digit longer, and the others
        given), and as the desktop draws it (the two differ by the edges of the glyphs
        alone)."""
        candidates = [text] + [rival for rival in list(dict.fromkeys(rivals(text) + list(others))) if rival != text]
        shown, distance, next_best = self.reading(name, candidates)
        return shown == text and distance < 0.8 * next_best

    def label_reads(self, name, text, seconds=3, others=()):
        return wait_for(lambda: self.reads(name, text, others), seconds)

