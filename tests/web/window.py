#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window in the page: at the design's size where the page has room, fitted where it
has not (a 1280 x 800 laptop screen, Chromium's bars taking 111 pixels of it), and at the
browser's zoom of 150 %; each time as the desktop program draws it, with the same faces
and pictures.

Likeness: the mean difference of the page's window from the desktop's picture, in 255ths
(below 3), and the share of its pixels more than a quarter off (below 2 %). Text edges
differ a little (the two draw glyphs with their own rasteriser settings); a control out of
place, a missing face or picture is far beyond either.
"""

import sys

from browser import NotAtThisScale, served
from drilltest.checks import Checks, wait_for
from drilltest.design import COMMAND1, IMAGE3, SIZE, TITLE, scaled
from drillpage import SITE, DrillPage, desktop_picture, likeness, page_factor, viewport_is

check = Checks()


def proves_the_program(page, site, state):
    """The page runs our WebAssembly program, from our server, with no plug-in."""
    return (state == "running" and "/cangjie-drill.wasm" in site.requests
            and page.evaluate("typeof WebAssembly === 'object' && typeof createQtAppInstance === 'function'")
            and page.evaluate("document.querySelectorAll('embed, object').length === 0"))


def window_at(browser, site, width, height, scale, what):
    page = browser.page(width, height, scale)
    state = page.open(site.url)
    if not check(proves_the_program(page, site, state), f"{what}: the page runs the WebAssembly program ({state})"):
        return None
    right, viewport = viewport_is(page, width, height, scale)
    check(right, f"{what}: the viewport is {width} x {height} CSS pixels at {scale} device pixels each ({viewport})")
    width, height = viewport[:2]
    window = DrillPage(page)
    factor = page_factor(width, height)
    expected = (scaled((0, 0) + SIZE, factor)[2] + 2, scaled((0, 0) + SIZE, factor)[3] + 2)
    check(abs(window.canvas[0] - expected[0]) <= 1 and abs(window.canvas[1] - expected[1]) <= 1,
          f"{what}: the window is {window.canvas[0]:.0f} x {window.canvas[1]:.0f}, the design's size times {factor}")
    left, top = window.origin
    check(abs(left - (width - window.canvas[0]) / 2) <= 1 and abs(top - (height - window.canvas[1]) / 2) <= 1,
          f"{what}: in the middle of the page ({left:.0f}, {top:.0f})")
    scrolls = page.evaluate("[document.documentElement.scrollWidth > innerWidth,"
                            " document.documentElement.scrollHeight > innerHeight]")
    check(scrolls == [False, False], f"{what}: no scroll bars")
    # Settled: the first frames may still be drawing.
    wait_for(lambda: likeness(window.window(), desktop_picture(factor))[0] < 3, 5)
    mean, far = likeness(window.window(), desktop_picture(factor))
    check(mean < (3 if scale == 1 else 5) and far < (0.02 if scale == 1 else 0.04),
          f"{what}: as the desktop draws it at {factor} (mean difference {mean:.2f} of 255, {far:.2%} of the pixels"
          " more than a quarter off)")
    return page, window


def main():
    with served(SITE) as (browser, site):
        print(f"     {browser.version}", flush=True)
        shown = window_at(browser, site, 1600, 1000, 1, "1600 x 1000")
        if shown:
            page, window = shown
            check(page.evaluate("document.title") == TITLE, "the page bears the program's title")
            check(page.evaluate("document.documentElement.lang") == "zh-Hant", "the page speaks Traditional Chinese")
            check(page.evaluate("[...document.querySelectorAll('link[rel=icon]')].map("
                                "l => new URL(l.href).pathname.split('/').pop())")
                  == ["icon-32.png", "icon-256.png"], "the page's icons are the program's")
            check(window.factor == 1, "the design's size where the page has room")
        shown = window_at(browser, site, 1280, 689, 1, "1280 x 689 (a 1280 x 800 screen)")
        if shown:
            page, window = shown
            check(window.factor < 1, f"fitted, by {window.factor}")
            # Each control where the design puts it, times the factor: 開始 starts a run.
            window.click(COMMAND1)
            check(wait_for(window.radical, 5), f"開始 at its fitted place starts a run ({window.rect(COMMAND1)})")
            check(window.shot(IMAGE3).size == scaled(IMAGE3, window.factor)[2:], "the radical at its fitted size")
    # A display scale or zoom: fewer CSS pixels, each of 1.5 or 2 device pixels (Chromium
    # per page, Firefox and WebKit from their start).
    for width, height, scale in ((1066, 666, 1.5), (800, 500, 2)):
        what = f"zoom {scale:.0%} of 1600 x 1000"
        try:
            with served(SITE, scale=scale) as (browser, site):
                window_at(browser, site, width, height, scale, what)
        except NotAtThisScale as reason:
            print(f"     not tested: {what}: {reason}", flush=True)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
