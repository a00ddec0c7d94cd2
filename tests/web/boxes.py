#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every box the program opens, in the page as the desktop program draws it: F12's box
(from the entry box, which Tab reaches from 開始), the custom-time prompt, and the summary
of the run it starts. At the design's size and at a zoom of 200 %, each box is compared
with the desktop's picture of it on a screen of the page's size, drawn in the whole faces
that the page's are cut from: its inside and its title bar, as wide and pixel for pixel
(a glyph the page's faces lack draws as an empty box, far off in its tile of 8 x 8).
"""

import sys

from browser import NotAtThisScale, served
from drilltest.checks import Checks, wait_for
from drillpage import SITE, DrillPage, desktop_boxes, viewport_is

check = Checks()
# Worst tile and mean difference, of 255, allowed between the page's box and the desktop's.
WORST_TILE = 24
MEAN = 1


def box_is(window, name, expected, what):
    """Whether the open box is the desktop's picture of the box name."""
    found = wait_for(lambda: window.box_likeness(expected[name]), 5)
    if not found:
        return check(False, f"{what}: the {name} box is on screen")
    width, inside, title = found
    return check(width == expected[name][0].size[0] and inside[1] <= WORST_TILE and inside[0] < MEAN
                 and title[1] <= WORST_TILE and title[0] < MEAN,
                 f"{what}: the {name} box as the desktop draws it ({width} pixels wide against"
                 f" {expected[name][0].size[0]}; its inside {inside[0]:.2f} of 255 off, {inside[1]:.0f} at its worst"
                 f" tile; its title {title[0]:.2f}, {title[1]:.0f})")


def boxes_at(browser, site, width, height, scale, what):
    page = browser.page(width, height, scale)
    state = page.open(site.url)
    if not check(state == "running", f"{what}: the page runs the program ({state})"):
        return
    right, viewport = viewport_is(page, width, height, scale)
    if not check(right, f"{what}: the viewport is {width} x {height} CSS pixels at {scale} device pixels each"
                        f" ({viewport})"):
        return
    window = DrillPage(page)
    expected = desktop_boxes(tuple(round(v) for v in window.canvas), scale)
    check(not window.box_open(), f"{what}: no box before one is opened")

    for _ in range(3):  # from 開始 to 離開, the list and the entry box
        page.key("Tab")
    page.key("F12")
    box_is(window, "information", expected, what)
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 5), f"{what}: Enter closes F12's box")

    if not check(window.open_prompt(), f"{what}: 自訂… and 開始 open the prompt"):
        return
    box_is(window, "prompt", expected, what)
    prompt_top = window.box_top()
    page.key("2")
    page.key("Enter")
    # The summary stands higher than the prompt.
    check(wait_for(lambda: (lambda top: top is not None and abs(top - prompt_top) > 20)(window.box_top()), 10),
          f"{what}: the two-second run ends with its summary")
    box_is(window, "summary", expected, what)
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 5), f"{what}: Enter closes the summary")
    page.close()


def main():
    with served(SITE) as (browser, site):
        print(f"     {browser.version}", flush=True)
        boxes_at(browser, site, 1600, 1000, 1, "1600 x 1000")
    try:
        with served(SITE, scale=2) as (browser, site):
            boxes_at(browser, site, 800, 500, 2, "zoom 200 % of 1600 x 1000")
    except NotAtThisScale as reason:
        print(f"     not tested: zoom 200 %: {reason}", flush=True)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
