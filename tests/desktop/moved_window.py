#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window stays where the learner puts it, and fits its screen when that changes.

Runs under run-with-xvfb (with -noreset), with-monitors, with-icewm and dbus-run-session:

    moved_window.py PROGRAM moves|changes

moves    two monitors of 1920 x 1080 side by side. The window, dragged by its title bar as
         a learner drags it, stays where it was put: partly past the bottom of the screen,
         across the two monitors, wholly on the right one. The right monitor made anew at
         1280 x 720 under it: the window is fitted to it, inside it. Dragged back onto the
         left one, it is at the design's size; dragged across with its centre still on the
         left one, it stays. A run goes on while the window is dragged onto the smaller
         monitor and fitted there: the countdown counts, the first keys after it are judged.
changes  one monitor of 1920 x 1080, the window at the design's size in the middle of it.
         The desktop's work area made smaller (as a panel added makes it), and the display
         scale set to 150 % through XSETTINGS (as GNOME's and Plasma's settings daemons set
         it): each time the window is fitted again, inside the new work area; set back, it is
         at the design's size again.

Each mode first proves that its setting took: the monitors as the X server and the program
see them, the window manager running, the window where it was put, the work area and the
scale that the desktop announces.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

from drilltest.atspi import count, extents, main_window, nodes, role_of, seconds_left
from drilltest.checks import SOON, Checks, stays, wait_for
from drilltest.design import SIZE, TITLE
from drilltest.pictures import right_letter
from drilltest.sessions import X11Session, root_cardinals, window_cardinals

PROGRAM, MODE = sys.argv[1], sys.argv[2]
check = Checks()
x11 = X11Session()


def monitors():
    """The X server's monitors: {name: (x, y, width, height)}."""
    found = {}
    for line in subprocess.run(["xrandr", "--listmonitors"], capture_output=True, text=True).stdout.splitlines()[1:]:
        parts = line.split()
        size, place = parts[2].split("+", 1)
        width, height = (int(v.split("/")[0]) for v in size.split("x"))
        x, y = (int(v) for v in place.split("+"))
        found[parts[1].lstrip("+*")] = (x, y, width, height)
    return found


def set_monitor(name, rect, log, pause=0):
    """A monitor made anew with another size, as a new resolution does on a real one (Xvfb
    has one mode only, so the monitor is taken away and, pause seconds later, added again);
    whether the program was told of it as a new screen. Where the program reads the monitors
    only once both steps are through, Qt 6.4 updates its own record of the screen and never
    tells the program (QXcbScreen::setMonitor sets the geometry of a monitor without an
    output in place, with no change sent on): that is no change a learner's monitor makes."""
    x, y, width, height = rect
    # Qt 6.4 logs "adding QXcbScreen(...", Qt 6.8 "adding screen:  QXcbScreen(...".
    added = re.compile(r"adding (screen: +)?QXcbScreen\(")
    told = f'name="{name}", geometry={width}x{height}+{x}+{y}'
    with open(log) as f:
        before = len(f.read())
    subprocess.run(["xrandr", "--delmonitor", name], check=True, capture_output=True)
    time.sleep(pause)
    subprocess.run(["xrandr", "--setmonitor", name, f"{width}/{width * 254 // 960}x{height}/{height * 254 // 960}"
                    f"+{x}+{y}", "none"], check=True, capture_output=True)

    def new_lines():
        with open(log) as f:
            return f.read()[before:]
    return (wait_for(lambda: told in new_lines(), SOON)
            and any(added.search(line) and told in line for line in new_lines().splitlines()))


def client(window):
    """The client area's rectangle on the screen (x, y, width, height), in pixels."""
    geometry = x11.xdotool("getwindowgeometry", window)
    x, y = (int(v) for v in geometry.split("Position: ")[1].split()[0].split(","))
    width, height = (int(v) for v in geometry.split("Geometry: ")[1].split()[0].split("x"))
    return x, y, width, height


def framed(window):
    """The window with its title bar and borders (x, y, width, height)."""
    x, y, width, height = client(window)
    left, right, top, bottom = (window_cardinals(window, "_NET_FRAME_EXTENTS") + [0, 0, 0, 0])[:4]
    return x - left, y - top, width + left + right, height + top + bottom


def inside(rect, area):
    x, y, width, height = rect
    return area[0] <= x and area[1] <= y and x + width <= area[0] + area[2] and y + height <= area[1] + area[3]


def drag(window, corner):
    """Drags the window by its title bar, in steps as a hand does, so that its client area's
    corner comes to corner. The window manager moves it; the program is not asked."""
    x, y, _, _ = client(window)
    top = (window_cardinals(window, "_NET_FRAME_EXTENTS") + [0, 0, 0, 0])[2]
    grab_x, grab_y = x + 300, y - max(top // 2, 1)
    dx, dy = corner[0] - x, corner[1] - y
    steps = ["mousemove", str(grab_x), str(grab_y), "mousedown", "1", "sleep", "0.2"]
    for i in range(1, 9):
        steps += ["mousemove", str(grab_x + dx * i // 8), str(grab_y + dy * i // 8), "sleep", "0.05"]
    x11.xdotool(*steps, "sleep", "0.2", "mouseup", "1")


def check_stays(window, corner, what, size=None):
    """Whether the window came to corner and is still there, unmoved, two seconds later."""
    came, moved = stays(lambda: client(window)[:2], corner)
    if not check(came is not None, f"{what}: the window came to {corner} ({client(window)[:2]})"):
        return False
    ok = check(moved is None, f"{what}: it stays there for two seconds" + (f" (moved to {moved})" if moved else ""))
    if size:
        ok = check(client(window)[2:] == size, f"{what}: its size is {size} ({client(window)[2:]})") and ok
    return ok


def factor(window, scale=1.0):
    return client(window)[2] / scale / SIZE[0]


def screens_seen(log, expected):
    """Whether the program's log of its screens (qt.qpa.screen) names each monitor."""
    def seen():
        with open(log) as f:
            text = f.read()
        return all(f'name="{name}", geometry={w}x{h}+{x}+{y}' in text for name, (x, y, w, h) in expected.items())
    return wait_for(seen, 10)


def start(log, extra=None):
    import pyatspi
    pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_LOGGING_RULES="qt.qpa.screen=true", **(extra or {}))
    return subprocess.Popen([PROGRAM], env=env, cwd="/", stderr=log)


def window_manager():
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
    return "window id" in out


def radical_letter():
    """The letter of the radical that Image3 shows, read from its place on the screen."""
    window = main_window()
    image3 = next((n for n in nodes(window) if role_of(n) == "image" and n.name == "倉頡字形"), None)
    if image3 is None:
        return None
    return right_letter(x11.screenshot(None, extents(image3)), os.path.join(os.path.dirname(PROGRAM), "pic"))


def moves(window, log):
    both = {"left": (0, 0, 1920, 1080), "right": (1920, 0, 1920, 1080)}
    check(monitors() == both, f"the X server has two monitors of 1920 x 1080 side by side ({monitors()})")
    check(screens_seen(log, both), "the program sees both monitors as its screens")
    area = root_cardinals("_NET_WORKAREA")[:4]

    drag(window, (300, 700))
    check(not inside(framed(window), area), f"partly past the bottom edge: outside the work area {area}")
    check_stays(window, (300, 700), "dragged partly past the bottom edge", SIZE)
    drag(window, (1500, 100))
    check_stays(window, (1500, 100), "dragged across the two monitors", SIZE)
    drag(window, (2100, 150))
    check_stays(window, (2100, 150), "dragged wholly onto the right monitor", SIZE)

    # The monitor under the window made smaller: the window is fitted to it, inside it.
    small = {"left": both["left"], "right": (1920, 0, 1280, 720)}
    pauses = (0, 0.5, 2, 5)
    for pause in pauses:
        told = set_monitor("right", small["right"], log, pause)
        if told or pause == pauses[-1]:
            break
        # The window manager has by now moved the window to fit the monitor, and may move it
        # onto the other one when the monitor is taken away: all set back as it was, once
        # more, with a longer pause between the monitor's two steps.
        print(f"     the program's Qt took the monitor's change as no change (pause {pause} s): again", flush=True)
        set_monitor("right", both["right"], log, pause)
        drag(window, (2100, 150))
        check_stays(window, (2100, 150), "dragged onto the right monitor again", SIZE)
    check(monitors() == small, f"the right monitor is now 1280 x 720 ({monitors()})")
    check(told, "the program is told of it as a new screen")
    fitted = wait_for(lambda: client(window)[2] < SIZE[0] and inside(framed(window), small["right"]), 10)
    check(fitted, f"the window is fitted to it by {factor(window):.3f}, inside it ({framed(window)})")
    drag(window, (200, 150))
    check(wait_for(lambda: client(window)[2:] == SIZE, SOON),
          f"dragged back onto the left monitor, it is at the design's size ({client(window)[2:]})")
    check_stays(window, (200, 150), "and stays there")
    drag(window, (1200, 100))
    check_stays(window, (1200, 100), "dragged across, its centre still on the left monitor", SIZE)

    # A run while the window goes to the smaller monitor and is fitted there.
    drag(window, (300, 150))
    check_stays(window, (300, 150), "back on the left monitor")
    x11.focus(window)
    x11.keys("space")  # on 開始, which has the focus from the start
    check(wait_for(lambda: 0 < seconds_left() < 60, SOON), f"Space on 開始 starts a run ({seconds_left()} s left)")
    drag(window, (2000, 50))
    # Fitted while the drag goes on, where the window manager keeps the window under the
    # pointer: it may stay partly past the monitor's edge, as the learner left it.
    fitted = wait_for(lambda: client(window)[2] < SIZE[0] and monitors()["right"][0] < client(window)[0], 10)
    check(fitted, f"during the run, dragged onto the smaller monitor: fitted by {factor(window):.3f}")
    letter = wait_for(radical_letter, SOON)
    if check(letter is not None, f"the radical on screen is one of ours ({letter})"):
        x11.keys(letter, "x")
        check(wait_for(lambda: count("正確 :") == 1 and count("錯誤 :") == 1, SOON),
              f"the first keys after the move are judged: {letter.upper()} right, X wrong")
    before = seconds_left()
    check(wait_for(lambda: 0 < seconds_left() < before - 0.5, SOON),
          f"the countdown goes on ({before} s, then {seconds_left()} s)")


def xsettings_dpi():
    """The Xft/DPI that the XSETTINGS manager announces, in dots per inch, or None."""
    from Xlib import display
    d = display.Display()
    owner = d.get_selection_owner(d.intern_atom("_XSETTINGS_S0"))
    if not owner:
        return None
    prop = owner.get_full_property(d.intern_atom("_XSETTINGS_SETTINGS"), 0)
    data = bytes(prop.value) if prop else b""
    at = data.find(b"Xft/DPI")
    if at < 0:
        return None
    # After the name (padded to 4 bytes): the serial, then the integer in 1024ths.
    value_at = at + ((len("Xft/DPI") + 3) // 4) * 4 + 4
    return int.from_bytes(data[value_at:value_at + 4], "little") / 1024


def changes(window, log, settings):
    one = {"left": (0, 0, 1920, 1080)}
    check(monitors() == one, f"the X server has one monitor of 1920 x 1080 ({monitors()})")
    check(screens_seen(log, one), "the program sees it")
    check(xsettings_dpi() == 96, f"the desktop's XSETTINGS announce 96 dpi ({xsettings_dpi()})")
    area = root_cardinals("_NET_WORKAREA")[:4]
    drag(window, (400, 250))
    check_stays(window, (400, 250), "the window in the middle of the monitor", SIZE)

    # A panel of 380 pixels at the top: the work area is what the desktop announces.
    smaller = [area[0], 380, area[2], area[3] - 380]
    subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                    ", ".join(map(str, smaller))], check=True)
    check(root_cardinals("_NET_WORKAREA")[:4] == smaller, f"the work area is now {smaller}")
    fitted = wait_for(lambda: client(window)[2] < SIZE[0] and inside(framed(window), smaller), 10)
    check(fitted, f"the window is fitted to it by {factor(window):.3f}, inside it ({framed(window)})")
    subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                    ", ".join(map(str, area))], check=True)
    check(wait_for(lambda: client(window)[2:] == SIZE, 10),
          f"the work area as before: the design's size again ({client(window)[2:]})")

    # The display scale set to 150 %: 1920 x 1080 pixels are 1280 x 720 then.
    settings(144)
    check(wait_for(lambda: xsettings_dpi() == 144, SOON), f"the desktop's XSETTINGS announce 144 dpi ({xsettings_dpi()})")
    fitted = wait_for(lambda: 0.8 < factor(window, 1.5) < 1 and inside(framed(window), area), 10)
    check(fitted, f"at 150 % the window is fitted by {factor(window, 1.5):.3f}, inside the work area "
                  f"({framed(window)} in {area})")
    settings(96)
    check(wait_for(lambda: client(window)[2:] == SIZE, 10),
          f"back at 100 %: the design's size again ({client(window)[2:]})")


def main():
    with tempfile.TemporaryDirectory() as folder:
        log_path = os.path.join(folder, "program.log")
        daemons = []
        settings = None
        if MODE == "changes":
            config = os.path.join(folder, "xsettingsd.conf")

            def settings(dpi):
                with open(config, "w") as f:
                    f.write(f"Xft/DPI {dpi * 1024}\n")
                if daemons:
                    daemons[0].send_signal(1)  # SIGHUP: read the settings again
                else:
                    daemons.append(subprocess.Popen(["xsettingsd", "-c", config], stderr=subprocess.DEVNULL))

            settings(96)
            wait_for(lambda: xsettings_dpi() == 96, SOON)
        check(window_manager(), "a window manager runs (IceWM)")
        with open(log_path, "w") as log:
            program = start(log)
            try:
                found = wait_for(lambda: x11.windows(TITLE), 20)
                if check(bool(found), "the window opens"):
                    window = found[0]
                    check(wait_for(lambda: window_cardinals(window, "_NET_FRAME_EXTENTS")[2:3] != [0]
                                   and window_cardinals(window, "_NET_FRAME_EXTENTS"), 5),
                          f"IceWM framed it ({window_cardinals(window, '_NET_FRAME_EXTENTS')})")
                    (moves if MODE == "moves" else changes)(window, log_path, *([settings] if settings else []))
            finally:
                if program.poll() is None:
                    program.kill()
                program.wait()
                for daemon in daemons:
                    daemon.kill()
        with open(log_path) as f:
            written = f.read()
        check("cannot" not in written, "no picture was missing")
        if check.failures:
            print(f"     the program wrote:\n{written[-3000:]}", flush=True)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
