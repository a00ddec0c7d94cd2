#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill on a keyboard whose letter keys type Greek or Russian letters.

Runs under run-with-xvfb (with -noreset, so the X server keeps the keymap between its
clients) and dbus-run-session:

    layouts.py PROGRAM greek|russian

The layout is put on the letter keys with xmodmap, key by key, and the test first proves
that it took: the X server maps the key at A's place to α (or ф), and that key types α
into the program's own prompt. Keys go in as raw keycodes through XTest, as a keyboard
sends them. Then the key at the place of the radical's letter must count as right, and
the key at X's place (χ, ч) as wrong.
"""

import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

from drilltest.atspi import combo_text, editable_text, has_state, label_starting
from drilltest.checks import SOON, Checks, wait_for
from drilltest.design import COMBO1, COMMAND1, COMMAND2, TITLE
from drilltest.processes import ending, run_program, start_program
from drilltest.sessions import X11Session, letter_on_screen

import pyatspi

PROGRAM = sys.argv[1]
LAYOUT = sys.argv[2]

# XKB keycodes of the letter keys, by their letters on the US layout.
US_PLACES = dict(zip("qwertyuiopasdfghjklzxcvbnm",
                     [24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                      52, 53, 54, 55, 56, 57, 58]))

# What each letter key types, as the Debian layouts "gr" and "ru" have it (lower, upper).
LAYOUTS = {
    "greek": {
        "q": ("semicolon", "colon"), "w": ("Greek_finalsmallsigma", "Greek_SIGMA"), "e": ("Greek_epsilon", None),
        "r": ("Greek_rho", None), "t": ("Greek_tau", None), "y": ("Greek_upsilon", None),
        "u": ("Greek_theta", None), "i": ("Greek_iota", None), "o": ("Greek_omicron", None),
        "p": ("Greek_pi", None), "a": ("Greek_alpha", None), "s": ("Greek_sigma", None),
        "d": ("Greek_delta", None), "f": ("Greek_phi", None), "g": ("Greek_gamma", None),
        "h": ("Greek_eta", None), "j": ("Greek_xi", None), "k": ("Greek_kappa", None),
        "l": ("Greek_lamda", None), "z": ("Greek_zeta", None), "x": ("Greek_chi", None),
        "c": ("Greek_psi", None), "v": ("Greek_omega", None), "b": ("Greek_beta", None),
        "n": ("Greek_nu", None), "m": ("Greek_mu", None),
    },
    "russian": {
        "q": ("Cyrillic_shorti", None), "w": ("Cyrillic_tse", None), "e": ("Cyrillic_u", None),
        "r": ("Cyrillic_ka", None), "t": ("Cyrillic_ie", None), "y": ("Cyrillic_en", None),
        "u": ("Cyrillic_ghe", None), "i": ("Cyrillic_sha", None), "o": ("Cyrillic_shcha", None),
        "p": ("Cyrillic_ze", None), "a": ("Cyrillic_ef", None), "s": ("Cyrillic_yeru", None),
        "d": ("Cyrillic_ve", None), "f": ("Cyrillic_a", None), "g": ("Cyrillic_pe", None),
        "h": ("Cyrillic_er", None), "j": ("Cyrillic_o", None), "k": ("Cyrillic_el", None),
        "l": ("Cyrillic_de", None), "z": ("Cyrillic_ya", None), "x": ("Cyrillic_che", None),
        "c": ("Cyrillic_es", None), "v": ("Cyrillic_em", None), "b": ("Cyrillic_i", None),
        "n": ("Cyrillic_te", None), "m": ("Cyrillic_softsign", None),
    },
}
TYPED_AT_A = {"greek": "α", "russian": "ф"}

check = Checks()
x = display.Display()
XK.load_keysym_group("greek")
XK.load_keysym_group("cyrillic")


def upper(keysym):
    # The capital of a Greek or Cyrillic keysym is spelled in capitals (Greek_alpha, Greek_ALPHA;
    # Cyrillic_ef, Cyrillic_EF).
    prefix, _, name = keysym.partition("_")
    return f"{prefix}_{name.upper()}" if name else keysym


def put_layout(layout):
    lines = []
    for letter, (lower, capital) in LAYOUTS[layout].items():
        lines.append(f"keycode {US_PLACES[letter]} = {lower} {capital or upper(lower)}")
    subprocess.run(["xmodmap", "-"], input="\n".join(lines) + "\n", text=True, check=True)


def key(keycode, shift=False):
    shift_code = x.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
    if shift:
        xtest.fake_input(x, X.KeyPress, shift_code)
    xtest.fake_input(x, X.KeyPress, keycode)
    xtest.fake_input(x, X.KeyRelease, keycode)
    if shift:
        xtest.fake_input(x, X.KeyRelease, shift_code)
    x.sync()
    time.sleep(0.05)


x11 = X11Session()
windows_named = x11.windows
click = x11.click


def shown_letter():
    return letter_on_screen(x11, None, PROGRAM)


def main():
    put_layout(LAYOUT)
    at_a = display.Display().keycode_to_keysym(US_PLACES["a"], 0)  # a new client sees the new map
    check(at_a == XK.string_to_keysym(LAYOUTS[LAYOUT]["a"][0]),
          f"the X server maps the key at A's place to {LAYOUTS[LAYOUT]['a'][0]}")

    run_program(start_program(PROGRAM, x11), run)
    return check.finish()


def run(program):
    window = wait_for(lambda: windows_named(TITLE), 20)
    if not check(bool(window), "the window opens"):
        return
    x11.focus(window[0])
    click(COMBO1)
    wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON)
    x11.keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…", SOON), "自訂… chosen")
    click(COMMAND1)
    prompt = wait_for(lambda: windows_named("請輸入時間"), 10)
    if not check(bool(prompt), "the prompt opens"):
        return
    x11.focus(prompt[0])
    key(US_PLACES["a"])
    typed = wait_for(lambda: editable_text(), SOON)
    check(typed == TYPED_AT_A[LAYOUT], f"the layout took: the key at A's place types {typed!r} in the prompt")
    x11.keys("BackSpace")
    x11.type("30")
    x11.keys("Return")
    check(x11.focus_after(window[0], "請輸入時間"), "Enter closes the prompt")
    check(wait_for(lambda: has_state("text", pyatspi.STATE_FOCUSED), SOON), "the run's keys go to Text1")

    wrong = 0
    letter = wait_for(shown_letter, SOON)
    # The key at Q's place types ";" on the Greek layout, a sign and no letter: skip Q there.
    while LAYOUT == "greek" and letter == "q":
        key(9)  # Esc
        wrong += 2
        time.sleep(0.2)
        letter = wait_for(shown_letter, SOON)
    if not check(letter is not None, f"the radical on screen is one of ours ({letter})"):
        return
    key(US_PLACES[letter])
    check(wait_for(lambda: label_starting("正確") == "正確 :  1", SOON),
          f"the key at {letter.upper()}'s place counts as {letter.upper()}: right ({label_starting('正確')})")
    key(US_PLACES["x"])
    check(wait_for(lambda: label_starting("錯誤") == f"錯誤 :  {wrong + 1}", SOON),
          f"the key at X's place is a wrong key ({label_starting('錯誤')})")
    letter = wait_for(shown_letter, SOON)
    while LAYOUT == "greek" and letter == "q":
        key(9)
        time.sleep(0.2)
        letter = wait_for(shown_letter, SOON)
    if check(letter is not None, f"the next radical on screen is one of ours ({letter})"):
        key(US_PLACES[letter], shift=True)  # Shift is a wrong key of its own, the letter a right one
        check(wait_for(lambda: label_starting("正確") == "正確 :  2", SOON),
              f"with Shift, the key at {letter.upper()}'s place is right again ({label_starting('正確')})")

    click(COMMAND2)
    how = ending(program)
    check(how == "status 0", f"離開 ends the program ({how})")


if __name__ == "__main__":
    sys.exit(main())
