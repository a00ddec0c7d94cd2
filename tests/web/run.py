#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs in the page, by keys, as on the desktop: right and wrong keys, Shift and Caps
Lock, Esc, a key of a Russian layout at a letter's place, text from an input method,
F12's box, the custom-time prompt, the summary and the results, 離開; then a run with the
keyboard alone. Keys go in through the browser's own input (DevTools' Input domain in
Chromium, WebDriver's actions in Firefox and WebKit), with their place (KeyboardEvent.code)
as a keyboard gives it.
"""

import sys
import time

from browser import ENGINE, served
from drilltest.checks import Checks, lasted, lasted_within, wait_for, when_turned_true
from drilltest.design import COMMAND2
from drillpage import SITE, DrillPage, rivals

check = Checks()
# WebDriver (Firefox, WebKit) types the keys of a US keyboard only, and has no Caps Lock
# and no input method: those keys come from the page's own script there.
BY_SCRIPT = "" if ENGINE == "chromium" else " (sent by script: WebDriver has no such keys)"

# What the letter keys type on the Russian layout (Debian's "ru").
RUSSIAN = dict(zip("qwertyuiopasdfghjklzxcvbnm", "йцукенгшщзфывапролдячсмить"))


def watch_defaults(page):
    """From now on the page records, for each key, whether the browser was kept from its
    own action (read by prevented())."""
    page.evaluate("window.seenKeys = []; window.addEventListener('keydown',"
                  " (e) => window.seenKeys.push([e.key, e.defaultPrevented]))")


def prevented(page, key):
    return page.evaluate(f"window.seenKeys.filter(([k]) => k === {key!r}).every(([, p]) => p)"
                         f" && window.seenKeys.some(([k]) => k === {key!r})")


def custom_time(page, window, seconds):
    """自訂… chosen with the mouse, 開始, and the prompt answered: when the run started (at
    Enter), or None."""
    if not check(window.open_prompt(), "自訂… then 開始 opens the prompt"):
        return None
    for digit in seconds:
        page.key(digit)
    page.key("Enter")
    started = time.monotonic()
    if not check(wait_for(lambda: not window.box_open() and window.radical(), 5),
                 f"{seconds} seconds typed: the prompt closes and a run starts"):
        return None
    return started


def run_by_keys(browser, site):
    page = browser.page(1600, 1000)
    state = page.open(site.url)
    if not check(state == "running" and "/cangjie-drill.wasm" in site.requests,
                 f"the page runs the WebAssembly program ({state})"):
        return
    window = DrillPage(page)
    window.prepare([("Label1", "正確 :  0"), ("Label2", "錯誤 :  0")]
                   + [("Label4", "正確字數："), ("Label5", "錯誤字數："), ("Label4", "正確字數： 6"),
                      ("Label5", "錯誤字數： 7"), ("Label6", "平均速度：0.1 字每秒"), ("Label7", "使用時間：60 秒")])
    watch_defaults(page)
    # A minute: on a loaded machine the checks between the keys take many seconds.
    started = custom_time(page, window, "60")
    if started is None:
        return
    check(page.evaluate("document.activeElement === document.getElementById('screen')"),
          "the keys go to the program's canvas")
    check(page.evaluate("document.querySelectorAll('input, textarea, [contenteditable]').length") == 0,
          "the page has no text field an input method could compose in")

    letter = wait_for(window.radical, 3)
    page.key(letter)
    check(wait_for(lambda: window.mark() == "答對", 3), f"{letter.upper()} is right: 答對")
    check(window.counts(1, 0), "正確 :  1, 錯誤 :  0")

    window.marks_gone()
    letter = wait_for(window.radical, 3)
    wrong = "x" if letter != "x" else "z"
    page.key(wrong)
    check(wait_for(lambda: window.mark() == "答錯", 3), f"{wrong.upper()} on {letter.upper()} is wrong: 答錯")
    check(window.counts(1, 1), "錯誤 :  1")

    page.modifier_down("Shift")
    page.key(letter, shift=True)
    page.modifier_up("Shift")
    check(window.counts(2, 2), f"Shift and {letter.upper()}: Shift a wrong key, the letter right")

    letter = wait_for(window.radical, 3)
    page.key("CapsLock")
    page.key(letter.upper())
    page.key("CapsLock")
    check(window.counts(3, 4), "Caps Lock, {0}, Caps Lock: two wrong keys, the letter right{1}".format(
        letter.upper(), BY_SCRIPT.replace("keys", "Caps Lock") if BY_SCRIPT else ""))

    page.key("Escape")
    check(window.counts(3, 6), "Esc skips at the price of two wrong keys")
    check(prevented(page, "Escape"), "Esc does not reach the browser")
    check(wait_for(window.radical, 3) is not None, "and another radical is on screen")

    letter = wait_for(window.radical, 3)
    page.typed(RUSSIAN[letter], "Key" + letter.upper(), RUSSIAN[letter])
    check(window.counts(4, 6), f"{RUSSIAN[letter]} of a Russian layout at {letter.upper()}'s place is right{BY_SCRIPT}")

    page.insert_text("日月")
    time.sleep(0.5)
    check(window.counts(4, 6), f"text an input method commits is no key of the drill{BY_SCRIPT}")
    check(page.evaluate("document.getElementById('screen').isContentEditable") is False,
          "the canvas is not editable: no input method composes in it")
    # A key the system's input method took anyway comes as "Process", with its place.
    letter = wait_for(window.radical, 3)
    page.typed("Process", "Key" + letter.upper(), "", virtual_key=229)
    check(window.counts(5, 6),
          f"a key an input method took at {letter.upper()}'s place is {letter.upper()}{BY_SCRIPT}")

    page.key("F12")
    check(wait_for(window.box_open, 3), "F12 opens its box")
    check(prevented(page, "F12"), "F12 does not reach the browser (no developer tools)")
    time.sleep(0.3)  # a learner's pace: the box has the keys once it is drawn and active
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 3), "Enter closes it")
    letter = wait_for(window.radical, 3)
    page.key(letter)
    check(window.counts(6, 7), "F12 counted wrong; the first key after the box is judged (the keys came back)")

    left = 60 - (time.monotonic() - started)
    span = lasted(when_turned_true(window.box_open, left + 5), started)
    if not check(span is not None, "the run ends with the summary box"):
        return
    check(lasted_within(span, 59, 62), f"the run lasted its 60 seconds ({span[0]:.1f} to {span[1]:.1f} s)")
    time.sleep(0.5)  # the results frame stays as it was while the box is open
    check(window.label_reads("Label4", "正確字數：") and window.label_reads("Label5", "錯誤字數："),
          "the results frame waits until the box is closed")
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 3), "Enter closes the summary")
    results = {"Label4": "正確字數： 6", "Label5": "錯誤字數： 7", "Label6": "平均速度：0.1 字每秒",
               "Label7": "使用時間：60 秒"}
    misread = {name: window.reading(name, [text] + rivals(text))[0] for name, text in results.items()
               if not window.label_reads(name, text)}
    check(not misread, "the results: " + ", ".join(results.values()) + (f" (read {misread})" if misread else ""))

    # The boxes open without an event loop of their own: Qt says so when one tries.
    page.drain_events()
    nested = [line for line in page.console if "exec() is not supported" in line]
    check(not nested, "no box or prompt asked for an event loop of its own" + (f" ({nested[0]})" if nested else ""))

    window.click(COMMAND2)
    check(wait_for(lambda: page.state() == "ended", 5), "離開 ends the program")
    message = page.evaluate("document.getElementById('message').textContent")
    check("結束" in message and not page.evaluate("document.getElementById('again').hidden"),
          f"the page says so, with a way to start again ({message})")
    page.close()


def keyboard_alone(browser, site):
    page = browser.page(1600, 1000)
    if not check(page.open(site.url) == "running", "a second page runs the program"):
        return
    window = DrillPage(page)
    window.prepare([("Label1", "正確 :  1"), ("Label2", "錯誤 :  0"), ("Label4", "正確字數： 1")])
    page.key("Tab")
    page.key("Tab")
    page.key("ArrowDown", modifiers=1)  # Alt+Down opens the list
    time.sleep(0.3)
    page.key("End")
    page.key("Enter")
    time.sleep(0.1)  # a learner's pace: the list hands the keys back to the window first
    page.key("Tab", shift=True)
    page.key("Tab", shift=True)
    page.key(" ")
    tab_by_script = " (Shift+Tab sent by script: WebKitWebDriver has no such key)" if ENGINE == "webkit" else ""
    if not check(wait_for(window.box_open, 5),
                 f"Tab, Tab, Alt+Down, End, Enter, Shift+Tab twice, Space: the prompt{tab_by_script}"):
        return
    # Ten seconds: on a loaded machine reading the radical off the screen can take seconds.
    page.key("1")
    page.key("0")
    page.key("Enter")
    letter = wait_for(window.radical, 5)
    if not check(letter is not None, "10 and Enter: a run starts"):
        return
    page.key(letter)
    check(window.counts(1, 0), f"{letter.upper()} is right")
    check(wait_for(window.box_open, 15), "the run ends with the summary box")
    time.sleep(0.3)
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 3) and window.label_reads("Label4", "正確字數： 1"),
          "Enter closes it: 正確字數： 1")
    page.key("Tab")
    page.key("Tab")
    page.key(" ")
    check(wait_for(lambda: page.state() == "ended", 5), "Tab, Tab, Space on 離開 ends the program")
    page.close()


def main():
    with served(SITE) as (browser, site):
        run_by_keys(browser, site)
        keyboard_alone(browser, site)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
