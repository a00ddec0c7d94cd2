#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill's size and speed in the browser, beside the least Qt program that shows a
picture on a key, measured side by side in one run (figures, no pass mark):

    benchmark.py MINIMAL_SITE

- the download: each site's files as a web server sends them compressed (gzip -6);
- page open to first frame: from the address given to the first screenshot in which the
  window is drawn (median of 3 openings);
- key to screen: from the key sent to the first screenshot that shows its picture (the
  drill's 答對, the yardstick's picture; median of 15 keys).

Screenshots of a small rectangle come every 10 to 20 ms here, so a time is that much
late at most; both programs are measured the same way.
"""

import gzip
import os
import statistics
import sys
import time

from browser import Browser, Site
from design import COMMAND1, IMAGE1, Checks, wait_for
from drillpage import SITE, DrillPage

check = Checks()
# The drill's name plate, where the page's loading text never lies; the yardstick's page
# has no text, and its window is light all over.
NAME_PLATE = (298 + 965, 135 + 20, 25, 10)


def download(folder):
    total = packed = 0
    for root, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
            total += len(data)
            packed += len(gzip.compress(data, 6))
    return total, packed


def first_frame(browser, url, rect):
    """Seconds from the address given to the window drawn in rect (CSS pixels): light all
    over (a light part of the window where the page's own text never lies)."""
    page = browser.page(1600, 1000)
    started = time.monotonic()
    page.call("Page.navigate", {"url": url})
    def window_drawn():
        try:
            return all(min(pixel) > 180 for pixel in page.screenshot(rect).getdata())
        except RuntimeError:  # the page between two documents
            return False
    drawn = wait_for(window_drawn, 60, step=0.01)
    seconds = time.monotonic() - started
    page.close()
    return seconds if drawn else None


def changed(page, rect, before):
    return page.screenshot(rect).tobytes() != before


def key_to_screen(page, rect, press):
    """Seconds from a key to the first screenshot of rect that differs from before it."""
    before = page.screenshot(rect).tobytes()
    started = time.monotonic()
    press()
    if not wait_for(lambda: changed(page, rect, before), 5, step=0.001):
        return None
    return time.monotonic() - started


def main():
    minimal = sys.argv[1]
    drill_site, minimal_site = Site(SITE), Site(minimal)
    browser = Browser(1600, 1000)
    try:
        drill_total, drill_packed = download(SITE)
        minimal_total, minimal_packed = download(minimal)
        print(f"     download: drill {drill_total / 1e6:.1f} MB ({drill_packed / 1e6:.1f} MB gzip), "
              f"yardstick {minimal_total / 1e6:.1f} MB ({minimal_packed / 1e6:.1f} MB gzip), "
              f"ratio {drill_packed / minimal_packed:.2f}", flush=True)
        # The window's middle (the drill's radical box, empty before a run; the yardstick's label).
        middle = (298 + 272, 135 + 64, 345, 441)
        opened = {"drill": [], "yardstick": []}
        for _ in range(3):
            opened["drill"].append(first_frame(browser, drill_site.url, NAME_PLATE))
            opened["yardstick"].append(first_frame(browser, minimal_site.url, (298 + 10, 135 + 10, 40, 20)))
        if not check(all(opened["drill"]) and all(opened["yardstick"]), f"both pages draw their window ({opened})"):
            return check.finish()
        drill_open, minimal_open = statistics.median(opened["drill"]), statistics.median(opened["yardstick"])
        print(f"     page open to first frame: drill {drill_open:.2f} s, yardstick {minimal_open:.2f} s, "
              f"ratio {drill_open / minimal_open:.2f}", flush=True)

        page = browser.page(1600, 1000)
        page.open(drill_site.url)
        window = DrillPage(page)
        window.click(COMMAND1)
        wait_for(window.radical, 5)
        mark = window.rect(IMAGE1)
        drill_times = []
        for _ in range(15):
            wait_for(lambda: window.mark() is None, 3)  # the last mark gone (a second)
            letter = window.radical()
            drill_times.append(key_to_screen(page, mark, lambda: page.key(letter)))
        yard = browser.page(1600, 1000)
        yard.open(minimal_site.url)
        minimal_times = [key_to_screen(yard, middle, lambda: yard.key("a")) for _ in range(15)]
        if not check(all(drill_times) and all(minimal_times),
                     f"every key showed its picture ({drill_times.count(None)} and {minimal_times.count(None)} did not)"):
            return check.finish()
        drill_key, minimal_key = statistics.median(drill_times), statistics.median(minimal_times)
        print(f"     key to screen: drill {drill_key * 1000:.0f} ms, yardstick {minimal_key * 1000:.0f} ms, "
              f"ratio {drill_key / minimal_key:.2f}", flush=True)
        print(f"     {browser.version}, software WebGL (SwiftShader)", flush=True)
    finally:
        browser.close()
        drill_site.close()
        minimal_site.close()
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
