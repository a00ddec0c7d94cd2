# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program read over AT-SPI, as a screen reader reads it: its controls, their states
and texts, and logs of the events it sends."""

import pyatspi

from drilltest.design import TITLE

# The roles the tests name, by pyatspi's constants. What getRoleName() says of a role
# changes between releases (AT-SPI 2.46 says "push button", 2.56 "button"); the constants
# stay. The tests and design.json name roles as 2.46 does.
ROLES = {
    "combo box": pyatspi.ROLE_COMBO_BOX,
    "dialog": pyatspi.ROLE_DIALOG,
    "filler": pyatspi.ROLE_FILLER,
    "frame": pyatspi.ROLE_FRAME,
    "image": pyatspi.ROLE_IMAGE,
    "label": pyatspi.ROLE_LABEL,
    "list": pyatspi.ROLE_LIST,
    "list item": pyatspi.ROLE_LIST_ITEM,
    "panel": pyatspi.ROLE_PANEL,
    "push button": pyatspi.ROLE_PUSH_BUTTON,
    "text": pyatspi.ROLE_TEXT,
}
_NAMES = {constant: name for name, constant in ROLES.items()}


def role_of(node):
    """The node's role, named as ROLES names it (or as AT-SPI does, for a role not there)."""
    role = node.getRole()
    return _NAMES.get(role) or node.getRoleName()


def application(name="cangjie-drill"):
    """The program on the accessibility bus: the entry with a window, where a desktop lists
    the program more than once."""
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        _remember_the_bus()
        found = [app for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                 if app is not None and app.name == name]
        return next((app for app in found if app.childCount > 0), found[0] if found else None)
    except Exception as error:  # the program has just left the bus, unless the bus failed
        return nothing_unless_the_bus_failed(error, None)


_bus = {}


def _remember_the_bus():
    """The address of the accessibility bus that the looks use, from the first look on: a
    bus that failed may be started anew, and its new one knows nothing of the programs."""
    from gi.repository import Gio, GLib
    if "address" not in _bus:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        _bus["address"] = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000,
                                            None).unpack()[0]


def bus_answers():
    """Whether the accessibility bus of the looks and its registry answer now: asked
    directly, over a connection of its own, not from what AT-SPI keeps of the programs."""
    from gi.repository import Gio, GLib
    try:
        _remember_the_bus()
        address = _bus["address"]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        try:
            bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Peer",
                          "Ping", None, None, Gio.DBusCallFlags.NONE, 10000, None)
        finally:
            bus.close_sync(None)
        return True
    except GLib.Error:
        return False


def nothing_unless_the_bus_failed(error, nothing):
    """What a look that met an error finds: nothing where a control or the program went
    while it was looked at (a box that closed); the error itself where the bus failed, so
    that no check takes a broken bus for a control that is not there."""
    if not bus_answers():
        raise RuntimeError(f"the accessibility bus does not answer ({error})") from error
    return list(nothing) if isinstance(nothing, list) else nothing


def looked_at(nothing):
    """For a look at the program over AT-SPI: a control that goes while it is looked at (a box
    that closes) answers with an error from the bus; the look then finds nothing, as the
    callers wait for a state and look again. A bus that failed is an error of the test."""
    import functools

    def wrap(look):
        @functools.wraps(look)
        def safe(*args, **kwargs):
            try:
                return look(*args, **kwargs)
            except Exception as error:
                return nothing_unless_the_bus_failed(error, nothing)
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
    except Exception as error:  # the tree changed under us; the caller waits and asks again
        nothing_unless_the_bus_failed(error, None)
    return found


@looked_at([])
def texts(role, app_name="cangjie-drill"):
    app = application(app_name)
    return [n.name for n in nodes(app) if role_of(n) == role] if app else []


@looked_at(None)
def main_window():
    app = application()
    return next((n for n in nodes(app) if role_of(n) == "filler" and n.name == TITLE), None) if app else None


@looked_at(None)
def first(role, root=None):
    """The first accessible of this role in the main window (not in a box), or None."""
    window = root or main_window()
    return next((n for n in nodes(window) if role_of(n) == role), None) if window else None


@looked_at(None)
def has_state(role, state):
    """Whether the main window's first control of this role has the state: True or False,
    or None where no such control was found (a check that a state is absent asks for False)."""
    node = first(role)
    return None if node is None else node.getState().contains(state)


@looked_at(False)
def focused(role, name=None):
    """Whether the main window's control of this role (and name) has the keyboard focus,
    as AT-SPI tells it. Qt tells it on X11; on Wayland it does not."""
    window = main_window()
    for node in nodes(window) if window else []:
        if role_of(node) == role and (name is None or node.name == name):
            return node.getState().contains(pyatspi.STATE_FOCUSED)
    return False


@looked_at(None)
def focus_holder():
    """The main window's control that has the keyboard focus, as (role, name), or None."""
    window = main_window()
    holder = next((n for n in nodes(window) if n.getState().contains(pyatspi.STATE_FOCUSED)), None) if window else None
    return None if holder is None else (role_of(holder), holder.name)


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
        super().__init__("object:state-changed:focused", lambda source: (role_of(source), source.name))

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
    try:
        return float(caption.split()[-2]) if caption else 0.0
    except (IndexError, ValueError):  # a caption being written
        return 0.0


def count(prefix):
    """The count that the live label starting so (正確 :, 錯誤 :) shows, or 0."""
    caption = label_starting(prefix)
    return int(caption.split()[-1]) if caption else 0


@looked_at(None)
def editable_text():
    """The text in a box's entry field (the custom-time prompt), or None."""
    app = application()
    for node in nodes(app) if app else []:
        if role_of(node) == "text" and node.getState().contains(pyatspi.STATE_SHOWING):
            parent = node
            inside_main = False
            while parent is not None:
                if role_of(parent) == "filler" and parent.name == TITLE:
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
        if role_of(n) == "image" and n.name == name:
            return n.getState().contains(pyatspi.STATE_SHOWING)
    return None
