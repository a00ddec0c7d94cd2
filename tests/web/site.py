#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The site in the browser beyond a plain run:

    site.py prompt | pictures | hidden | loading | package | unsupported ZIP

prompt: the custom-time prompt's answers, good and bad, as on the desktop (a run of that
many seconds; the default minute for a bad one). pictures: the pictures missing on the
server, their file garbled, or the radicals' broken: the placeholder shows and the run
goes on. hidden: a run whose tab is hidden for a while (another tab in front, as a
learner switches tabs; in WebKit the window minimised) still lasts its time by the
clock. loading (Chromium, whose protocol slows the network): on a slow network the page
says that it is loading, with a bar that moves, until the window comes; on a quick opening
it shows nothing before the window. package: the zip holds exactly the site.
unsupported: a browser without WebAssembly is told so in Chinese, and (Chromium) one whose
WebGL is off.
"""

import os
import shutil
import sys
import time
import zipfile

import browser as engines
from browser import Browser, Site, copy_of_site, served
from drilltest.checks import Checks, lasted, lasted_within, wait_for, when_turned_true
from drilltest.design import COMMAND1, IMAGE3, RADICALS
from drillpage import SITE, DrillPage, pack_index

check = Checks()


def start_page(browser, site, what):
    page = browser.page(1600, 1000)
    state = page.open(site.url)
    check(state == "running" and "/cangjie-drill.wasm" in site.requests, f"{what}: the page runs the program ({state})")
    return page, DrillPage(page)


def prompt(browser, site):
    # (typed, what the desktop makes of it, seconds the run lasts as the results give them;
    # None: the default minute)
    rows = [("2.5", "two and a half seconds", "2.5"), ("1.25", "rounded to 1.2 seconds", "1.2"),
            ("-5", "negative: the default minute", None), ("", "nothing typed: the default minute", None),
            ("abc", "no number: the default minute", None), (None, "cancelled with Esc: the default minute", None)]
    # The times a prompt could give instead: told apart from the one expected.
    others = [f"使用時間：{t} 秒" for t in ("1", "1.2", "1.3", "2", "2.5", "3", "5", "12", "25", "60")]
    for typed, what, seconds in rows:
        page, window = start_page(browser, site, f"{typed!r}")
        if not check(window.open_prompt(), f"{typed!r}: the prompt opens"):
            continue
        prompt_top = window.box_top()
        if typed is None:
            page.key("Escape")
        else:
            for key in typed:
                page.key({".": "Period", "-": "Minus"}.get(key, key))
            page.key("Enter")
        started = time.monotonic()
        if seconds is None:
            if check(wait_for(lambda: not window.box_open() and window.radical(), 5), f"{typed!r}: a run starts"):
                check(not wait_for(window.box_open, 4), f"{typed!r} ({what}): still running after 4 seconds")
            page.close()
            continue
        # A run this short may be over before a look at the screen sees it; its end is the
        # summary box, which stands higher than the prompt.
        span = lasted(when_turned_true(lambda: (lambda top: top is not None and abs(top - prompt_top) > 20)(
            window.box_top()), float(seconds) + 4), started)
        check(lasted_within(span, float(seconds) - 0.3, float(seconds) + 1.5),
              f"{typed!r} ({what}): the run ended {span[0]:.1f} to {span[1]:.1f} s after Enter" if span
              else f"{typed!r} ({what}): the run ends with the summary box")
        page.key("Enter")
        text = f"使用時間：{seconds} 秒"
        check(wait_for(lambda: not window.box_open(), 3) and window.label_reads("Label7", text, 5, others),
              f"{typed!r}: the results read {text}")
        page.close()


def pictures(browser):
    # (what is wrong with the pictures on the server, what the program says of a radical's)
    rows = [("missing", "no such file"), ("garbled", "no such file"), ("broken", "BMP")]
    for kind, reason in rows:
        folder = copy_of_site(SITE)
        try:
            pack = os.path.join(folder, "pictures.pack")
            if kind == "missing":  # the server has no pictures
                os.remove(pack)
            else:
                with open(pack, "r+b") as f:
                    data = bytearray(f.read())
                    if kind == "garbled":  # its list of the pictures unreadable
                        length = int.from_bytes(data[:4], "little")
                        data[4:4 + length] = b"x" * length
                    else:  # each radical's file says it is a BMP, and nothing else is right
                        for name, at, size in pack_index(data):
                            if name in RADICALS:
                                data[at:at + size] = (b"BM" + bytes(size))[:size]
                    f.seek(0)
                    f.write(data)
            site = Site(folder)
            page, window = start_page(browser, site, f"radical pictures {kind}")
            window.click(COMMAND1)
            time.sleep(1)
            shown = window.shot(IMAGE3)
            colours = len(set(shown.getdata()))
            check(window.radical() is None and colours > 1,
                  f"{kind}: the placeholder shows, no radical ({colours} colours in the picture box)")
            page.drain_events()
            said = [line for line in page.console if "cannot load the picture" in line]
            check(any(reason in line for line in said), f"{kind}: the program says why ({said[:1]})")
            page.key("Escape")
            check(window.label_reads("Label2", "錯誤 :  2"), f"{kind}: the run goes on: Esc counts two wrong keys")
            page.close()
            site.close()
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def hidden(browser, site):
    page, window = start_page(browser, site, "hidden tab")
    if not window.open_prompt():
        check(False, "the prompt opens")
        return
    page.key("8")
    page.key("Enter")
    started = time.monotonic()
    wait_for(window.radical, 5)
    # Told by the page itself: with WebDriver, the tests' own scripts run in the tab in front.
    page.evaluate("(window.visibilityLog = [], document.addEventListener('visibilitychange',"
                  " () => visibilityLog.push([document.visibilityState, performance.now()])), true)")
    page.hide()
    time.sleep(5)
    page.show()
    log = wait_for(lambda: (lambda l: len(l) >= 2 and l)(page.evaluate("window.visibilityLog")), 3) or []
    hidden_for = (log[1][1] - log[0][1]) / 1000 if len(log) >= 2 else 0
    how = "another tab in front" if getattr(page.browser, "hides_behind_tab", True) else "the window minimised"
    check([state for state, _ in log[:2]] == ["hidden", "visible"] and hidden_for >= 4.5,
          f"{how}: the drill's tab was hidden for {hidden_for:.1f} s, then shown again ({log})")
    span = lasted(when_turned_true(window.box_open, 10), started)
    check(lasted_within(span, 7.7, 9.5), f"the 8-second run ended {span[0]:.1f} to {span[1]:.1f} s after Enter"
          if span else "the 8-second run ends with the summary box")
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 3) and window.label_reads("Label7", "使用時間：8 秒")
          and window.label_reads("Label4", "正確字數： 0"), "the results: 使用時間：8 秒, 正確字數： 0")
    page.close()


# What the page shows as it opens, from its first moment: when the loading message first
# showed and when the window did (ms from the navigation; null if not yet).
OPENING_WATCH = """
window.opening = { message: null, window: null };
new MutationObserver(() => {
  const status = document.getElementById("status"), canvas = document.getElementById("screen");
  const now = performance.now();
  if (opening.message === null && status && getComputedStyle(status).display !== "none")
    opening.message = now;
  if (opening.window === null && canvas && getComputedStyle(canvas).visibility === "visible")
    opening.window = now;
}).observe(document, { subtree: true, childList: true, attributes: true });
"""


def loading(browser, site):
    page = browser.page(1600, 1000)
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": OPENING_WATCH})
    # A first visit on a network of 3 MB/s: the program (9 MB as this server sends it)
    # takes about three seconds to come.
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": 3e6,
                                                     "uploadThroughput": -1})
    page.navigate(site.url)
    # Looked at from the moment of the navigation: the blank page before it has none of these.
    showing = """(() => { const status = document.getElementById("status");
        const progress = document.getElementById("progress"), message = document.getElementById("message");
        return !!status && getComputedStyle(status).display !== "none" && !!progress && !progress.hidden
            && !!message && message.textContent; })()"""
    said = wait_for(lambda: page.evaluate(showing), 10, 0.05)
    check(said == "正在載入倉頡字母鍵位練習…", f"a slow first visit: the page says it is loading, with its bar ({said!r})")
    value = "document.getElementById('progress')?.value"
    bar = [wait_for(lambda: page.evaluate(value) or None, 5, 0.05) or 0]
    time.sleep(1)
    bar.append(page.evaluate(value))
    check(0 < bar[0] < bar[1] < 1, f"the bar moves as the program comes ({bar[0]:.2f}, then {bar[1]:.2f})")
    opening = page.evaluate("window.opening")
    check(opening["message"] is not None and opening["message"] >= 500,
          f"the message came half a second after the page opened, no sooner ({opening['message']} ms)")
    state = wait_for(lambda: page.state() not in ("", "loading") and page.state(), 60) or page.state()
    hidden = page.evaluate("getComputedStyle(document.getElementById('status')).display === 'none'")
    check(state == "running" and hidden, f"then the window takes its place ({state}; the message hidden: {hidden})")
    downloaded = marks(page).get("compiled")
    # The next visit, on the same slow network, from what the service worker keeps: by the
    # page's own marks, the program comes from the cache, the window well before the
    # download took on the first visit, and no loading message before the window (it comes
    # only after half a second, and would come on a machine so busy that the window takes
    # longer than that).
    wait_for(lambda: page.evaluate("Promise.race([navigator.serviceWorker.ready.then((r) => !!r.active),"
                                   " new Promise((done) => setTimeout(() => done(false), 1000))])"), 30)
    state = page.open(site.url)
    wait_for(lambda: "window-shown" in marks(page), 10)
    seen = marks(page)
    shown, message = seen.get("window-shown"), seen.get("loading-shown")
    check(state == "running" and "program-kept" in seen and "program-downloaded" not in seen,
          f"the next visit takes the program from what the service worker keeps ({sorted(seen)})")
    check(shown is not None and downloaded is not None and shown < downloaded / 2,
          f"the next visit is quick: the window at {shown and round(shown)} ms, where the first visit's download "
          f"took {downloaded and round(downloaded)} ms")
    check(shown is not None and (message is None or 500 <= message and shown > 500),
          f"the next visit shows no loading message before the window (the window at {shown and round(shown)} ms,"
          f" the message at {message and round(message)})")
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                     "uploadThroughput": -1})
    page.close()


def marks(page):
    """The page's own marks of its opening, in ms from the navigation, by name (drill:…)."""
    return {entry["name"].removeprefix("drill:"): entry["startTime"] for entry in page.evaluate(
        "performance.getEntriesByType('mark').filter((m) => m.name.startsWith('drill:'))"
        ".map((m) => ({ name: m.name, startTime: m.startTime }))")}


def package(archive):
    with zipfile.ZipFile(archive) as z:
        inside = sorted(name.removeprefix("./") for name in z.namelist() if not name.endswith("/"))
    site = sorted(os.path.relpath(os.path.join(folder, name), SITE)
                  for folder, _, names in os.walk(SITE) for name in names)
    check(inside == site, f"the zip holds exactly the site's {len(site)} files ({len(inside)} in the zip)")
    with zipfile.ZipFile(archive) as z:
        pack = z.read(next(name for name in z.namelist() if name.removeprefix("./") == "pictures.pack")) \
            if "pictures.pack" in inside else b""
    names = [name for name, _, size in pack_index(pack) if size > 0] if pack else []
    check("index.html" in inside and "cangjie-drill.wasm" in inside and "cangjie-drill.js" in inside
          and len(names) == 46 and {"correct", "incorrect"} <= set(names),
          f"the page, the program and its 46 pictures ({len(names)} in the pack)")


def unsupported(browser, site):
    page = browser.page(1600, 1000)
    state = page.open(site.url)
    message = page.evaluate("document.getElementById('message').textContent")
    check(state == "unsupported" and "WebAssembly" in message and "瀏覽器" in message,
          f"without WebAssembly the page says so: {message}")
    check("/cangjie-drill.wasm" not in site.requests, "and downloads nothing of the program")


def no_webgl(site):
    """In a browser whose WebGL is off (Chromium's --disable-webgl: its canvases give no
    WebGL context), the page says so when the program asks for its context, and shows no
    window."""
    browser = Browser(1600, 1000, args=["--disable-webgl"])
    try:
        page = browser.page(1600, 1000)
        check(not page.evaluate("!!document.createElement('canvas').getContext('webgl')"), "WebGL is off")
        state = page.open(site.url)
        message = page.evaluate("document.getElementById('message').textContent")
        check(state == "unsupported" and "WebGL" in message and "瀏覽器" in message,
              f"without WebGL the page says so: {message}")
        time.sleep(2)  # the program asks again at every frame it would draw
        shown = page.evaluate("getComputedStyle(document.getElementById('screen')).visibility")
        message = page.evaluate("document.getElementById('message').textContent")
        check(page.state() == "unsupported" and shown == "hidden" and "WebGL" in message,
              f"and it stays so, with no window shown ({page.state()}, the canvas {shown})")
    finally:
        browser.close()


def main():
    mode = sys.argv[1]
    if mode == "package":
        package(sys.argv[2])
        return check.finish()
    with served(SITE, webassembly=mode != "unsupported") as (browser, site):
        if mode == "prompt":
            prompt(browser, site)
        elif mode == "pictures":
            pictures(browser)
        elif mode == "hidden":
            hidden(browser, site)
        elif mode == "loading":
            loading(browser, site)
        elif mode == "unsupported":
            unsupported(browser, site)
            if engines.ENGINE == "chromium":
                no_webgl(site)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
