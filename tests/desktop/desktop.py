# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the desktop tests share: checks that report instead of raising, waiting on a
state, reading the program over AT-SPI as a screen reader does, and telling which
radical picture is on screen (the black box's only way to know the right key)."""

import os
import time

import pyatspi
from PIL import Image

from design import *  # noqa: F401,F403 (the scripts take these from here)
from design import IMAGE3, SOON, right_letter, wait_for

def start_program(program, overrides=None):
    """The built program, started from / as the menu starts it, on the accessibility bus
    (which is up before it starts). overrides: environment variables to set or change."""
    import subprocess
    listen_before_start()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    env.update(overrides or {})
    return subprocess.Popen([program], env=env, cwd="/", stderr=subprocess.PIPE, text=True)


def drive(program, body):
    """Runs the test's body on the started program, then makes sure that the program has
    gone; what it wrote to standard error comes back, and is shown when the program had
    to be killed or failed."""
    try:
        body(program)
    finally:
        if program.poll() is None:
            print("     the program still runs: killed", flush=True)
            print(where_it_waits(program.pid), flush=True)
            program.kill()
    written = program.communicate()[1]
    if program.returncode != 0 and written:
        print(f"     the program wrote:\n{written[-4000:]}", flush=True)
    return written


def where_it_waits(pid):
    """What a program that should have ended is doing: each thread's state and kernel wait,
    and its stacks where gdb is installed."""
    import glob
    import shutil
    import subprocess
    lines = []
    for task in sorted(glob.glob(f"/proc/{pid}/task/*")):
        try:
            with open(f"{task}/comm") as comm, open(f"{task}/wchan") as wchan, open(f"{task}/stat") as stat:
                lines.append(f"     thread {comm.read().strip()}: {stat.read().split()[2]} in {wchan.read() or '-'}")
        except OSError:
            pass
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 30"],
                                capture_output=True, text=True, timeout=120).stdout
        lines += ["     " + line for line in stacks.splitlines() if line.startswith(("#", "Thread"))]
    return "\n".join(lines)


def ending(program, seconds=15):
    """How the program ends once asked to: "status 0", another status, or "still running".
    A loaded machine may take seconds to close its connections."""
    if not wait_for(lambda: program.poll() is not None, seconds):
        return f"still running after {seconds} s"
    return f"status {program.returncode}"


def stays(position, corner, seconds=2.0, slack=4):
    """Where a window came after a move to corner, and where it moved to afterwards: position()
    gives its corner now. It must come within slack pixels each way (the window system's own
    adjustment) soon, and then move no more than two pixels for seconds. (where
    it came or None, where it moved to or None)."""
    came = wait_for(lambda: abs(position()[0] - corner[0]) <= slack and abs(position()[1] - corner[1]) <= slack
                    and position(), SOON)
    if not came:
        return None, None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        now = position()
        if abs(now[0] - came[0]) > 2 or abs(now[1] - came[1]) > 2:
            return came, now
        time.sleep(0.1)
    return came, None


def figure(value, digits=2):
    return "none" if value is None else f"{value:.{digits}f}"


def application(name="cangjie-drill"):
    """The program on the accessibility bus: the entry with a window, where a desktop lists
    the program more than once."""
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        found = [app for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                 if app is not None and app.name == name]
        return next((app for app in found if app.childCount > 0), found[0] if found else None)
    except Exception:  # the bus is still starting, or the program has just left it
        return None


def looked_at(nothing):
    """For a look at the program over AT-SPI: a control that goes while it is looked at (a box
    that closes) answers with an error from the bus; the look then finds nothing, as the
    callers wait for a state and look again."""
    import functools

    def wrap(look):
        @functools.wraps(look)
        def safe(*args, **kwargs):
            try:
                return look(*args, **kwargs)
            except Exception:
                return list(nothing) if isinstance(nothing, list) else nothing
        return safe
    return wrap


def nodes(root):
    found = []

    def walk(node):
        if node is None:
            return
        found.append(node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i))

    try:
        walk(root)
    except Exception:  # the tree changed under us; the caller waits and asks again
        pass
    return found


@looked_at([])
def texts(role, app_name="cangjie-drill"):
    app = application(app_name)
    return [n.name for n in nodes(app) if n.getRoleName() == role] if app else []


@looked_at(None)
def main_window():
    app = application()
    return next((n for n in nodes(app) if n.getRoleName() == "filler" and n.name == TITLE), None) if app else None


@looked_at(None)
def first(role, root=None):
    """The first accessible of this role in the main window (not in a box), or None."""
    window = root or main_window()
    return next((n for n in nodes(window) if n.getRoleName() == role), None) if window else None


@looked_at(False)
def has_state(role, state):
    node = first(role)
    return node is not None and node.getState().contains(state)


@looked_at(False)
def focused(role, name=None):
    """Whether the main window's control of this role (and name) has the keyboard focus,
    as AT-SPI tells it. Qt tells it on X11; on Wayland it does not."""
    window = main_window()
    for node in nodes(window) if window else []:
        if node.getRoleName() == role and (name is None or node.name == name):
            return node.getState().contains(pyatspi.STATE_FOCUSED)
    return False


# The events that the logs below keep. Qt sends an event only of a kind that someone
# listens for: it asks which at its start, and hears of a later listener in its own time,
# which on a loaded machine came after the event (a wrong key's 答錯 shown and gone, never
# sent). So the tests listen before the program starts, and a log only joins in.
LOGGED_EVENTS = ("object:state-changed:showing", "object:state-changed:focused")
_live_logs = {}


def listen_before_start():
    """Brings up the accessibility bus and listens there for the logged events; call it
    before the program starts."""
    pyatspi.Registry.getDesktop(0)
    for event in LOGGED_EVENTS:
        if event not in _live_logs:
            _live_logs[event] = []
            pyatspi.Registry.registerEventListener(
                lambda seen, kind=event: [log._on_event(seen) for log in _live_logs[kind]], event)


class EventLog:
    """What AT-SPI reports of one kind of event from now on, kept as it comes (read() takes
    in what is waiting): a control that had a state only for a moment is in it too."""

    def __init__(self, event, pick):
        from gi.repository import GLib
        assert event in _live_logs, "listen_before_start() comes before the program starts"
        self._context = GLib.MainContext.default()
        self._seen = []
        self._pick = pick
        self.read()  # what came before this log is not its own
        _live_logs[event].append(self)

    def _on_event(self, event):
        if event.detail1:
            try:
                self._seen.append(self._pick(event.source))
            except Exception:  # the control is gone already
                self._seen.append(None)

    def read(self):
        while self._context.pending():
            self._context.iteration(False)
        return list(self._seen)

    def clear(self):
        self.read()
        self._seen.clear()


class FocusLog(EventLog):
    """The controls that gain the keyboard focus, in order: (role, name)."""

    def __init__(self):
        super().__init__("object:state-changed:focused", lambda source: (source.getRoleName(), source.name))

    def read(self):
        return [seen or (None, None) for seen in super().read()]


class ShownLog(EventLog):
    """The pictures that the program has shown: a feedback picture shows for under a
    second, and on a loaded machine a test may look only after it has gone again."""

    def __init__(self):
        super().__init__("object:state-changed:showing", lambda source: source.name)

    def saw(self, name):
        """Whether the picture named name was shown since the log was cleared, or shows now."""
        return name in self.read() or bool(showing(name))


def extents(node):
    """An accessible's rectangle on the desktop (x, y, width, height)."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def root_cardinals(name):
    """A numeric property of the X root window (_NET_WORKAREA, ...), or []."""
    import subprocess
    out = subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout
    return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else []


def window_cardinals(window, name):
    """A numeric property of an X window (_NET_FRAME_EXTENTS, ...), or []."""
    import subprocess
    out = subprocess.run(["xprop", "-id", window, name], capture_output=True, text=True).stdout
    return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else []


@looked_at(None)
def combo_text():
    node = first("combo box")
    return node.name if node is not None else None


def label_starting(prefix):
    """The main window's label whose caption starts so (the live labels, the results)."""
    return next((t for t in texts("label") if t.startswith(prefix)), None)


def seconds_left():
    """The seconds that the live label 時間尚餘 shows, or 0 where it shows none."""
    caption = label_starting("時間尚餘 : ")
    return float(caption.split()[-2]) if caption else 0.0


def count(prefix):
    """The count that the live label starting so (正確 :, 錯誤 :) shows, or 0."""
    caption = label_starting(prefix)
    return int(caption.split()[-1]) if caption else 0


@looked_at(None)
def editable_text():
    """The text in a box's entry field (the custom-time prompt), or None."""
    app = application()
    for node in nodes(app) if app else []:
        if node.getRoleName() == "text" and node.getState().contains(pyatspi.STATE_SHOWING):
            parent = node
            inside_main = False
            while parent is not None:
                if parent.getRoleName() == "filler" and parent.name == TITLE:
                    inside_main = True
                    break
                parent = parent.parent
            if not inside_main:
                text = node.queryText()
                return text.getText(0, text.characterCount)
    return None


@looked_at(None)
def showing(name):
    app = application()
    for n in nodes(app) if app else []:
        if n.getRoleName() == "image" and n.name == name:
            return n.getState().contains(pyatspi.STATE_SHOWING)
    return None


def letter_on_screen(session, window, program):
    """The letter of the radical that the program shows in Image3, or None."""
    return right_letter(session.screenshot(window, IMAGE3), os.path.join(os.path.dirname(program), "pic"))


def red_share(image):
    pixels = list(image.convert("RGB").getdata())
    return sum(1 for r, g, b in pixels if r > 150 and g < 90 and b < 90) / len(pixels)


def stop(daemons):
    """Ends the processes a test started (Popen objects, or the ids of processes that went
    into the background themselves), the last started first."""
    import subprocess
    for daemon in reversed(daemons):
        if isinstance(daemon, int):
            try:
                os.kill(daemon, 15)
            except ProcessLookupError:
                pass
            continue
        daemon.terminate()
        try:
            daemon.wait(5)
        except subprocess.TimeoutExpired:
            daemon.kill()


def start_sway(daemons, config_lines):
    """A headless sway of the test's own with these configuration lines (its outputs, a
    bar), as an ordinary user (see the unprivileged wrapper); its processes go to daemons.
    Sets WAYLAND_DISPLAY and SWAYSOCK for what runs next. Whether it came up."""
    import subprocess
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

    def __init__(self):
        import subprocess
        self._run = subprocess.run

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

    def click(self, rect, scale=1.0):
        """A click in the middle of a design rectangle, the window being at the origin."""
        x, y, w, h = (round(v * scale) for v in rect)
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
        return "minimum size: 1002 by 727" in hints and "maximum size: 1002 by 727" in hints

    def screenshot(self, window, rect):
        from PIL import ImageGrab
        left, top, width, height = rect
        return ImageGrab.grab(bbox=(left, top, left + width, top + height), xdisplay=os.environ["DISPLAY"])


class WaylandSession:
    """Keys through the virtual-keyboard protocol (wtype), pictures through the compositor
    (grim), windows from sway's tree. Sway gives a new window the focus by itself."""

    name = "Wayland"
    shift_is_a_key = False  # wtype sets the modifier; no Shift key goes down
    caps_lock_is_a_key = False

    def __init__(self):
        import subprocess
        self._run = subprocess.run

    def _tree_windows(self):
        import json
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
        import time
        before = self._node(window)["rect"]
        self._run(["swaymsg", f"[con_id={window}]", "resize", "set", "700", "500"], capture_output=True)
        time.sleep(0.5)
        asked = self._node(window)["rect"]
        kept = self.client_area(window) == (1002, 727)
        self._run(["swaymsg", f"[con_id={window}]", "resize", "set", str(before["width"]), str(before["height"])],
                  capture_output=True)
        return kept and asked["width"] < before["width"]

    @staticmethod
    def pictures(program):
        return os.path.join(os.path.dirname(program), "pic")

    def screenshot(self, window, rect):
        import tempfile

        from PIL import Image
        node = self._node(window)
        left = node["rect"]["x"] + node["window_rect"]["x"] + rect[0]
        top = node["rect"]["y"] + node["window_rect"]["y"] + rect[1]
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            self._run(["grim", "-g", f"{left},{top} {rect[2]}x{rect[3]}", shot.name], check=True)
            return Image.open(shot.name).convert("RGB")
