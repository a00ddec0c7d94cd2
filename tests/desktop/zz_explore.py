import os, subprocess, time, sys
run = os.environ["XDG_RUNTIME_DIR"]
sysbus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"], capture_output=True, text=True).stdout.split()
print(sysbus)
log = open(os.path.join(run, "shell.log"), "w")
env = dict(os.environ, XDG_SESSION_TYPE="wayland", DBUS_SYSTEM_BUS_ADDRESS=sysbus[0])
env.pop("DISPLAY", None)
m = subprocess.Popen(["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1920x1080"], env=env, stdout=log, stderr=log)
def names():
    out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], capture_output=True, text=True).stdout
    return [l.strip() for l in out.splitlines() if "gnome" in l.lower()]
for i in range(40):
    if any("org.gnome.Shell.Introspect" in n or 'org.gnome.Shell"' in n for n in names()): break
    time.sleep(0.5)
print(names())
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
def call(dest, path, iface, method, args=None, rtype=None):
    try:
        return bus.call_sync(dest, path, iface, method, args, rtype, Gio.DBusCallFlags.NONE, 5000, None).unpack()
    except Exception as e:
        return "ERR " + str(e)
print(call("org.gnome.Shell", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect", "GetWindows"))
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName", GLib.Variant("(su)", ("org.freedesktop.impl.portal.desktop.gnome", 0)), None, 0, 5000, None)
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 0)), None, 0, 5000, None)
p = subprocess.Popen([sys.argv[1]], env=dict(os.environ, WAYLAND_DISPLAY="wayland-0", XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME", QT_LOGGING_RULES="qt.qpa.*=false"), stderr=subprocess.PIPE, text=True)
time.sleep(4)
print(call("org.gnome.Shell", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect", "GetWindows"))
print(call("org.gnome.Shell", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot", "Screenshot", GLib.Variant("(bbs)", (False, False, os.path.join(run, "shot.png")))))
import shutil; shutil.copy(os.path.join(run, "shot.png"), "/tmp/gx_shot.png") if os.path.exists(os.path.join(run, "shot.png")) else None
p.kill(); print(p.communicate()[1][-500:])
m.terminate(); m.wait()
print(open(os.path.join(run, "shell.log")).read()[-1500:])
