#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill on a phone and a tablet, by touch alone, in Chromium with its device
emulation: touch events on, five touch points, a mobile viewport at 2 device pixels per
CSS pixel and the device's user agent. Each device first proves that its setting took
effect.

    touch.py layouts   each device upright and turned: the window and the letter keys whole
                       on the screen, apart, the window as the desktop draws it, the keys at
                       least a phone keyboard's size
    touch.py phone     a whole run by touch on a phone (Android): the list, the prompt with
                       the digits typed as the phone's keyboard types them, right and wrong
                       letters and Esc tapped, the phone turned during the run, the summary,
                       the results, 離開
    touch.py tablet    on a tablet (iPad): the prompt by touch and its keyboard; then a
                       keyboard: the keys on the screen step aside and the window grows, its
                       keys are judged; a touch brings the keys back
    touch.py firefox   in Firefox ESR, by WebDriver's touch actions: the keys come with the
                       first touch, a run started and answered by taps, a key puts them away

WebKitGTK is not driven by touch here: its WebDriver hands pointer actions of type "touch"
to the page as a mouse (pointerType "mouse", no touch events), and its MiniBrowser has no
touch emulation.
"""

import sys
import time

from browser import Browser, served
from drilltest.checks import Checks, note, wait_for
from drilltest.design import COMBO1, COMMAND1, COMMAND2, scaled
from PIL import Image

from drillpage import SITE, DrillPage, desktop_picture, likeness

check = Checks()

PHONE = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
         "Mobile Safari/537.36", "Linux armv8l")
TABLET = ("Mozilla/5.0 (iPad; CPU OS 17_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 "
          "Mobile/15E148 Safari/604.1", "MacIntel")
# (name, width, height, user agent)
DEVICES = [("phone upright", 390, 844, PHONE), ("phone turned", 844, 390, PHONE),
           ("tablet upright", 820, 1180, TABLET), ("tablet turned", 1180, 820, TABLET)]
# Where the boxes' controls lie, from the right end and the bottom of the box's inside, in
# CSS pixels (the boxes are drawn in the same faces whatever the window's size; their width
# follows the screen's): the prompt's field (None: in the middle) and its 確定, the
# summary's 確定.
PROMPT_FIELD = (None, 68)
PROMPT_OK = (140, 30)
SUMMARY_OK = (54, 30)
# The window's title, 倉頡字母 鍵位練習 on its plate: the same before, during and after a run.
TITLE_PLATE = (616, 16, 385, 105)
# A phone keyboard's key, at the least (about 30 x 40 CSS pixels on a phone 390 wide).
LEAST_KEY = (30, 40)


class TouchDevice:
    """A tab of Chromium emulating a touch device; taps go in as touch events."""

    def __init__(self, browser, width, height, agent):
        self.page = browser.page()
        self.turn(width, height)
        self.page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.page.call("Emulation.setUserAgentOverride", {"userAgent": agent[0], "platform": agent[1]})
        self.agent = agent

    def turn(self, width, height):
        self.page.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True,
            "screenWidth": width, "screenHeight": height,
            "screenOrientation": {"type": "portraitPrimary" if height > width else "landscapePrimary",
                                  "angle": 0 if height > width else 90}})
        self.size = (width, height)

    def proven(self):
        """Whether the page sees the device as set: (all of it, what it sees)."""
        seen = self.page.evaluate(
            "[innerWidth, innerHeight, devicePixelRatio, navigator.maxTouchPoints, 'ontouchstart' in window,"
            " matchMedia('(pointer: coarse)').matches, navigator.userAgent, navigator.platform]")
        wanted = [self.size[0], self.size[1], 2, 5, True, True, self.agent[0], self.agent[1]]
        return seen == wanted, seen[:6] + [seen[7]]

    def tap(self, x, y):
        self.page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_rect(self, rect):
        x, y, w, h = rect
        self.tap(x + w / 2, y + h / 2)

    def key_rect(self, code):
        r = self.page.evaluate(f"document.querySelector('#keys [data-code={code}]').getBoundingClientRect().toJSON()")
        return r["x"], r["y"], r["width"], r["height"]

    def tap_key(self, code):
        self.tap_rect(self.key_rect(code))

    def keys_shown(self):
        return self.page.evaluate("!document.getElementById('keys').hidden")


class TouchWindow(DrillPage):
    """The window, its labels read wherever within a pixel the page draws their text: at 2
    device pixels per CSS pixel the page's faces may set a line of text a pixel off the
    desktop's (their heights are rounded each their own way)."""

    search = 1


def located(device):
    """The window in the page, once the program has laid it out at the page's factor (its
    title, which no run changes, drawn as the desktop draws it there), its corner where
    that title matches best: at 2 device pixels per CSS pixel the program may set it a
    pixel off the canvas's."""
    window = TouchWindow(device.page)
    expected = desktop_picture(window.factor, scale=window.scale)
    x, y, w, h = scaled(TITLE_PLATE, window.factor)
    title = expected.crop((x, y, x + w, y + h))

    def offsets():
        shown = device.page.screenshot()
        shown = shown.resize(device.size, Image.BOX) if shown.size != device.size else shown
        left, top = (round(v) for v in window.origin)
        return min((likeness(shown.crop((left + x + dx, top + y + dy, left + x + dx + w, top + y + dy + h)), title)[0],
                    dx, dy) for dx in range(-2, 3) for dy in range(-2, 3))

    best = wait_for(lambda: offsets()[0] < 6 and offsets(), 10) or offsets()
    window.origin = (window.origin[0] + best[1], window.origin[1] + best[2])
    return window


def letter_code(letter):
    return "Key" + letter.upper()


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(rect, width, height):
    return rect[0] >= 0 and rect[1] >= 0 and rect[0] + rect[2] <= width and rect[1] + rect[3] <= height


def layout_holds(device, what, at_start=True):
    """The window and the keys whole on the screen and apart, the window as the desktop draws
    it (at_start: before a run), every key large enough to tap: whether all held."""
    width, height = device.size
    window = DrillPage(device.page)
    canvas = window.origin + window.canvas
    keys = device.page.evaluate("(() => { const r = document.getElementById('keys').getBoundingClientRect();"
                                " return [r.x, r.y, r.width, r.height]; })()")
    sizes = device.page.evaluate("[...document.querySelectorAll('#keys div')].map((k) =>"
                                 " [k.textContent, k.getBoundingClientRect().width, k.getBoundingClientRect().height])")
    held = check(device.keys_shown() and len(sizes) == 27, f"{what}: the letter keys are shown ({len(sizes)} keys)")
    held &= check(inside(canvas, width, height) and inside(keys, width, height),
                  f"{what}: the window {tuple(round(v) for v in canvas)} and the keys {tuple(round(v) for v in keys)}"
                  f" lie wholly on the screen ({width} x {height})")
    held &= check(not overlap(canvas, keys), f"{what}: neither lies over the other")
    smallest = min(sizes, key=lambda s: s[1] * s[2])
    held &= check(all(w >= LEAST_KEY[0] and h >= LEAST_KEY[1] for _, w, h in sizes),
                  f"{what}: every key at least {LEAST_KEY[0]} x {LEAST_KEY[1]} (the smallest, {smallest[0]},"
                  f" {smallest[1]:.0f} x {smallest[2]:.0f})")
    labels = sorted(label for label, _, _ in sizes)
    held &= check(labels == sorted(list("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + ["Esc"]),
                  f"{what}: the 26 letters and Esc, nothing else on them")
    if at_start:
        window = located(device)
        expected = desktop_picture(window.factor, scale=window.scale)
        wait_for(lambda: likeness(window.window(), expected)[0] < 3, 5)
        mean, far = likeness(window.window(), expected)
        held &= check(mean < 5 and far < 0.04, f"{what}: the window as the desktop draws it at {window.factor}"
                                               f" (mean difference {mean:.2f}, {far:.2%} far off)")
    shot = device.page.screenshot()
    shot.save(f"touch-{what.replace(' ', '-')}.png")
    # The keys drawn on the screen: each key's middle in the keys' own colour, nothing over it.
    drawn = shot.load()
    scale = shot.size[0] / width
    unseen = [label for label in ("Q", "P", "A", "L", "Z", "M", "Esc")
              if not key_drawn(drawn, device.key_rect("Escape" if label == "Esc" else letter_code(label)), scale)]
    held &= check(not unseen, f"{what}: the keys are drawn on the screen ({unseen or 'all of those looked at'})")
    return held


def key_drawn(drawn, rect, scale):
    """Whether the key's face is drawn at its rectangle: its own blue-grey at a corner inside."""
    x, y, w, h = rect
    r, g, b = drawn[int((x + 6) * scale), int((y + 6) * scale)][:3]
    return abs(r - 0x2b) < 24 and abs(g - 0x33) < 24 and abs(b - 0x50) < 24


def opened(browser, site, device_setting):
    name, width, height, agent = device_setting
    device = TouchDevice(browser, width, height, agent)
    state = device.page.open(site.url)
    right, seen = device.proven()
    check(right, f"{name}: the page sees a touch screen of {width} x {height} at 2 device pixels each"
                 f" ({seen})")
    if not check(state == "running", f"{name}: the page runs the program ({state})"):
        return None
    return device


def layouts(browser, site):
    for setting in DEVICES:
        device = opened(browser, site, setting)
        if device:
            layout_holds(device, setting[0])
            device.page.close()


def choose_custom_time(device, window, what):
    """The list tapped open, 自訂… tapped, 開始 tapped: whether the prompt opened."""
    closed = light_rows(window)
    device.tap_rect(window.rect(COMBO1))
    # The list opens over the window, its items a fingertip tall: 自訂… is the last of 7.
    if not check(wait_for(lambda: list_open(window, closed), 5), f"{what}: a tap on the list opens it"):
        return False
    top, bottom = list_open(window, closed)
    check(bottom - top >= 7 * 30, f"{what}: its items are a fingertip tall ({(bottom - top) / 7:.0f} CSS pixels)")
    device.tap(window.rect(COMBO1)[0] + 30, window.origin[1] + top + (bottom - top) * 6.5 / 7)
    check(wait_for(lambda: not list_open(window, closed), 5), f"{what}: a tap on 自訂… closes it")
    device.tap_rect(window.rect(COMMAND1))
    return check(wait_for(window.box_open, 5), f"{what}: a tap on 開始 opens the prompt")


def light_rows(window):
    """The rows of the canvas that are light a little right of the list's left end."""
    shot = window.screen()
    pixels = shot.load()
    x = window.rect(COMBO1)[0] - window.origin[0] + 10
    return {y for y in range(shot.size[1]) if sum(pixels[x, y]) > 3 * 225}


def list_open(window, closed):
    """(top, bottom) of the open list in the canvas, CSS pixels, or None: the rows that are
    light now and were not with the list closed."""
    opened = sorted(light_rows(window) - closed)
    return (opened[0], opened[-1]) if len(opened) >= 100 else None


def answer_prompt(device, window, digits, what, typed):
    """The prompt's field tapped (the device's own keyboard comes up for it), the digits
    typed as that keyboard types them (typed(digit)), 確定 tapped: whether a run began."""
    box = box_rect(window)
    if not check(box is not None, f"{what}: the prompt is on screen ({box})"):
        return False
    tap_in_box(device, box, PROMPT_FIELD)
    check(wait_for(lambda: device.page.evaluate("document.activeElement.tagName") == "INPUT", 5),
          f"{what}: a tap on the field gives the focus to a text field of the page, which brings up the device's"
          " own keyboard")
    for digit in digits:
        typed(digit)
    tap_in_box(device, box, PROMPT_OK)
    return check(wait_for(lambda: not window.box_open() and window.radical(), 5),
                 f"{what}: {digits} typed and 確定 tapped: the prompt closes and a run starts")


def box_rect(window):
    """(left, top, width, height) of the open box's inside with its title bar, in the page's
    CSS pixels, or None."""
    shown = window.screen()
    bar = window.box_bar(shown)
    if bar is None:
        return None
    left, top, width = bar
    pixels = shown.load()
    bottom = top + 24
    while bottom < shown.size[1] and sum(pixels[left + 3, bottom]) > 3 * 200:
        bottom += 1
    return window.origin[0] + left, window.origin[1] + top, width, bottom - top


def tap_in_box(device, box, place):
    left, top, width, height = box
    from_right, from_bottom = place
    device.tap(left + (width / 2 if from_right is None else width - from_right), top + height - from_bottom)


def android_typed(device):
    # Android's keyboards hand a field each character as text (an input event, no key).
    return lambda digit: device.page.call("Input.insertText", {"text": digit})


def ipad_typed(device):
    # The iPad's keyboard hands a field each character as a key.
    def typed(digit):
        for kind in ("keyDown", "keyUp"):
            device.page.call("Input.dispatchKeyEvent", {"type": kind, "key": digit, "code": "Digit" + digit,
                                                        "windowsVirtualKeyCode": ord(digit), **(
                                                            {"text": digit} if kind == "keyDown" else {})})
    return typed


def started_by_touch(browser, site, setting, what, typed, texts):
    """The device opened, a forty-second run started by touch alone (the list, 自訂…, 開始,
    the prompt typed into with typed(device)): (device, window), or (None, None)."""
    device = opened(browser, site, setting)
    if not device:
        return None, None
    window = located(device)
    window.prepare(texts)
    if not choose_custom_time(device, window, what) or not answer_prompt(device, window, "40", what, typed(device)):
        return None, None
    return device, window


def phone(browser, site):
    what = "phone"
    device, window = started_by_touch(browser, site, DEVICES[0], what, android_typed,
                                      [("Label1", "正確 :  0"), ("Label2", "錯誤 :  0"), ("Label4", "正確字數： 2"),
                                       ("Label5", "錯誤字數： 3")])
    if not device:
        return
    started = time.monotonic()
    letter = wait_for(window.radical, 3)
    device.tap_key(letter_code(letter))
    check(wait_for(lambda: window.mark() == "答對", 3), f"{what}: {letter.upper()} tapped on the screen is right: 答對")
    check(window.counts(1, 0), f"{what}: 正確 :  1, 錯誤 :  0 (a tap counts once)")
    window.marks_gone()
    letter = wait_for(window.radical, 3)
    wrong = "x" if letter != "x" else "z"
    device.tap_key(letter_code(wrong))
    check(wait_for(lambda: window.mark() == "答錯", 3), f"{what}: {wrong.upper()} tapped on {letter.upper()}: 答錯")
    check(window.counts(1, 1), f"{what}: 錯誤 :  1")
    device.tap_key("Escape")
    check(window.counts(1, 3), f"{what}: Esc tapped skips at the price of two wrong keys")

    # Turned during the run: laid out again, the run goes on.
    device.turn(844, 390)
    right, seen = device.proven()
    check(right, f"{what} turned: the page sees {seen[:2]}")
    wait_for(lambda: DrillPage(device.page).canvas[0] > window.canvas[0] + 50, 5)
    turned = located(device)
    turned.prepare([("Label1", "正確 :  2"), ("Label4", "正確字數： 2"), ("Label5", "錯誤字數： 3")])
    layout_holds(device, "phone turned mid-run", at_start=False)
    letter = wait_for(turned.radical, 3)
    check(letter is not None, f"{what} turned: the run goes on, a radical on screen ({letter})")
    device.tap_key(letter_code(letter))
    check(turned.counts(2, 3), f"{what} turned: {(letter or '?').upper()} tapped is right: 正確 :  2")

    # The summary, its 確定 tapped; the results; 離開 tapped.
    summary = wait_for(turned.box_open, 40 - (time.monotonic() - started) + 20)
    if check(summary, f"{what}: the run ends with the summary"):
        tap_in_box(device, box_rect(turned), SUMMARY_OK)
        check(wait_for(lambda: not turned.box_open(), 5), f"{what}: a tap on 確定 closes it")
        check(turned.label_reads("Label4", "正確字數： 2") and turned.label_reads("Label5", "錯誤字數： 3"),
              f"{what}: the results: 正確字數： 2, 錯誤字數： 3")
    device.tap_rect(turned.rect(COMMAND2))
    check(wait_for(lambda: device.page.state() == "ended", 5),
          f"{what}: a tap on 離開 ends the program ({device.page.state()})")
    device.page.close()


def tablet(browser, site):
    what = "tablet"
    device, window = started_by_touch(browser, site, DEVICES[3], what, ipad_typed,
                                      [("Label1", "正確 :  0"), ("Label1", "正確 :  1"), ("Label2", "錯誤 :  0")])
    if not device:
        return
    letter = wait_for(window.radical, 3)
    device.tap_key(letter_code(letter))
    check(window.counts(1, 0), f"{what}: {letter.upper()} tapped is right: 正確 :  1")

    # A keyboard: its first key puts the keys on the screen away, and the window takes the
    # room.
    before = window.canvas
    letter = wait_for(window.radical, 5)
    if not check(letter is not None, f"{what}: the next radical is on screen"):
        return
    device.page.key(letter)
    check(wait_for(lambda: not device.keys_shown(), 5), f"{what}: with a key of a keyboard pressed, the keys on the"
                                                        " screen step aside")
    check(wait_for(lambda: DrillPage(device.page).canvas[1] > before[1] + 20, 5),
          f"{what}: and the window takes the room ({before[0]:.0f} x {before[1]:.0f} -> "
          f"{DrillPage(device.page).canvas[0]:.0f} x {DrillPage(device.page).canvas[1]:.0f})")
    # Its keys judged, in the window as laid out again (told by the answer marks: at the
    # design's size the page's text is drawn a little differently from the desktop's at 2
    # device pixels per CSS pixel).
    larger = located(device)
    larger.marks_gone()
    letter = wait_for(larger.radical, 3)
    device.page.key(letter)
    check(wait_for(lambda: larger.mark() == "答對", 3), f"{what}: the keyboard's {(letter or '?').upper()} is right:"
                                                        " 答對")
    larger.marks_gone()
    letter = wait_for(larger.radical, 3)
    wrong = "x" if letter != "x" else "z"
    device.page.key(wrong)
    check(wait_for(lambda: larger.mark() == "答錯", 3), f"{what}: the keyboard's {wrong.upper()} on"
                                                        f" {(letter or '?').upper()} is wrong: 答錯")
    # A touch brings the keys back.
    device.tap(5, 5)
    check(wait_for(device.keys_shown, 5), f"{what}: a touch brings the keys on the screen back")
    layout_holds(device, "tablet with its keys back", at_start=False)
    device.page.close()


# Where the page's focus is: the canvas (the window's), Qt's own text field (with the
# keyboard it asks a device for: "field:decimal"), or another element; and every element
# that takes it from now on, named alike, so that a field that had it only for a moment is
# seen too.
_FOCUS_NAME = """((a) => a === document.getElementById("screen") ? "canvas"
  : a instanceof HTMLInputElement ? "field:" + (a.inputMode || "text") : a ? a.tagName.toLowerCase() : "none")"""
FOCUS = f"{_FOCUS_NAME}(document.activeElement)"
FOCUS_LOG = f"""window.focusLog = []; addEventListener("focusin", (e) => focusLog.push({_FOCUS_NAME}(e.target)),
  true); 1"""


class FocusSequence:
    """A run on a touch device, step by step, each step followed by where the focus is and
    whether the keys on the screen are shown. Only the prompt's field may take the focus
    into a text field, and only while the prompt is open."""

    def __init__(self, device, what, typed):
        self.device, self.what, self.typed = device, what, typed
        self.window = located(device)
        self.window.prepare([("Label1", "正確 :  0")])
        device.page.evaluate(FOCUS_LOG)

    def holds(self, step, focus, shown):
        page = self.device.page
        settled = wait_for(lambda: page.evaluate(FOCUS) == focus and self.device.keys_shown() == shown, 5)
        taken = page.evaluate("focusLog.splice(0)")
        fields = [name for name in taken if name.startswith("field")]
        check(settled and (focus.startswith("field") or not fields),
              f"{self.what}, {step}: the focus on {focus} (it is on {page.evaluate(FOCUS)}; taken by {taken}),"
              f" the keys on the screen {'shown' if shown else 'away'} ({self.device.keys_shown()})")

    def relocated(self):
        self.window = located(self.device)
        return self.window

    def prompt(self, seconds):
        """自訂… and 開始 by touch, the prompt's field tapped and typed into, 確定 tapped."""
        device, window, what = self.device, self.window, self.what
        if not choose_custom_time(device, window, what):
            return False
        self.holds("the prompt open", "canvas", True)
        box = box_rect(window)
        tap_in_box(device, box, PROMPT_FIELD)
        self.holds("the prompt's field tapped", "field:decimal", True)
        for digit in seconds:
            self.typed(device)(digit)
        device.page.evaluate("focusLog.splice(0)")  # while the prompt is open, its field may have it
        tap_in_box(device, box, PROMPT_OK)
        started = check(wait_for(lambda: not window.box_open() and window.radical(), 5),
                        f"{what}: {seconds} typed and 確定 tapped: a run starts")
        self.holds("the prompt closed by touch", "canvas", True)
        return started

    def tap(self, which):
        window = self.window
        window.marks_gone()
        letter = wait_for(window.radical, 3) or "a"
        key = {"right": letter_code(letter), "wrong": letter_code("x" if letter != "x" else "z"),
               "Esc": "Escape"}[which]
        self.device.tap_key(key)
        self.holds(f"{which} tapped", "canvas", True)

    def key(self, which):
        """A letter or Esc on a keyboard: the keys on the screen step aside."""
        window = self.window
        window.marks_gone()
        letter = wait_for(window.radical, 3) or "a"
        self.device.page.key({"right": letter, "wrong": "x" if letter != "x" else "z", "Esc": "Escape"}[which])
        self.holds(f"the keyboard's {which}", "canvas", False)
        self.relocated()

    def f12_box(self, shown):
        page, window = self.device.page, self.window
        page.key("F12")
        check(wait_for(window.box_open, 5), f"{self.what}: F12 opens its box")
        self.holds("F12's box open", "canvas", shown)
        page.key("Enter")
        check(wait_for(lambda: not window.box_open(), 5), f"{self.what}: Enter closes it")
        self.holds("F12's box closed", "canvas", shown)

    def touch(self):
        self.device.tap(5, 5)
        self.holds("a touch beside the window", "canvas", True)
        self.relocated()

    def summary(self, seconds, shown):
        window = self.relocated()
        if not check(wait_for(window.box_open, seconds + 20), f"{self.what}: the run ends with the summary"):
            return
        self.holds("the summary open", "canvas", shown)
        if not shown:
            # The window alone is laid out with no room for a box below it (a keyboard is
            # in use): a touch brings the keys back, and the screen grows for the box.
            self.touch()
            window = self.window
        box = box_rect(window)
        tap_in_box(self.device, box, SUMMARY_OK)
        if not check(wait_for(lambda: not window.box_open(), 5), f"{self.what}: a tap on its 確定 closes it"):
            note(f"the box at {box}, the window at {window.origin}, {window.canvas}")
            self.device.page.screenshot().save(f"touch-focus-summary-{self.what.split(',')[0].replace(' ', '-')}.png")
        self.holds("the summary closed by touch", "canvas", True)


# Sequences of steps on each kind of device, upright and turned: taps then keys, keys then
# taps, the prompt by touch, F12's box, the summary answered by touch.
SEQUENCES = [
    ("phone upright, taps then keys", 0, android_typed,
     ["tap right", "tap wrong", "tap Esc", "key right hides", "key Esc hides", "summary hidden"]),
    ("phone turned, keys then taps", 1, android_typed,
     ["key wrong hides", "touch", "tap right", "F12 shown", "tap Esc", "key right hides", "summary hidden"]),
    ("tablet upright, taps and keys", 2, ipad_typed,
     ["tap right", "key wrong hides", "F12 hidden", "touch", "tap Esc", "summary shown"]),
    ("tablet turned, keys then taps", 3, ipad_typed, ["key right hides", "touch", "tap wrong", "summary shown"]),
]
FOCUS_RUN = "25"  # seconds: long enough for every step before the summary


def focus(browser, site):
    for what, device_index, typed, steps in SEQUENCES:
        device = opened(browser, site, DEVICES[device_index])
        if not device:
            continue
        sequence = FocusSequence(device, what, typed)
        sequence.holds("at the start", "canvas", True)
        if not sequence.prompt(FOCUS_RUN):
            device.page.close()
            continue
        for step in steps:
            verb, which = step.split()[0], step.split()[1] if " " in step else ""
            if verb == "tap":
                sequence.tap(which)
            elif verb == "key":
                sequence.key(which)
            elif verb == "touch":
                sequence.touch()
            elif verb == "F12":
                sequence.f12_box(which == "shown")
            elif verb == "summary":
                sequence.summary(int(FOCUS_RUN), which == "shown")
        device.page.close()


class WebDriverTouch:
    """Firefox, where WebDriver's pointer actions of type "touch" arrive as touches (its
    window has no touch screen of its own: the keys come with the first touch)."""

    def __init__(self, browser, width, height):
        self.page = browser.page(width, height)
        self.size = (width, height)

    def tap(self, x, y):
        self.page.command("WebDriver:PerformActions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.page.command("WebDriver:ReleaseActions")

    tap_rect = TouchDevice.tap_rect
    key_rect = TouchDevice.key_rect
    tap_key = TouchDevice.tap_key
    keys_shown = TouchDevice.keys_shown


def firefox(browser, site):
    device = WebDriverTouch(browser, 1180, 820)
    what = "Firefox"
    if not check(device.page.open(site.url) == "running", f"{what}: the page runs the program"):
        return
    device.page.evaluate("window.pointers = []; addEventListener('pointerdown', (e) => pointers.push(e.pointerType),"
                         " true); 1")
    check(not device.keys_shown(), f"{what}: no keys on the screen of a window without a touch screen")
    device.tap(5, 5)
    kinds = device.page.evaluate("window.pointers")
    check(kinds == ["touch"], f"{what}: WebDriver's touch reaches the page as a touch ({kinds})")
    check(wait_for(device.keys_shown, 5), f"{what}: and brings the keys on the screen")
    window = located(device)  # laid out again beside them
    window.prepare([("Label1", "正確 :  0"), ("Label2", "錯誤 :  0")])
    device.page.evaluate("window.touched = []; document.getElementById('screen').addEventListener('touchend',"
                         " (e) => touched.push(e.changedTouches.length), true); 1")
    device.tap_rect(window.rect(COMMAND1))
    letter = wait_for(window.radical, 5)
    if not check(letter is not None, f"{what}: a tap on 開始 starts a run ({letter})"):
        note(f"touches that ended on the canvas: {device.page.evaluate('window.touched')}, at {window.rect(COMMAND1)}")
        device.page.screenshot().save("touch-firefox.png")
        return
    device.tap_key(letter_code(letter))
    check(wait_for(lambda: window.mark() == "答對", 3), f"{what}: {letter.upper()} tapped is right: 答對")
    check(window.counts(1, 0), f"{what}: 正確 :  1, 錯誤 :  0")
    device.tap_key("Escape")
    check(window.counts(1, 2), f"{what}: Esc tapped: two wrong keys")
    focused = device.page.evaluate(FOCUS)
    check(focused == "canvas", f"{what}: after the taps the focus is on the window, in no text field ({focused})")
    device.page.key("x")
    check(wait_for(lambda: not device.keys_shown(), 5), f"{what}: a key of the keyboard puts the keys away")
    device.page.close()


def main():
    mode = sys.argv[1]
    with served(SITE) as (browser, site):
        if mode == "firefox":
            firefox(browser, site)
            return check.finish()
        note("touch emulation is Chromium's (the DevTools protocol's Emulation and Input domains)")
        if not check(isinstance(browser, Browser), f"the browser is Chromium ({browser.version})"):
            return check.finish()
        {"layouts": layouts, "phone": phone, "tablet": tablet, "focus": focus}[mode](browser, site)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
