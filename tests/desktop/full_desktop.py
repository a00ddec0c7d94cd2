#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built program in a GNOME or a KDE Plasma session, as their users run it.

    full_desktop.py PROGRAM gnome default|wayland
    full_desktop.py PROGRAM kde wayland|xwayland

Run as an ordinary user with a D-Bus session of its own (see the unprivileged wrapper):
GNOME Shell headless (with a private system bus, which it needs), or KWin with a virtual
output and Breeze decorations, each the release's own (GNOME 43 and Plasma 5.27 on Debian
12, GNOME 48 and Plasma 6.3 on Debian 13). "default" starts the program as a GNOME user's
session does (XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=GNOME, DISPLAY for Xwayland,
no QT_QPA_PLATFORM) and reports which platform Qt picks; "wayland" and "xwayland" force one.

The test first proves that it runs inside that desktop: the compositor's own D-Bus
interface answers with the version of the installed package, and lists the program's
window (GNOME Shell's Introspect, a KWin script). Keys go in through the compositor
(GNOME: Mutter's RemoteDesktop; KDE: KWin's fake-input protocol, kwin-keys), pictures come
from it (GNOME Shell's Screenshot, KWin 5's ScreenShot2, KWin 6's output window), labels are
read over AT-SPI. Then: the caption and the design's client
area; the title bar's buttons, as the compositor or the decoration shows them; the
window keeps its size when asked to maximise; Space on 開始 and a fifteen-second run; a wrong
letter shows 答錯 and counts one wrong key; the right letter shows 答對 and brings another
radical; the summary closed with Enter; and Space on 離開 ends the program with status 0.
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import time

from gi.repository import Gio, GLib
import pyatspi
from PIL import Image, ImageGrab

from drilltest.atspi import ShownLog, combo_text, focus_holder, has_state, label_starting, main_window, seconds_left, texts
from drilltest.checks import SOON, Checks, note, wait_for
from drilltest.design import IMAGE3, SIZE, TITLE
from drilltest.pictures import mean_difference, right_letter
from drilltest.processes import Groups, children, ending, process, run_program, start_program, stop

PROGRAM, DESKTOP, PLATFORM = sys.argv[1], sys.argv[2], sys.argv[3]
PICTURES = os.path.join(os.path.dirname(PROGRAM), "pic")
RUNTIME = os.environ["XDG_RUNTIME_DIR"]
check = Checks()
daemons = []
groups = Groups()


def background_corner():
    """The top-left 24 x 24 pixels of the window's background, as the program stores it
    (after a 16-byte header, rows of 1011 pixels of 4 bytes: blue, green, red, 255)."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "background.rgb32")
    with open(source, "rb") as f:
        data = f.read(16 + 24 * 1011 * 4)
    rows = b"".join(data[16 + y * 1011 * 4:16 + y * 1011 * 4 + 24 * 4] for y in range(24))
    return Image.frombytes("RGBA", (24, 24), rows, "raw", "BGRA").convert("RGB")


def client_origin(image):
    """Where the window's client area begins in a picture of the window with its frame:
    where its background's corner is."""
    corner = background_corner()
    best = None
    for y in range(0, min(120, image.height - 24)):
        for x in range(0, min(80, image.width - 24)):
            difference = mean_difference(image.crop((x, y, x + 24, y + 24)), corner)
            if best is None or difference < best[0]:
                best = (difference, x, y)
            if difference < 1:
                return x, y
    return (best[1], best[2]) if best and best[0] < 6 else None


def dark_clusters(strip):
    """The columns of a title bar strip that hold dark marks (button icons), as clusters of
    columns: (first, last) pairs."""
    gray = strip.convert("L")
    columns = [x for x in range(gray.width) if any(gray.getpixel((x, y)) < 110 for y in range(gray.height))]
    clusters = []
    for x in columns:
        if clusters and x - clusters[-1][1] <= 3:
            clusters[-1][1] = x
        else:
            clusters.append([x, x])
    return [tuple(c) for c in clusters]


class Bus:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(self, destination, path, interface, method, arguments=None, fds=None, timeout=30):
        if fds is None:
            return self.bus.call_sync(destination, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE,
                                      int(timeout * 1000), None).unpack()
        passed = Gio.UnixFDList.new()
        for fd in fds:
            passed.append(fd)  # a copy of each: the caller closes its own
        reply, _ = self.bus.call_with_unix_fd_list_sync(destination, path, interface, method, arguments, None,
                                                        Gio.DBusCallFlags.NONE, 30000, passed, None)
        return reply.unpack()

    def own(self, name):
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  GLib.Variant("(su)", (name, 4)))

    def has_owner(self, name):
        try:
            return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                             GLib.Variant("(s)", (name,)))[0]
        except GLib.Error:
            return False


# X keysyms for Mutter's RemoteDesktop.
KEYSYMS = {"space": 0x20, "Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "shift": 0xffe1, "alt": 0xffe9,
           "super": 0xffeb, "Down": 0xff54, "Up": 0xff52, "End": 0xff57, "F12": 0xffc9, "BackSpace": 0xff08}


CRASHED = "ended at its start: its IBus client asserted a D-Bus connection it did not have yet"


class Gnome:
    """GNOME Shell, headless, with Xwayland on demand."""

    name = "GNOME"

    def __init__(self):
        self.bus = Bus()
        self.log = os.path.join(RUNTIME, "gnome-shell.log")
        self.session = None
        self.trouble = ""

    def start(self):
        for attempt in range(3):
            started = self.start_once()
            if started is not None:
                return started
            print(f"     GNOME Shell {self.trouble}" + ("; starting it again" if attempt < 2 else ""), flush=True)
        return False

    def crashed_at_start(self, shell):
        """Whether GNOME Shell ended at its start as it can on a loaded machine: its IBus
        client asserts that its D-Bus connection is there (ibus_input_context_new_async)
        before it is, and the shell aborts."""
        if shell.poll() is None:
            return False
        with open(self.log, errors="replace") as log:
            return "ibus_input_context_new_async: assertion failed" in log.read()

    def start_again(self, trouble):
        """Ends what this try started, and says why the shell may be started again."""
        stop(daemons)
        groups.end()
        daemons.clear()
        self.trouble = trouble

    def start_once(self):
        """Whether the shell came up and is ready; None when it hung and may be tried again."""
        # GNOME Shell talks to system services (accounts, location) on the system bus: a
        # private one stands in for it.
        system = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                capture_output=True, text=True).stdout.split()
        if len(system) != 2:
            return False
        daemons.append(int(system[1]))
        env = dict(os.environ, XDG_SESSION_TYPE="wayland", DBUS_SYSTEM_BUS_ADDRESS=system[0])
        env.pop("DISPLAY", None)
        with open(self.log, "w") as log:
            shell = groups.start(["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1920x1080"],
                                env=env, stdout=log, stderr=log)
        daemons.append(shell)
        needed = ("org.gnome.Shell.Introspect", "org.gnome.Shell.Screenshot", "org.gnome.Mutter.RemoteDesktop")
        if not wait_for(lambda: shell.poll() is not None or all(self.bus.has_owner(name) for name in needed), 30, 0.2) \
                or shell.poll() is not None:
            if self.crashed_at_start(shell):
                self.start_again(CRASHED)
                return None
            return False
        # Outside a systemd unit, the shell starts ibus-daemon itself, twice (the second time
        # for Xwayland's sake, with --xim), through a fork whose child runs JavaScript before
        # it execs. On a loaded machine that child can hang on a lock, and the shell waits for
        # it for good (a GNOME user's session runs IBus as a systemd unit instead). Ready: the
        # shell answers, and its last ibus-daemon runs.
        def ready():
            if shutil.which("ibus-daemon") and not any(
                    name == "ibus-daemon" and "--xim" in command for _, name, command in children(shell.pid)):
                return False
            try:
                self.proof(timeout=2)
                return True
            except GLib.Error:
                return False

        if not wait_for(lambda: shell.poll() is not None or ready(), 30, 0.3) or shell.poll() is not None:
            if any(name == "gnome-shell" for _, name, _ in children(shell.pid)):
                self.start_again("hung at its start, in the fork that starts ibus-daemon (its child stuck before exec)")
                return None
            if self.crashed_at_start(shell):
                self.start_again(CRASHED)
                return None
            return False
        # Screenshot and Introspect answer the desktop's own portal and tools only.
        for name in ("org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gnome"):
            self.bus.own(name)
        path = self.bus.call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                             "org.gnome.Mutter.RemoteDesktop", "CreateSession")[0]
        self.session = path
        self.bus.call("org.gnome.Mutter.RemoteDesktop", path, "org.gnome.Mutter.RemoteDesktop.Session", "Start")
        # Mutter makes its virtual keyboard at the first key, which is lost: Shift first.
        # The shell starts in the overview: Escape leaves it.
        self.keys("shift", "Escape")
        return True

    package = "gnome-shell"

    def proof(self, timeout=30):
        """The version the shell itself tells on D-Bus."""
        return self.bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", ("org.gnome.Shell", "ShellVersion")), timeout=timeout)[0]

    def environment(self):
        env = {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"}
        with open(self.log) as log:
            line = next((l for l in log if "Using public X11 display" in l), "")
        if line:
            env["DISPLAY"] = line.split("display ")[1].split(",")[0]
            authority = glob.glob(os.path.join(RUNTIME, ".mutter-Xwaylandauth.*"))
            if authority:
                env["XAUTHORITY"] = authority[0]
        return env

    def windows(self, title=None):
        """The shell's windows (with that caption), as the shell describes them."""
        found = self.bus.call("org.gnome.Shell", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect",
                              "GetWindows")[0]
        described = [{"title": w.get("title", ""), "wayland": w.get("client-type") == 0, "width": w.get("width"),
                      "height": w.get("height"), "focus": w.get("has-focus")} for w in found.values()]
        return [w for w in described if title is None or w["title"] == title]

    def key(self, keysym, pressed):
        self.bus.call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                      "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))

    def keys(self, *names):
        for name in names:
            parts = name.split("+")
            syms = [KEYSYMS.get(p, ord(p) if len(p) == 1 else 0) for p in parts]
            for sym in syms:
                self.key(sym, True)
                time.sleep(0.03)
            for sym in reversed(syms):
                self.key(sym, False)
                time.sleep(0.03)
            time.sleep(0.06)

    def screenshot(self):
        """The focused window with its frame."""
        path = os.path.join(RUNTIME, "window.png")
        if os.path.exists(path):
            os.remove(path)
        ok = self.bus.call("org.gnome.Shell", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                           "ScreenshotWindow", GLib.Variant("(bbbs)", (True, False, False, path)))[0]
        return Image.open(path).convert("RGB") if ok and os.path.exists(path) else None

    def buttons(self, title_bar):
        """The title bar's buttons as the picture shows them, from the right: the decoration
        draws them, so the picture is what the learner sees."""
        clusters = dark_clusters(title_bar.crop((title_bar.width - 110, 0, title_bar.width, title_bar.height)))
        return len(clusters), bool(clusters) and clusters[-1][1] > 110 - 30


class Kde:
    """KWin on a virtual output, Breeze decorations, Xwayland on demand."""

    name = "KDE Plasma"

    def __init__(self):
        self.bus = Bus()
        self.log = os.path.join(RUNTIME, "kwin.log")
        self.keys_program = os.path.join(os.path.dirname(PROGRAM), "kwin-keys")
        self.scripts = 0

    def start(self):
        # The installed kwin_wayland carries a file capability that some sandboxes refuse;
        # a plain copy of it runs.
        kwin = os.path.join(RUNTIME, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        env = dict(os.environ, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1",
                   XDG_SESSION_TYPE="wayland", QT_LOGGING_RULES="js=true")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        # KWin 5 composites a virtual output with OpenGL (Mesa's software renderer) and
        # takes its own pictures. KWin 6 draws with OpenGL only on a DRM device, which a
        # machine without a GPU (a test machine, a container) has not: it falls back to
        # QPainter, and its screenshot effect is not there. There KWin draws its output
        # into a window of an X server of the test's own, and the pictures come from that.
        output = ["--virtual"]
        if int(upstream_version(self.package).split(".")[0]) >= 6:
            self.output_display = start_xvfb()
            output = ["--x11-display", self.output_display]
        with open(self.log, "w") as log:
            self.kwin = groups.start([kwin, *output, "--width", "1920", "--height", "1080", "--socket",
                                     "wayland-kde", "--xwayland"], env=env, stdout=log, stderr=log)
        daemons.append(self.kwin)
        return bool(wait_for(lambda: self.bus.has_owner("org.kde.KWin")
                             and os.path.exists(os.path.join(RUNTIME, "wayland-kde")), 30, 0.2))

    output_display = None

    package = "kwin-wayland"

    def proof(self):
        """The version KWin itself tells on D-Bus."""
        information = self.bus.call("org.kde.KWin", "/KWin", "org.kde.KWin", "supportInformation")[0]
        line = next((l for l in information.splitlines() if l.startswith("KWin version")), "")
        return line.split(":", 1)[-1].strip()

    def environment(self):
        env = {"WAYLAND_DISPLAY": "wayland-kde", "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "KDE"}
        # KWin's own Xwayland: the X server whose lock file names this KWin (which opens the
        # display's sockets itself) or a child of it.
        for lock in glob.glob("/tmp/.X*-lock"):
            try:
                with open(lock) as f:
                    pid = int(f.read().strip())
            except (OSError, ValueError):
                continue
            info = process(pid)
            if info and self.kwin.pid in (pid, info[1]):
                env["DISPLAY"] = ":" + lock[len("/tmp/.X"):-len("-lock")]
        return env

    def windows(self, title=None):
        """KWin's own list of windows (with that caption), from a script it runs."""
        self.scripts += 1
        marker = f"WINDOWS{self.scripts}"
        script = os.path.join(RUNTIME, f"list{self.scripts}.js")
        with open(script, "w") as f:
            f.write("var list = [];\n"
                    # KWin 6 lists windows with windowList(), KWin 5 with clientList().
                    "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
                    ".forEach(function (c) { list.push({title: c.caption,"
                    # KWin 6 no longer tells a window's X11 id: null there, and asked of Xwayland.
                    " x11: c.windowId === undefined ? null : c.windowId > 0,"
                    " minimizable: c.minimizable, maximizable: c.maximizable, closeable: c.closeable,"
                    " resizeable: c.resizeable, noBorder: c.noBorder, width: c.frameGeometry.width,"
                    " height: c.frameGeometry.height, x: c.frameGeometry.x, y: c.frameGeometry.y,"
                    " focus: c.active}); });\n"
                    f"print('{marker}' + JSON.stringify(list));\n")
        self.bus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                      GLib.Variant("(ss)", (script, marker)))
        self.bus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start")

        def listed():
            # The whole line only: on a loaded machine KWin's log was read while it wrote it.
            with open(self.log) as log:
                line = next((l for l in log if marker in l and l.endswith("\n")), None)
            return json.loads(line.split(marker, 1)[1]) if line else None

        found = wait_for(listed, SOON, 0.1) or []
        self.bus.call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                      GLib.Variant("(s)", (marker,)))
        found = [w for w in found if title is None or w["title"] == title]
        for window in found:
            if window["x11"] is None:
                display = self.environment().get("DISPLAY")
                window["x11"] = bool(display) and x11_has_window(display, window["title"])
        return found

    def keys(self, *names):
        env = dict(os.environ, WAYLAND_DISPLAY="wayland-kde")
        subprocess.run([self.keys_program, *names], env=env, check=True)

    def screenshot(self):
        """The active window with its decoration (no shadow)."""
        if self.output_display:
            active = next((w for w in self.windows() if w["focus"]), None)
            if active is None:
                return None
            left, top = output_origin(self.output_display)
            x, y = left + round(active["x"]), top + round(active["y"])
            return ImageGrab.grab(bbox=(x, y, x + round(active["width"]), y + round(active["height"])),
                                  xdisplay=self.output_display).convert("RGB")
        read, write = os.pipe()
        options = {"include-decoration": GLib.Variant("b", True), "include-shadow": GLib.Variant("b", False)}
        try:
            info = self.bus.call("org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                                 "CaptureActiveWindow", GLib.Variant("(a{sv}h)", (options, 0)), fds=[write])[0]
        except GLib.Error:
            os.close(read)
            return None
        finally:
            os.close(write)
        data = b""
        while chunk := os.read(read, 1 << 20):
            data += chunk
        os.close(read)
        image = Image.frombuffer("RGBA", (info["width"], info["height"]), data, "raw", "BGRA", info["stride"], 1)
        return image.convert("RGB")

    def buttons(self, _title_bar):
        return None


def start_xvfb():
    """An X server of the test's own, 1920 x 1080: its display's name."""
    read, write = os.pipe()
    server = groups.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                          pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    daemons.append(server)
    with os.fdopen(read) as f:
        return ":" + f.readline().strip()


def xdotool(display, *args):
    """xdotool's answer on that X server (empty where it found nothing)."""
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                          text=True).stdout


def output_origin(display):
    """Where KWin's output window lies on its X server (which has no window manager)."""
    window = xdotool(display, "search", "--onlyvisible", "--name", "").split()
    if not window:
        return 0, 0
    geometry = xdotool(display, "getwindowgeometry", window[0])
    position = geometry.split("Position: ")[1].split()[0]
    return tuple(int(v) for v in position.split(","))


def x11_has_window(display, title):
    """Whether an X server (Xwayland) has a window of that title: an X11 client's."""
    return bool(xdotool(display, "search", "--name", f"^{title}$").split())


def upstream_version(package):
    """The installed package's version as its authors number it: "4:6.3.6-1+deb13u1" is 6.3.6."""
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                             check=True).stdout
    return version.split(":", 1)[-1].rsplit("-", 1)[0]


def main():
    session = Gnome() if DESKTOP == "gnome" else Kde()
    status = 1
    try:
        status = test_in(session)
        return status
    finally:
        # Whatever happens, the desktop's processes end with the test; what the desktop
        # wrote tells why, when it failed.
        if status != 0 and os.path.exists(session.log):
            with open(session.log, errors="replace") as log:
                print(f"the last of {os.path.basename(session.log)}:\n" + "".join(log.readlines()[-30:]), flush=True)
        stop(daemons)
        groups.end()


def test_in(session):
    if not check(session.start(), f"{session.name} runs headless"):
        return check.finish()
    version = session.proof()
    wanted = upstream_version(session.package)
    check(version == wanted, f"{session.name} {version} answers on D-Bus (the package {session.package}: {wanted})")
    overrides = {"QT_QPA_PLATFORM": "wayland"} if PLATFORM == "wayland" else {}
    if PLATFORM == "xwayland":
        overrides["QT_QPA_PLATFORM"] = "xcb"
    if PLATFORM == "xwayland" or PLATFORM == "default":
        check("DISPLAY" in session.environment(), f"{session.name} offers Xwayland ({session.environment().get('DISPLAY')})")
    program = start_program(PROGRAM, session, overrides, log=os.path.join(RUNTIME, "program.log"))
    written = run_program(program, lambda started: run(session, started))
    check("cannot" not in written, "no picture was missing" + (f": {written[-500:]}" if "cannot" in written else ""))
    return check.finish()


def run(session, program):
    def ours():
        return session.windows(TITLE)

    found = wait_for(lambda: [w for w in ours() if w["width"]], 60, 0.3)
    if not check(bool(found), f"{session.name} lists the window, with its caption {TITLE}"):
        return
    window = found[0]
    # A new window gets the keyboard focus (GNOME Shell: once out of its overview, which it
    # starts in; a loaded machine may have taken the first Escape before it was ready).
    focused = wait_for(lambda: any(w["focus"] for w in ours()), 10, 0.3)
    if not focused and DESKTOP == "gnome":
        session.keys("Escape")
        focused = wait_for(lambda: any(w["focus"] for w in ours()), 10, 0.3)
    if not check(focused, "the window has the keyboard focus"):
        return
    native = window["wayland"] if DESKTOP == "gnome" else not window.get("x11")
    platform = "wayland" if native else "xcb (Xwayland)"
    if PLATFORM == "default":
        note(f"Qt 6.4 picks {platform} for a GNOME user's session")
    else:
        check(native == (PLATFORM == "wayland"), f"the program runs on {platform}")

    # The design's client area, as a screen reader reads the window.
    filler = wait_for(main_window, 15)
    extents = filler.queryComponent().getExtents(pyatspi.WINDOW_COORDS) if filler else None
    check(extents is not None and (extents.width, extents.height) == SIZE,
          f"client area {SIZE[0]} x {SIZE[1]} ({extents and (extents.width, extents.height)})")

    # The title bar, as the learner sees it. Qt paints its own decoration again when it learns
    # that the window is active, which can come after the compositor says it has the focus;
    # until then the buttons are drawn faint. So: the last picture within the time, or the
    # first that shows buttons.
    last = [None, None]  # the client area's origin, the buttons shown

    def framed():
        picture = session.screenshot()
        origin = client_origin(picture) if picture else None
        if origin is None:
            return False
        title_bar = picture.crop((origin[0], 0, origin[0] + SIZE[0], origin[1]))
        shown = session.buttons(title_bar)
        last[:] = [origin, shown]
        return shown is None or shown[0] > 0

    wait_for(framed, 10, 0.3)
    origin, shown = last
    if check(origin is not None, f"the window's picture shows its background ({origin})"):
        height = origin[1] if DESKTOP == "gnome" else window["height"] - SIZE[1]  # KWin's picture has a shadow
        check(height > 10, f"it has a title bar, {height} pixels high")
        if shown is not None:  # GNOME: the decoration's own picture
            count, close_at_right = shown
            check(close_at_right, f"the title bar has a close button at its right end ({count} buttons in all)")
            if window["wayland"]:
                print(f"     known: Qt 6.4 draws its own title bar on GNOME's Wayland, with minimise and maximise"
                      f" buttons that no window flag removes ({count} buttons)", flush=True)
            else:
                check(count == 1, f"and no minimise or maximise button ({count} buttons)")
        else:  # KDE: what KWin itself says it offers, which Breeze draws
            check(window["closeable"], "the title bar has a close button")
            check(not window["maximizable"], "and no maximise button")
            # Qt asks for no minimise button (on X11 in the Motif hints, which KWin does not
            # read for it; Wayland has no way to ask at all).
            print(f"     known: KWin gives every window it manages a minimise button"
                  f" (minimizable: {window['minimizable']})", flush=True)
            check(not window["resizeable"], "KWin knows it cannot be resized")

    # It keeps its size when asked to maximise. Its size as it is now, once it holds for half
    # a second: the first listing may come before the compositor has settled its frame
    # (GNOME 48 under the sanitizers listed it 20 pixels larger each way).
    def size_now():
        return next(((w["width"], w["height"]) for w in ours()), None)

    def settled():
        first = size_now()
        time.sleep(0.5)
        return first if first is not None and first == size_now() else None

    before = wait_for(settled, SOON, 0)
    session.keys("super+Up")
    time.sleep(1)  # the compositor would have resized it by now
    after = size_now()
    check(before is not None and after == before, f"Super+Up leaves its size as it was ({before} -> {after})")

    # A fifteen-second run from the keyboard: long enough for the keys and screenshots
    # below on a loaded machine under the sanitizers, where they take over ten seconds.
    # Each step once the last has shown: on a loaded machine the list opened after the keys
    # meant for it, and the Space meant for 開始 came to 離開, which ended the program.
    session.keys("Tab", "Tab", "alt+Down")
    check(wait_for(lambda: has_state("list", pyatspi.STATE_SHOWING), SOON), "Tab, Tab and Alt+Down open the list")
    session.keys("End", "Return")
    check(wait_for(lambda: combo_text() == "自訂…" and has_state("list", pyatspi.STATE_SHOWING) is False, SOON),
          f"End and Enter choose 自訂…, and the list closes ({combo_text()})")
    # Back to 開始 one Shift+Tab at a time, each once the last has moved the focus: on a
    # loaded machine, GNOME 48 lost keys sent while the list was closing, and the Space
    # then went to the list.
    start = ("push button", "開始")
    for _ in range(4):
        holder = focus_holder()
        if holder == start:
            break
        session.keys("shift+Tab")
        wait_for(lambda: focus_holder() != holder, SOON, 0.1)
    if not check(focus_holder() == start, f"Shift+Tab twice comes back to 開始 ({focus_holder()})"):
        return
    session.keys("space")
    # Typed once the prompt has the keyboard focus, as the desktop gives it.
    prompt = wait_for(lambda: [w for w in session.windows("請輸入時間") if w["focus"]], 15, 0.3)
    if not check(bool(prompt), "Space on 開始 opens the 自訂… prompt, which has the focus"):
        return
    session.keys("1", "5", "Return")

    check(wait_for(lambda: 0 < seconds_left() < 15, SOON, 0.1),
          f"a fifteen-second run has begun ({label_starting('時間尚餘')})")

    def shown_radical():
        picture = session.screenshot()
        if picture is None:
            return None
        x, y = client_origin(picture) or (0, 0)
        left, top, width, height = IMAGE3
        return picture.crop((x + left, y + top, x + left + width, y + top + height))

    letter = wait_for(lambda: right_letter(shown_radical(), PICTURES), SOON, 0.2)
    if not check(letter is not None, f"a radical of ours is on screen ({letter})"):
        return
    wrong = "x"
    shown = ShownLog()
    session.keys(wrong)
    check(wait_for(lambda: label_starting("錯誤 :") == "錯誤 :  1", SOON, 0.1) and wait_for(lambda: shown.saw("答錯"), SOON),
          f"X shows 答錯 and counts one wrong key ({label_starting('錯誤 :')})")
    right = 0
    before = shown_radical()
    for _ in range(3):  # the draw may bring the same radical again
        shown.clear()
        session.keys(letter)
        right += 1
        if not check(wait_for(lambda: label_starting("正確 :") == f"正確 :  {right}", SOON, 0.1)
                     and wait_for(lambda: shown.saw("答對"), SOON),
                     f"{letter.upper()} is right: 答對 shows ({label_starting('正確 :')})"):
            return
        now = shown_radical()
        if mean_difference(now, before) > 2:
            break
        letter = right_letter(now, PICTURES)
    check(mean_difference(shown_radical(), before) > 2, "the right key brings another radical")
    # The summary box: a second window of the program's caption (KWin tells it by " <2>"
    # after it), smaller than the main window. Enter goes to it once it has the focus.
    def summary_focused():
        return [w for w in session.windows()
                if w["title"].startswith(TITLE) and w["width"] and w["width"] < 900 and w["focus"]]

    if check(wait_for(summary_focused, 25, 0.3), "the run ends with the summary box, which has the focus"):
        session.keys("Return")
        results = wait_for(lambda: f"正確字數： {right}" in texts("label") and texts("label"), SOON, 0.2) or []
        check("錯誤字數： 1" in results and "使用時間：15 秒" in results, "Enter closes it; the results are shown")
    # Once the desktop has given the window its focus back: keys sent sooner were lost on a
    # loaded machine, and 離開 was never pressed.
    check(wait_for(lambda: [w for w in session.windows(TITLE) if w["width"] >= 900 and w["focus"]],
                   SOON, 0.3), "the window has the focus back")
    session.keys("Tab", "Tab", "space")
    how = ending(program)
    check(how == "status 0", f"Space on 離開 ends the program with status 0 ({how})")


if __name__ == "__main__":
    sys.exit(main())
