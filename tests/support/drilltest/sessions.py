# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The sessions a test drives the program in, each with the same verbs: windows(title)
(the ids of the windows with that caption), keys(*names), type(text), focus(window),
screenshot(window, rect) (a design rectangle of the window, at the session's scale) and
environment() (what the program needs to reach the session's display)."""

import json
import os
import subprocess
import tempfile
import time

from PIL import Image, ImageGrab

from drilltest.checks import SOON, wait_for
from drilltest.design import IMAGE3, SIZE
from drilltest.pictures import right_letter


def letter_on_screen(session, window, program):
    """The letter of the radical that the program shows in Image3, or None."""
    return right_letter(session.screenshot(window, IMAGE3), os.path.join(os.path.dirname(program), "pic"))


def root_cardinals(name):
    """A numeric property of the X root window (_NET_WORKAREA, ...), or []."""
    out = subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout
    return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else []


def window_cardinals(window, name):
    """A numeric property of an X window (_NET_FRAME_EXTENTS, ...), or []."""
    out = subprocess.run(["xprop", "-id", window, name], capture_output=True, text=True).stdout
    return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else []


def start_sway(daemons, config_lines):
    """A headless sway of the test's own with these configuration lines (its outputs, a
    bar), as an ordinary user (see the unprivileged wrapper); its processes go to daemons.
    Sets WAYLAND_DISPLAY and SWAYSOCK for what runs next. Whether it came up."""
    runtime = os.environ["XDG_RUNTIME_DIR"]
    config = os.path.join(runtime, "sway.conf")
    with open(config, "w") as f:
        f.write("".join(line + "\n" for line in config_lines))
    env = dict(os.environ, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
    env.pop("DISPLAY", None)
    log = open(os.path.join(runtime, "sway.log"), "w")
    daemons.append(subprocess.Popen(["sway", "-c", config], env=env, stdout=log, stderr=log))
    socket = wait_for(lambda: next((n for n in sorted(os.listdir(runtime)) if n.startswith("wayland-")
                                    and not n.endswith(".lock")), None), 10)
    ipc = wait_for(lambda: next((n for n in os.listdir(runtime) if n.startswith("sway-ipc.")), None), 10)
    if not socket or not ipc:
        return False
    os.environ["WAYLAND_DISPLAY"] = socket
    os.environ["SWAYSOCK"] = os.path.join(runtime, ipc)
    os.environ.pop("DISPLAY", None)
    # Headless, the seat has a keyboard only while a virtual one is connected, and a window
    # loses the keyboard focus (and its open list) whenever the last one leaves. A learner's
    # keyboard never leaves: keep one connected, idle, for the whole test.
    daemons.append(subprocess.Popen(["wtype", "-s", "3600000"]))
    return True


class X11Session:
    """Keys through XTest (xdotool), pictures from the X server. There is no window manager:
    the test gives a new box the focus, and the window its focus back, as one would."""

    name = "X11"
    # Keys a Shift press and a Caps Lock press and release add as wrong keys of their own.
    shift_is_a_key = True
    caps_lock_is_a_key = True

    def __init__(self, scale=1.0):
        self.scale = scale
        self._run = subprocess.run

    def environment(self):
        env = {"DISPLAY": os.environ["DISPLAY"], "QT_QPA_PLATFORM": "xcb"}
        if "XAUTHORITY" in os.environ:
            env["XAUTHORITY"] = os.environ["XAUTHORITY"]
        return env

    def xdotool(self, *args):
        return self._run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()

    def windows(self, title):
        result = self._run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                           text=True)
        return result.stdout.split()

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def focus_after(self, window, box_title, seconds=SOON):
        """Gives window the focus back once the box titled box_title has gone, as a window
        manager would; whether it went. Given while the box is still up (its closing key
        not yet handled), the focus goes to a window that the box still holds, Qt passes
        over it, and no second one comes: the keys reach the window all the same, but Qt
        counts it as inactive, and its controls as without the focus."""
        gone = wait_for(lambda: not self.windows(box_title), seconds)
        self.focus(window)
        return gone

    def keys(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def physical(self, rect):
        """A design rectangle in the X server's pixels."""
        return tuple(round(v * self.scale) for v in rect)

    def click(self, rect):
        """A click in the middle of a design rectangle, the window being at the origin."""
        x, y, w, h = self.physical(rect)
        self.xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")

    def shifted(self, letter):
        self.keys(f"shift+{letter}")

    def caps_locked(self, letter):
        self.keys("Caps_Lock", letter, "Caps_Lock")

    def client_area(self, window):
        geometry = self.xdotool("getwindowgeometry", window)
        size = geometry.split("Geometry: ")[1].split()[0]
        return tuple(int(v) for v in size.split("x"))

    def fixed_size(self, window):
        """Whether the window tells window managers that it has one size only."""
        hints = self._run(["xprop", "-id", window, "WM_NORMAL_HINTS"], capture_output=True, text=True).stdout
        size = f"{SIZE[0]} by {SIZE[1]}"
        return f"minimum size: {size}" in hints and f"maximum size: {size}" in hints

    def origin(self, window):
        """Where the window's client area begins on the screen."""
        geometry = self.xdotool("getwindowgeometry", window)
        position = geometry.split("Position: ")[1].split()[0]
        return tuple(int(v) for v in position.split(","))

    def screenshot(self, window, rect):
        """A design rectangle of the window (None: counted from the screen's corner)."""
        x, y = self.origin(window) if window is not None else (0, 0)
        left, top, width, height = self.physical(rect)
        return ImageGrab.grab(bbox=(x + left, y + top, x + left + width, y + top + height),
                              xdisplay=os.environ["DISPLAY"]).convert("RGB")


class WaylandSession:
    """Keys through the virtual-keyboard protocol (wtype), pictures through the compositor
    (grim), windows from sway's tree. Sway gives a new window the focus by itself."""

    name = "Wayland"
    shift_is_a_key = False  # wtype sets the modifier; no Shift key goes down
    caps_lock_is_a_key = False

    def __init__(self):
        self._run = subprocess.run

    def environment(self):
        return {"WAYLAND_DISPLAY": os.environ["WAYLAND_DISPLAY"], "QT_QPA_PLATFORM": "wayland"}

    def _tree_windows(self):
        tree = json.loads(self._run(["swaymsg", "-t", "get_tree"], check=True, capture_output=True,
                                    text=True).stdout)
        found = []

        def walk(node):
            if node.get("pid") and node.get("name") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(tree)
        return found

    def windows(self, title):
        return [str(n["id"]) for n in self._tree_windows() if n["name"] == title]

    def _node(self, window):
        return next((n for n in self._tree_windows() if str(n["id"]) == window), None)

    def focus(self, window):
        pass  # the compositor's own doing

    def focus_after(self, window, box_title, seconds=SOON):
        """Whether the box titled box_title went; the compositor gives the focus back."""
        return wait_for(lambda: not self.windows(box_title), seconds)

    def wtype(self, *args):
        # The virtual keyboard exists only once the client has connected: a moment first.
        self._run(["wtype", "-s", "500", *args], check=True)

    def keys(self, *names):
        args = []
        for name in names:
            if "+" in name:
                modifier, key = name.split("+")
                args += ["-M", modifier.lower(), "-k", key, "-m", modifier.lower(), "-s", "60"]
            else:
                args += ["-k", name, "-s", "60"]
        self.wtype(*args)

    def type(self, text):
        self.wtype("-d", "60", text)

    def shifted(self, letter):
        self.wtype("-M", "shift", "-k", letter, "-m", "shift")

    def caps_locked(self, letter):
        self.wtype("-M", "capslock", "-k", letter, "-m", "capslock")

    def client_area(self, window):
        """The size of the program's own surface (its xdg geometry)."""
        node = self._node(window)
        return (node["geometry"]["width"], node["geometry"]["height"]) if node else None

    def fixed_size(self, window):
        """Whether the program keeps its size when the compositor asks it to take another."""
        before = self._node(window)["rect"]
        self._run(["swaymsg", f"[con_id={window}]", "resize", "set", "700", "500"], capture_output=True)
        time.sleep(0.5)
        asked = self._node(window)["rect"]
        kept = self.client_area(window) == SIZE
        self._run(["swaymsg", f"[con_id={window}]", "resize", "set", str(before["width"]), str(before["height"])],
                  capture_output=True)
        return kept and asked["width"] < before["width"]

    @staticmethod
    def pictures(program):
        return os.path.join(os.path.dirname(program), "pic")

    def screenshot(self, window, rect):
        node = self._node(window)
        left = node["rect"]["x"] + node["window_rect"]["x"] + rect[0]
        top = node["rect"]["y"] + node["window_rect"]["y"] + rect[1]
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            self._run(["grim", "-g", f"{left},{top} {rect[2]}x{rect[3]}", shot.name], check=True)
            return Image.open(shot.name).convert("RGB")
