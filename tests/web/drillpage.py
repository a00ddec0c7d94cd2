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
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

from drilltest.checks import note, wait_for
from drilltest.design import COMBO1, COMMAND1, DESIGN, IMAGE1, IMAGE3, SIZE, scaled
from drilltest.pictures import mean_difference, right_letter

SITE = os.environ.get("SITE", "")
FONTS = os.environ.get("FONTS", "")
WINDOWPICTURE = os.environ.get("WINDOWPICTURE", "")
# The title bar Qt draws on a box in the page: this colour, 18 pixels tall, as wide as the
# box's inside, which begins 4 pixels under it; its title begins 16 pixels in, after the
# box's icon, and ends 16 pixels before the close button.
BOX_BLUE = (48, 140, 198)
TITLE_BAR_HEIGHT = 18
TITLE_BAR_GAP = 4
TITLE_INSET = 16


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
    factor = min(1, (width - 18) / SIZE[0], (height - 18) / SIZE[1])
    return max(0.1, math.floor(factor * 1000) / 1000)


def drawn_at(scale, folder, screen=None):
    """The environment in which windowpicture draws at scale device pixels per CSS pixel, on
    a screen of this size (CSS pixels; none: as large as any page's), written into folder."""
    if scale == 1 and screen is None:
        return dict(os.environ, QT_QPA_PLATFORM="offscreen")
    width, height = screen or (4000, 3000)
    config = os.path.join(folder, "screen.json")
    with open(config, "w") as f:
        json.dump({"screens": [{"name": "page", "x": 0, "y": 0, "width": width, "height": height,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": scale}]}, f)
    return dict(os.environ, QT_QPA_PLATFORM=f"offscreen:configfile={config}")


def in_css_pixels(picture, scale):
    """A picture drawn at scale device pixels per CSS pixel, as the page's screenshot shows it."""
    if scale == 1:
        return picture
    return picture.resize((round(picture.size[0] / scale), round(picture.size[1] / scale)), Image.BOX)


def desktop_picture(factor, texts=None, scale=1):
    """The window as the desktop program draws it at the factor, with the faces the page
    ships and these label texts ({"Label1": "正確 :  1"}), at scale device pixels per CSS
    pixel, in CSS pixels."""
    if not os.path.exists(WINDOWPICTURE):
        raise RuntimeError(f"no desktop tool to draw the window with ({WINDOWPICTURE!r}): build the desktop first")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "window.png")
        subprocess.run([WINDOWPICTURE, FONTS, out, f"{factor}",
                        *(f"{name}={text}" for name, text in (texts or {}).items())],
                       check=True, env=drawn_at(scale, folder), stderr=subprocess.DEVNULL)
        return in_css_pixels(Image.open(out).convert("RGB"), scale)


def viewport_is(page, width, height, scale):
    """(whether the page's viewport is width x height CSS pixels at scale device pixels
    each, the viewport as the page tells it). A window of whole device pixels has a
    viewport of whole CSS pixels only so near at 1.5."""
    viewport = page.evaluate("[window.innerWidth, window.innerHeight, window.devicePixelRatio]")
    return (abs(viewport[0] - width) <= 1 and abs(viewport[1] - height) <= 1 and viewport[2] == scale), viewport


def desktop_boxes(screen, scale):
    """The boxes as the desktop program draws them on a screen of this size (CSS pixels, as
    the page's canvas) and scale, in the whole faces the page's are cut from:
    {name: (inside, title bar, caret or None)}, in CSS pixels (see windowpicture)."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([WINDOWPICTURE, "--boxes", folder + "/"], check=True, stderr=subprocess.DEVNULL,
                       env=drawn_at(scale, folder, screen))
        with open(os.path.join(folder, "carets.json")) as f:
            carets = json.load(f)
        boxes = {}
        for name in ("prompt", "summary", "information"):
            inside, bar = (Image.open(os.path.join(folder, name + part + ".png")).convert("RGB")
                           for part in ("", "-title"))
            boxes[name] = (in_css_pixels(inside, scale), in_css_pixels(bar, scale), carets.get(name))
        return boxes


def worst_tile(shown, expected, tile=8):
    """(mean difference of 255, that of the worst tile of tile x tile pixels): a glyph drawn
    wrong or missing is a tile far off, where a whole picture's mean hardly moves."""
    difference = ImageChops.difference(shown.convert("RGB"), expected.convert("RGB")).convert("L")
    tiles = difference.resize((-(-difference.size[0] // tile), -(-difference.size[1] // tile)), Image.BOX)
    return ImageStat.Stat(difference).mean[0], tiles.getextrema()[1]


def best_match(shown, expected, at, reach=3, masked=None):
    """worst_tile() of the part of shown at (x, y), or as much as reach pixels off, where it
    is least; masked: a rectangle of expected left out of both (a blinking caret)."""
    if masked:
        expected = expected.copy()
        expected.paste((0, 0, 0), (masked[0], masked[1], masked[0] + masked[2], masked[1] + masked[3]))
    found = []
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            x, y = at[0] + dx, at[1] + dy
            part = shown.crop((x, y, x + expected.size[0], y + expected.size[1]))
            if masked:
                part.paste((0, 0, 0), (masked[0], masked[1], masked[0] + masked[2], masked[1] + masked[3]))
            found.append(worst_tile(part, expected))
    return min(found, key=lambda likeness: likeness[1])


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
        # The page's own factor where it tells it (beside the letter keys of a touch screen
        # it fits the window to what they leave), else its rule for the whole page.
        told = page.evaluate("Number(document.getElementById('screen').dataset.factor || 0)")
        self.factor = told or page_factor(*page.evaluate("[window.innerWidth, window.innerHeight]"))
        self.scale = page.evaluate("window.devicePixelRatio")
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
        return self.shot((0, 0) + SIZE)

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

    def marks_gone(self):
        """Waits for the last key's mark to be hidden, a second after that key. Within that
        second a wrong key's 答錯 lies under 答對 and is never seen."""
        return wait_for(lambda: self.mark() is None, 3)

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
        shown = self.shot((0, 0) + SIZE)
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

    def screen(self):
        """The whole canvas, in CSS pixels: the program's screen, where its boxes open."""
        width, height = (round(v) for v in self.canvas)
        shown = self.page.screenshot((self.origin[0], self.origin[1], width, height))
        return shown if shown.size == (width, height) else shown.resize((width, height), Image.BOX)

    def box_bar(self, shown):
        """(left, top, width) of the open box's title bar in the canvas, or None."""
        width, height = shown.size
        pixels = shown.load()

        def blue(x, y):
            return all(abs(a - b) < 16 for a, b in zip(pixels[x, y], BOX_BLUE))

        top = next((y for y in range(height) if sum(blue(x, y) for x in range(0, width, 2)) >= 20), None)
        if top is None or top + TITLE_BAR_HEIGHT > height:
            return None
        columns = [x for x in range(width) if any(blue(x, y) for y in range(top, top + TITLE_BAR_HEIGHT))]
        return columns[0], top, columns[-1] + 1 - columns[0]

    def box_likeness(self, expected):
        """How the open box compares with the desktop's picture of it (desktop_boxes()):
        (its width as the page shows it, worst_tile() of its inside, of its title), or None
        when no box is open."""
        inside, bar, caret = expected
        shown = self.screen()
        found = self.box_bar(shown)
        if not found:
            return None
        left, top, width = found
        title = bar.crop((TITLE_INSET, 0, bar.size[0] - TITLE_INSET, bar.size[1]))
        return (width, best_match(shown, inside, (left, top + TITLE_BAR_HEIGHT + TITLE_BAR_GAP), masked=caret),
                best_match(shown, title, (left + TITLE_INSET, top)))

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
                           check=True, env=drawn_at(self.scale, folder), stderr=subprocess.DEVNULL)
            for number, (name, text) in enumerate(wanted, 1):
                x, y, w, h = scaled(DESIGN[name][2], self.factor)
                picture = in_css_pixels(Image.open(os.path.join(folder, f"{number}.png")).convert("RGB"), self.scale)
                self._references[(name, text)] = picture.crop((x, y, x + w, y + h))

    # How many pixels off in each direction reading() looks for a label's text: a page may
    # set a line of text a pixel off the desktop's.
    search = 0

    def reading(self, name, candidates, search=None):
        """Which of the candidate texts the label shows: (text, its distance, the next
        best's). Only the pixels where the desktop's pictures of the candidates differ
        count (the digits), in the mean difference over them, at the best of the places up
        to search pixels off (self.search unless given)."""
        search = self.search if search is None else search
        self.prepare([(name, text) for text in candidates])
        references = [self._references[(name, text)] for text in candidates]
        first = references[0].load()
        width, height = references[0].size
        loaded = [reference.load() for reference in references]
        mask = [(x, y) for x in range(search, width - search) for y in range(search, height - search)
                if any(max(abs(a - b) for a, b in zip(pixels[x, y], first[x, y])) > 40 for pixels in loaded[1:])]
        if not mask:
            return candidates[0], 0, 0
        x, y, w, h = self.rect(DESIGN[name][2])
        size = (w + 2 * search, h + 2 * search)
        around = self.page.screenshot((x - search, y - search) + size)
        shown = (around if around.size == size else around.resize(size, Image.BOX)).load()
        offsets = [(dx, dy) for dx in range(-search, search + 1) for dy in range(-search, search + 1)]
        distances = sorted(
            (min(sum(sum(abs(a - b) for a, b in zip(shown[px + search + dx, py + search + dy], pixels[px, py]))
                     for px, py in mask) for dx, dy in offsets) / (3 * len(mask)), text)
            for text, pixels in zip(candidates, loaded))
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

    def counts(self, right, wrong):
        """Whether the live labels read these counts; if not, what they read, noted, and the
        page saved beside the test as counts-RIGHT-WRONG.png."""
        if self.label_reads("Label1", f"正確 :  {right}") and self.label_reads("Label2", f"錯誤 :  {wrong}"):
            return True
        shown = [self.reading(label, [f"{text} :  {n}" for n in range(13)])[0]
                 for label, text in (("Label1", "正確"), ("Label2", "錯誤"))]
        note(f"the labels read {shown[0]}, {shown[1]}")
        self.page.screenshot().save(f"counts-{right}-{wrong}.png")
        return False

