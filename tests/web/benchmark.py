#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill's size and speed in the browser, beside the least Qt program that shows a
picture on a key, measured side by side in one run, in each engine (figures, no pass
mark):

    benchmark.py MINIMAL_SITE [ENGINE...]   (chromium, firefox, webkit; all three by default)

- the download: each site's files as a web server sends them compressed (gzip -6), and
  as they are;
- page open to first frame, first visit (a browser with nothing of the site kept) and
  second visit (the same browser again: the drill from its service worker's cache, the
  yardstick from the browser's HTTP cache): from the address given to the first
  screenshot in which the window is drawn, median of 7, the drill's visits and the
  yardstick's in turn (each first in every other turn), so that what slows the machine
  for a while slows both;
- key to screen: from the key sent to the first screenshot that shows its picture (the
  drill's 答對, the yardstick's picture), median of 15 keys;
- tap to screen, in Chromium on a phone (its touch emulation): from a tap on the letter key
  on the screen to the first screenshot that shows 答對, median of 15 taps, beside 15 keys
  pressed on a keyboard in the same run (the keys on the screen then step aside); and as
  their floor, a trivial page (tests/web/trivial/) whose key-sized element changes colour
  on a touch or a key, timed the same way in the same browser.

Before each visit the tab shows a dark page of its own, and is seen to, so that the page
before it is never taken for the window. A time is late by at most one look at the
screen: every 10 to 20 ms in Chromium, whose screenshot takes a rectangle; in Firefox and
WebKit, which draw on the test's X server, a fraction of a millisecond, read off the X
server (their WebDriver screenshots draw the whole page again, and WebKitWebDriver leaves
one taken while a page loads unanswered). The time of one look is printed. Both programs
are measured the same way in each engine.
"""

import gzip
import os
import statistics
import subprocess
import sys
import time

from PIL import Image

import browser as engines
from browser import start_browser
from drilltest.checks import Checks, wait_for
from drilltest.design import COMMAND1, IMAGE1
from drillpage import SITE, DrillPage

check = Checks()
# Where the window lies in a 1600 x 1000 page: the drill's name plate, where the page's
# loading text never lies, and a light part of the yardstick's window.
DRILL_DRAWN = (298 + 965, 135 + 20, 25, 10)
YARDSTICK_DRAWN = (298 + 10, 135 + 10, 40, 20)
YARDSTICK_PICTURE = (298 + 272, 135 + 64, 345, 441)


class ServedApart:
    """A folder served on 127.0.0.1 by a process of its own. A server in this process would
    wait on the screenshots it takes every few milliseconds (Python runs one thread at a
    time), and the more files a site has, the longer: the drill's 50 against the yardstick's 3."""

    def __init__(self, folder):
        serve = ("import sys, time; from browser import Site; "
                 "site = Site(sys.argv[1]); print(site.url, flush=True); time.sleep(1e9)")
        here = os.path.dirname(os.path.abspath(__file__))
        path = os.pathsep.join(filter(None, [here, os.environ.get("PYTHONPATH")]))
        self.process = subprocess.Popen([sys.executable, "-c", serve, folder], stdout=subprocess.PIPE, text=True,
                                        env=dict(os.environ, PYTHONPATH=path))
        self.url = self.process.stdout.readline().strip()
        if not self.url:
            raise RuntimeError(f"no server for {folder}")

    def close(self):
        self.process.kill()
        self.process.wait()


# A dark page of its own, shown before each visit, with a marker where the page is found
# on the X server's screen (outside what the visits look at).
DARK = ("data:text/html,<body style='margin:0;background:%23000'><div style='position:absolute;"
        "left:100px;top:100px;width:20px;height:20px;background:%23f0f'></div></body>")


class ScreenOfX:
    """The page as the X server shows it, for an engine that draws on the test's X server:
    found on the screen by the dark page's marker, again at each visit (a window may have
    moved since)."""

    def __init__(self):
        from Xlib import X, display, error
        self.format = X.ZPixmap
        self.errors = error.XError
        self.display = display.Display()
        self.root = self.display.screen().root
        self.origin = None

    def find(self):
        self.origin = wait_for(self._marker, 20)
        if not self.origin:
            raise RuntimeError("the dark page's marker never showed on the X server")

    def _marker(self):
        size = self.root.get_geometry()
        data = self.root.get_image(0, 0, size.width, size.height, self.format, 0xFFFFFFFF).data
        at = data.find(b"\xff\x00\xff")  # BGRX: magenta's blue, green and red
        while at >= 0 and at % 4:
            at = data.find(b"\xff\x00\xff", at + 1)
        if at < 0:
            return None
        y, x = divmod(at // 4, size.width)
        return x - 100, y - 100

    def shot(self, clip):
        x, y, width, height = (round(v) for v in clip)
        try:
            data = self.root.get_image(self.origin[0] + x, self.origin[1] + y, width, height, self.format,
                                       0xFFFFFFFF).data
        except self.errors as error:  # the rectangle off the screen
            raise RuntimeError(f"the X server has no such part of the screen: {error}")
        return Image.frombytes("RGB", (width, height), data, "raw", "BGRX")


def looking(page):
    """The page's screenshot(clip) as quick as the engine allows (see above)."""
    if engines.ENGINE in ("firefox", "webkit"):
        page.screen = ScreenOfX()
        page.screenshot = lambda clip=None: page.screen.shot(clip)
        page.navigate(DARK)
        page.screen.find()
    return page


def all_over(page, rect, test):
    """Whether every pixel of rect passes the test; False while the page is between two
    documents."""
    try:
        return all(test(pixel) for pixel in page.screenshot(rect).getdata())
    except RuntimeError:
        return False


def shown_dark(page, rect):
    page.navigate(DARK)
    if hasattr(page, "screen"):
        page.screen.find()
    if not wait_for(lambda: all_over(page, rect, lambda pixel: max(pixel) < 40), 20):
        raise RuntimeError("the dark page before a visit never showed")


def download(folder):
    total = packed = 0
    for root, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
            total += len(data)
            packed += len(gzip.compress(data, 6))
    return total, packed


def first_frame(page, url, rect):
    """Seconds from the address given to the window drawn in rect (CSS pixels): light all
    over."""
    shown_dark(page, rect)
    started = time.monotonic()
    page.navigate(url)

    drawn = wait_for(lambda: all_over(page, rect, lambda pixel: min(pixel) > 180), 60, step=0.005)
    return time.monotonic() - started if drawn else None


def phases(page):
    """The drill page's own marks of its opening: seconds from the navigation to each."""
    marks = page.evaluate("performance.getEntriesByType('mark').filter((m) => m.name.startsWith('drill:'))"
                          ".map((m) => [m.name.slice(6), m.startTime / 1000])")
    return dict(marks or [])


def visit_twice(url, rect):
    """(first visit, second visit, [the page's marks of each]): a browser of its own opens
    the page, then opens it again."""
    browser = start_browser()
    try:
        page = looking(browser.page(1600, 1000))
        first = first_frame(page, url, rect)
        marks = [phases(page)]
        # What the first visit leaves behind is in place (the drill's service worker with
        # its cache) before the second.
        wait_for(lambda: page.evaluate("!navigator.serviceWorker || !document.querySelector('link[rel=manifest]')"
                                       " || navigator.serviceWorker.ready.then((r) => !!r.active)"), 30)
        time.sleep(1)
        second = first_frame(page, url, rect)
        marks.append(phases(page))
    finally:
        browser.close()
    return first, second, marks


def in_turn(drill_url, minimal_url, runs=7):
    """(first visits, second visits, marks) of the drill and of the yardstick: visit_twice()
    runs times each, in turn."""
    drill, minimal = ([], [], []), ([], [], [])
    for turn in range(runs):
        order = [(drill_url, DRILL_DRAWN, drill), (minimal_url, YARDSTICK_DRAWN, minimal)]
        for url, rect, (firsts, seconds, marks) in order[::-1] if turn % 2 else order:
            first, second, marked = visit_twice(url, rect)
            firsts.append(first)
            seconds.append(second)
            marks.extend(marked)
    return drill, minimal


def phase_line(marks):
    """The median time of each mark the runs have, in the order they came."""
    names = sorted({n for m in marks for n in m}, key=lambda n: statistics.median(m[n] for m in marks if n in m))
    return ", ".join(f"{n} {statistics.median(m[n] for m in marks if n in m):.2f} s" for n in names) or "-"


def key_to_screen(page, rect, press):
    """Seconds from a key to the first screenshot of rect that differs from before it."""
    before = page.screenshot(rect).tobytes()
    started = time.monotonic()
    press()
    if not wait_for(lambda: page.screenshot(rect).tobytes() != before, 5, step=0.001):
        return None
    return time.monotonic() - started


def keys(drill_site, minimal_site):
    browser = start_browser()
    try:
        page = looking(browser.page(1600, 1000))
        page.open(drill_site.url)
        window = DrillPage(page)
        window.click(COMMAND1)
        wait_for(window.radical, 5)
        mark = window.rect(IMAGE1)
        drill = []
        for _ in range(15):
            window.marks_gone()
            letter = window.radical()
            drill.append(key_to_screen(page, mark, lambda: page.key(letter)))
        page.close()
        yard = looking(browser.page(1600, 1000))
        yard.open(minimal_site.url)
        # The window drawn and settled before its first key, whose picture is told from it.
        wait_for(lambda: all_over(yard, YARDSTICK_DRAWN, lambda pixel: min(pixel) > 180), 30)
        time.sleep(1)
        minimal = [key_to_screen(yard, YARDSTICK_PICTURE, lambda: yard.key("a")) for _ in range(15)]
        shot = time.monotonic()
        for _ in range(5):
            yard.screenshot(YARDSTICK_PICTURE)
        return drill, minimal, (time.monotonic() - shot) / 5, browser.version
    finally:
        browser.close()


def taps(drill_site, trivial_site):
    """Seconds from a tap on the screen's letter key to 答對, and from a keyboard's key, in
    the same run on an emulated phone."""
    import touch
    browser = start_browser()
    try:
        device = touch.TouchDevice(browser, 390, 844, touch.PHONE)
        device.page.open(drill_site.url)
        window = touch.located(device)
        device.tap_rect(window.rect(COMMAND1))
        wait_for(window.radical, 5)

        def timed(window, press):
            found = []
            for _ in range(15):
                window.marks_gone()
                letter = window.radical()
                found.append(key_to_screen(device.page, window.rect(IMAGE1), lambda: press(letter)))
            return found

        tapped = timed(window, lambda letter: device.tap_key(touch.letter_code(letter)))
        window.marks_gone()
        device.page.key(window.radical())  # the keys on the screen step aside
        wait_for(lambda: not device.keys_shown(), 5)
        keyed = timed(touch.located(device), lambda letter: device.page.key(letter))
        device.page.close()

        floor = touch.TouchDevice(browser, 390, 844, touch.PHONE)
        floor.page.open(trivial_site.url)
        wait_for(lambda: floor.page.evaluate("document.readyState") == "complete", 10)
        element = (20, 500, 33, 60)
        floor_tapped = [key_to_screen(floor.page, element, lambda: floor.tap_rect(element)) for _ in range(15)]
        floor_keyed = [key_to_screen(floor.page, element, lambda: floor.page.key("a")) for _ in range(15)]
        return tapped, keyed, floor_tapped, floor_keyed
    finally:
        browser.close()


def ratio(a, b):
    return f"{a / b:.2f}" if a and b else "-"


def main():
    minimal = sys.argv[1]
    drill_site, minimal_site = ServedApart(SITE), ServedApart(minimal)
    trivial_site = ServedApart(os.path.join(os.path.dirname(os.path.abspath(__file__)), "trivial"))
    try:
        drill_total, drill_packed = download(SITE)
        minimal_total, minimal_packed = download(minimal)
        print(f"     download: drill {drill_packed / 1e6:.1f} MB gzip ({drill_total / 1e6:.1f} MB), "
              f"yardstick {minimal_packed / 1e6:.1f} MB gzip ({minimal_total / 1e6:.1f} MB), "
              f"ratio {drill_packed / minimal_packed:.2f}", flush=True)
        for engine in sys.argv[2:] or ("chromium", "firefox", "webkit"):
            engines.ENGINE = engine
            try:
                (drill_first, drill_second, drill_marks), (minimal_first, minimal_second, _) = \
                    in_turn(drill_site.url, minimal_site.url)
                drill_keys, minimal_keys, shot, version = keys(drill_site, minimal_site)
            except (RuntimeError, OSError) as error:
                print(f"     {engine}: could not be timed here ({type(error).__name__}: {error})", flush=True)
                continue
            timed = [drill_first, drill_second, minimal_first, minimal_second, drill_keys, minimal_keys]
            if not check(all(all(times) for times in timed), f"{engine}: every page and key was drawn ({timed})"):
                continue
            medians = [statistics.median(times) for times in timed]
            print(f"     {version} (a screenshot: {shot * 1000:.0f} ms)\n"
                  f"       first visit, page open to first frame: drill {medians[0]:.2f} s, "
                  f"yardstick {medians[2]:.2f} s, ratio {ratio(medians[0], medians[2])}\n"
                  f"         the drill's page by then: {phase_line(drill_marks[0::2])}\n"
                  f"       second visit: drill {medians[1]:.2f} s, yardstick {medians[3]:.2f} s, "
                  f"ratio {ratio(medians[1], medians[3])}\n"
                  f"         the drill's page by then: {phase_line(drill_marks[1::2])}\n"
                  f"       key to screen: drill {medians[4] * 1000:.0f} ms, yardstick {medians[5] * 1000:.0f} ms, "
                  f"ratio {ratio(medians[4], medians[5])}", flush=True)
            if engine == "chromium":
                timed = taps(drill_site, trivial_site)
                if check(all(all(times) for times in timed), f"{engine}: every tap and key was drawn"):
                    tap, key, floor_tap, floor_key = (statistics.median(times) for times in timed)
                    print(f"       tap to screen on a phone: {tap * 1000:.0f} ms, key {key * 1000:.0f} ms in the same"
                          f" run, ratio {ratio(tap, key)} (goal: 1.1); the trivial page's floor: tap"
                          f" {floor_tap * 1000:.0f} ms, key {floor_key * 1000:.0f} ms, ratio {ratio(floor_tap, floor_key)}",
                          flush=True)
    finally:
        drill_site.close()
        minimal_site.close()
        trivial_site.close()
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
