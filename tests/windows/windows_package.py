#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows packages as a learner gets them, under Wine on a private X server.

    windows_package.py program|installer|version|fitted|moved BUILD VERSION

fitted     the zip's program on a 1920 x 1080 screen at 150 % with a task bar: laid out
           smaller inside the work area, and a run started by keys.
moved      the zip's program moved by the window system partly past the monitor's bottom
           edge: it stays there, and a run goes on there by keys.
program    the zip unpacked into a folder of its own and its program started from there,
           with nothing of the build on Wine's search path: the window and its size, a run
           started from the start button, right and wrong keys judged through Windows'
           virtual keys (the answer pictures show), Esc, F12's box, the summary box closed
           with Enter, and 離開 ending the program with status 0.
installer  the installer run silently for the current user and for all users: the files,
           the Start-menu entry, the entry in the list of programs with its version and
           publisher; the installed program started and ended; the uninstaller run
           silently, after which nothing of the installation is left.
version    the version records of the program and the installer, the icon, and the zip's
           contents: every library and plugin the program loads, Qt's Traditional Chinese
           words, the pictures, and nothing unstripped.

Wine gives no accessibility bus to Linux, so what the program shows is read from the
screen: the radical and answer pictures are drawn pixel for pixel from pic/.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

from PIL import Image

from drilltest.checks import Checks, stays, wait_for
from drilltest.design import COMMAND1, COMMAND2, IMAGE1, IMAGE3, SIZE, TITLE
from drilltest.pictures import mean_difference, right_letter
from drilltest.sessions import X11Session

CHECK, BUILD, VERSION = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
ZIP = os.path.join(BUILD, f"cangjie-drill-{VERSION}-windows-x86_64.zip")
SETUP = os.path.join(BUILD, f"cangjie-drill-{VERSION}-setup.exe")
TOP = f"cangjie-drill-{VERSION}-windows-x86_64"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\org.cangjiedrill.CangjieDrill"
check = Checks()


class Wine:
    """A Wine prefix of the test's own, made fresh."""

    def __init__(self, name):
        self.prefix = os.path.join(BUILD, f"wine-{name}")
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("WINEPATH", None)
        self.run("wineboot", "--init")
        self.wait()

    def run(self, *command, **options):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, **options)

    def start(self, *command, cwd=None):
        return subprocess.Popen(command, env=self.env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                text=True)

    def wait(self):
        """Until every Windows process of the prefix has ended."""
        subprocess.run(["wineserver", "--wait"], env=self.env)

    def unix_path(self, windows_path):
        return self.run("winepath", "--unix", windows_path).stdout.strip()

    def registry_entry(self, root):
        """The text values of the program's entry in the list of programs, read at once, or
        an empty dict. (Exported to a file: reg query prints in the console's code page,
        which has no Chinese here.)"""
        exported = os.path.join(self.prefix, "entry.reg")
        result = self.run("wine", "reg", "export", f"{root}\\{UNINSTALL_KEY}", exported, "/y")
        if result.returncode != 0 or not os.path.exists(exported):
            # Also what a removed entry gives; said, for a failure to read one that is there.
            print(f"     reg export {root}: status {result.returncode}, {result.stderr.strip()[-300:]!r}", flush=True)
            return {}
        with open(exported, encoding="utf-16") as f:
            text = f.read()
        os.remove(exported)
        values = {}
        for line in text.splitlines():
            name, equals, value = line.partition('"="')
            if equals and name.startswith('"') and value.endswith('"'):
                values[name[1:]] = value[:-1].replace("\\\\", "\\")
        return values

    def files(self):
        drive = os.path.join(self.prefix, "drive_c")
        found = set()
        for folder, _, names in os.walk(drive):
            for name in names:
                found.add(os.path.relpath(os.path.join(folder, name), drive))
        return found


class WineSession(X11Session):
    """Wine places its windows itself; the design's rectangles count from the window's corner."""

    name = "Wine"


def picture(folder, name, rect):
    """The answer picture as the window shows it: drawn at twice the control's size, it
    shows each 2 x 2 block averaged."""
    return Image.open(os.path.join(folder, "pic", name + ".bmp")).convert("RGB").resize(rect[2:], Image.BOX)


def focus_frame(image):
    """Whether a push button shows the dotted frame of the keyboard focus (Windows' style
    draws it a few pixels inside the border: every other pixel dark)."""
    gray = image.convert("L")
    return any(sum(gray.getpixel((x, y)) < 100 for x in range(gray.width)) > gray.width // 4 for y in range(1, 5))


def unpacked():
    """The zip unpacked into a folder of its own: the program's folder in it."""
    folder = tempfile.mkdtemp(prefix="drill-zip-")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(folder)
    return os.path.join(folder, TOP)


def run_program(wine, folder):
    """Starts the program in folder and waits for its window to be drawn: ((session,
    window) or None, the process)."""
    session = WineSession()
    program = wine.start("wine", os.path.join(folder, "cangjie-drill.exe"), cwd=tempfile.gettempdir())
    found = wait_for(lambda: session.windows(TITLE), 60, 0.25)
    if not check(bool(found), "the window opens, titled " + TITLE):
        program.kill()
        return None, program
    window = found[0]
    size = session.client_area(window)
    check(size == SIZE, f"client area {SIZE[0]} x {SIZE[1]} ({size})")
    painted = wait_for(lambda: len(set(session.screenshot(window, (0, 0, 400, 200)).getdata())) > 100, 30, 0.25)
    check(painted, "it draws its background and captions")
    session.focus(window)
    # Keys reach the window once Windows has given it the focus, and 開始 shows it.
    check(wait_for(lambda: focus_frame(session.screenshot(window, COMMAND1)), 30, 0.1)
          and not focus_frame(session.screenshot(window, COMMAND2)),
          "the keyboard focus is on 開始: it shows the focus frame, 離開 does not")
    return (session, window), program


# The live counts, in the window: 正確 :  N and 錯誤 :  N.
LABEL1, LABEL2 = (784, 488, 153, 41), (776, 544, 153, 41)


def number_mask(image):
    """The yellow text of a live count past its two Chinese characters (" :  N"), as a
    mask: the same number in Label1 and Label2 gives the same mask, whatever lies behind."""
    pixels = image.convert("RGB").load()
    return tuple(tuple(pixels[x, y][0] > 160 and pixels[x, y][1] > 160 and pixels[x, y][2] < 110
                       for x in range(50, image.width)) for y in range(image.height))


def drill(session, window, folder):
    correct, incorrect = picture(folder, "correct", IMAGE1), picture(folder, "incorrect", IMAGE1)

    def mark_shows(expected):
        return mean_difference(session.screenshot(window, IMAGE1), expected) < 4

    def answer_shows(expected):
        return wait_for(lambda: mark_shows(expected), 3, 0.1)

    def no_mark():
        # 答對 lies above 答錯 until both go a second after the last key: a key is judged
        # by the mark it brings only once the last one has gone.
        return wait_for(lambda: not mark_shows(correct) and not mark_shows(incorrect), 3, 0.1)

    def shown_letter():
        return right_letter(session.screenshot(window, IMAGE3), os.path.join(folder, "pic"))

    def counts_equal():
        # Anti-aliased edges blend with what lies behind each label: a few pixels may differ.
        first, second = number_mask(session.screenshot(window, LABEL1)), number_mask(session.screenshot(window, LABEL2))
        ink = sum(map(sum, first)) + sum(map(sum, second))
        differing = sum(a != b for row_a, row_b in zip(first, second) for a, b in zip(row_a, row_b))
        return ink > 0 and differing <= max(4, ink // 20)

    # The focus starts on 開始 and the list holds the shortest time first: Space starts.
    session.keys("space")
    letter = wait_for(shown_letter, 10, 0.2)
    if not check(letter is not None, f"Space on 開始 starts a run: a radical shows ({letter})"):
        return
    for _ in range(3):
        check(no_mark(), "no answer mark shows before the key")
        letter = wait_for(shown_letter, 5, 0.1)
        session.type(letter)
        check(answer_shows(correct), f"{letter.upper()} is judged right: 答對 shows")
    check(no_mark(), "no answer mark shows before the key")
    session.type("x")
    check(answer_shows(incorrect), "X (no radical's key) is judged wrong: 答錯 shows")
    # Three right keys, one wrong: the two counts differ, and the comparison can tell.
    check(wait_for(lambda: not counts_equal(), 2, 0.1), "the counts read 3 and 1: their numbers differ")

    # Esc skips to another radical (the draw may bring the same one again: then once more)
    # and costs two wrong keys each time: the wrong count reaches the right count.
    skips = 0
    for skips in range(1, 4):
        before = session.screenshot(window, IMAGE3)
        session.keys("Escape")
        if wait_for(lambda: mean_difference(session.screenshot(window, IMAGE3), before) > 2, 2, 0.1):
            break
    check(skips < 3 or mean_difference(session.screenshot(window, IMAGE3), before) > 2,
          f"Esc skips to another radical ({skips} Esc)")
    for _ in range(2 * skips - 2):  # each Esc beyond the first: two more right keys to match
        check(no_mark(), "no answer mark shows before the key")
        session.type(wait_for(shown_letter, 5, 0.1) or "x")
    check(wait_for(counts_equal, 3, 0.1), f"each Esc counts two wrong keys: 錯誤 reads as much as 正確 ({skips} Esc)")

    check(no_mark(), "no answer mark shows before the key")
    letter = wait_for(shown_letter, 5, 0.1)
    session.keys(f"shift+{letter}")
    check(answer_shows(correct), f"Shift+{letter.upper()} is judged right")
    session.keys("F12")
    info = wait_for(lambda: session.windows("Information"), 10, 0.2)
    if check(bool(info), "F12 opens the Information box"):
        session.focus(info[0])
        session.keys("Return")
        check(wait_for(lambda: not session.windows("Information"), 5), "Enter closes it")
        session.focus(window)
    summary = wait_for(lambda: [w for w in session.windows(TITLE) if w != window], 90, 0.5)
    if check(bool(summary), "the run ends with the summary box"):
        session.focus(summary[0])
        session.keys("Return")
        check(wait_for(lambda: [w for w in session.windows(TITLE) if w != window] == [], 5),
              "Enter closes the summary box")


def leave(session, window, program, tabs):
    """Tabs from the focused control to 離開, then Space on it."""
    session.focus(window)
    session.keys(*["Tab"] * tabs, "space")
    try:
        status = program.wait(20)
    except subprocess.TimeoutExpired:
        program.kill()
        status = None
    check(status == 0, f"Space on 離開 ends the program with status 0 ({status})")
    stderr = program.stderr.read()
    check("cannot" not in stderr, "no picture was missing" + (f": {stderr.strip()}" if "cannot" in stderr else ""))


def check_program():
    wine = Wine("program")
    folder = unpacked()
    started, program = run_program(wine, folder)
    if started:
        session, window = started
        drill(session, window, folder)
        leave(session, window, program, 2)  # from Text1, past 開始
    wine.wait()


def check_fitted():
    """A Full HD laptop at 150 % with a task bar: the window fits the work area, in the
    design's proportions, and a short run by keys works there."""
    area = [0, 0, 1920, 1008]  # a task bar of 48 px at 150 %
    subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                    ", ".join(map(str, area))], check=True)
    wine = Wine("fitted")
    wine.run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", "144",
             "/f")
    wine.run("wineserver", "--kill")
    wine.wait()
    dimensions = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
    check("dimensions:    1920x1080 pixels" in dimensions, "the screen is 1920 x 1080 pixels")
    exported = os.path.join(wine.prefix, "desktop.reg")
    wine.run("wine", "reg", "export", r"HKCU\Control Panel\Desktop", exported, "/y")
    with open(exported, encoding="utf-16") as f:
        check('"LogPixels"=dword:00000090' in f.read(), "Windows' display scale is 150 % (LogPixels 144)")
    folder = unpacked()
    session = WineSession()
    program = wine.start("wine", os.path.join(folder, "cangjie-drill.exe"), cwd=tempfile.gettempdir())
    found = wait_for(lambda: session.windows(TITLE), 60, 0.25)
    if not check(bool(found), "the window opens"):
        program.kill()
        return
    window = found[0]
    width, height = session.client_area(window)
    x, y = session.origin(window)
    factor = width / 1.5 / SIZE[0]
    check(factor < 1 and abs(height / 1.5 / SIZE[1] - factor) < 0.003,
          f"laid out smaller, in the design's proportions ({width} x {height} pixels: {factor:.3f} at 150 %)")
    check(area[1] <= y and y + height <= area[1] + area[3] and x + width <= area[0] + area[2],
          f"inside the work area {area} ({x}, {y}, {width} x {height})")

    def scaled(rect):
        return tuple(round(v * factor * 1.5) for v in rect)

    check(wait_for(lambda: focus_frame(session.screenshot(window, scaled(COMMAND1))), 30, 0.1),
          "the keyboard focus is on 開始")
    session.keys("space")
    letter = wait_for(lambda: right_letter(session.screenshot(window, scaled(IMAGE3)), os.path.join(folder, "pic")),
                      10, 0.2)
    if check(letter is not None, f"Space on 開始 starts a run: a radical of ours shows ({letter})"):
        session.type("x")
        incorrect = picture(folder, "incorrect", scaled(IMAGE1))
        check(wait_for(lambda: mean_difference(session.screenshot(window, scaled(IMAGE1)), incorrect) < 6, 3, 0.1),
              "X is judged wrong: 答錯 shows")
    program.kill()
    wine.wait()


def check_moved():
    """Moved by the window system partly past the bottom edge of the monitor (as a drag by
    its title bar may leave it), the window stays there, and a run goes on there by keys."""
    wine = Wine("moved")
    folder = unpacked()
    started, program = run_program(wine, folder)
    if not started:
        return
    session, window = started
    dimensions = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
    width, height = (int(v) for v in dimensions.split("dimensions:")[1].split()[0].split("x"))
    x, y = session.origin(window)
    check(x + SIZE[0] <= width and y + SIZE[1] <= height, f"it opens wholly on the {width} x {height} monitor at {x}, {y}")
    # The results frame past the edge; the radical, the answer marks and 開始 stay on the screen.
    corner = (x + 40, height - SIZE[1] + 150)
    # Wine has no window manager here: the X server moves the window, and Wine tells the
    # program, as Windows does at the end of a drag.
    session.xdotool("windowmove", window, str(corner[0]), str(corner[1]))
    came, moved = stays(lambda: session.origin(window), corner)
    check(came is not None, f"moved partly past the bottom edge, to {corner} ({session.origin(window)})")
    check(came is not None and moved is None, "it stays there for two seconds" + (f" (moved to {moved})" if moved else ""))
    session.focus(window)
    session.keys("space")
    letter = wait_for(lambda: right_letter(session.screenshot(window, IMAGE3), os.path.join(folder, "pic")), 10, 0.2)
    if check(letter is not None, f"Space on 開始 starts a run there: a radical of ours shows ({letter})"):
        session.type("x")
        incorrect = picture(folder, "incorrect", IMAGE1)
        check(wait_for(lambda: mean_difference(session.screenshot(window, IMAGE1), incorrect) < 6, 3, 0.1),
              "X is judged wrong: 答錯 shows")
    check(session.origin(window) == (came or corner), f"the window is still where it was put ({session.origin(window)})")
    program.kill()
    wine.wait()


def check_installer():
    for mode, root in (("/CurrentUser", "HKCU"), ("/AllUsers", "HKLM")):
        wine = Wine("installer")
        before = wine.files()
        result = wine.run("wine", SETUP, "/S", mode)
        wine.wait()
        check(result.returncode == 0, f"setup.exe /S {mode} succeeds ({result.returncode})")
        entry = wine.registry_entry(root)
        location = entry.get("InstallLocation")
        if not check(location is not None, f"the list of programs ({root}) holds the program"):
            continue
        name, version, publisher = (entry.get(v) for v in ("DisplayName", "DisplayVersion", "Publisher"))
        check(name == TITLE, f"its name shows in the list ({name})")
        check(version == VERSION, f"its version is {VERSION} ({version})")
        check(publisher == "The Cangjie Letter Drill team", f"with its publisher ({publisher})")
        folder = wine.unix_path(location)
        check(os.path.isdir(folder), f"{location} is a folder ({folder!r})")
        with zipfile.ZipFile(ZIP) as archive:
            expected = {os.path.relpath(n, TOP) for n in archive.namelist() if not n.endswith("/")}
        installed = {os.path.relpath(os.path.join(d, n), folder) for d, _, names in os.walk(folder) for n in names}
        check(installed == expected | {"uninstall.exe"},
              f"the zip's files and the uninstaller are installed in {location} "
              f"(missing {sorted(expected - installed)}, more {sorted(installed - expected - {'uninstall.exe'})})")
        menu = "CSIDL_COMMON_PROGRAMS" if root == "HKLM" else "CSIDL_PROGRAMS"
        programs = wine.run("wine", "cmd", "/c", "echo", f"%{'ProgramData' if root == 'HKLM' else 'AppData'}%")
        shortcut_folder = wine.unix_path(programs.stdout.strip() + r"\Microsoft\Windows\Start Menu\Programs")
        shortcut = os.path.join(shortcut_folder, TITLE + ".lnk")
        check(os.path.isfile(shortcut), f"the Start menu ({menu}) has the program")

        started, program = run_program(wine, folder)
        if started:
            session, window = started
            leave(session, window, program, 1)  # from 開始
        wine.wait()

        result = wine.run("wine", os.path.join(folder, "uninstall.exe"), "/S")
        wine.wait()
        check(result.returncode == 0, f"uninstall.exe /S succeeds ({result.returncode})")
        check(not os.path.exists(folder), "the program's folder is gone")
        check(not os.path.exists(shortcut), "the Start-menu entry is gone")
        check("DisplayName" not in wine.registry_entry(root), "the list of programs no longer holds it")
        # The prefix's own temporary files come and go with every program Wine runs.
        left = sorted(f for f in wine.files() - before if os.sep + "Temp" + os.sep not in f)
        check(not left, f"nothing else is left behind ({left[:10]})")


def check_version():
    import pefile
    folder = unpacked()
    with zipfile.ZipFile(ZIP) as archive:
        names = set(archive.namelist())
    for needed in ["cangjie-drill.exe", "qt.conf", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                   "libgcc_s_seh-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll",
                   "plugins/platforms/qwindows.dll",
                   "plugins/styles/qmodernwindowsstyle.dll", "translations/qtbase_zh_TW.qm", "pic/a.bmp",
                   "pic/correct.bmp", "pic/incorrect.bmp"]:
        check(f"{TOP}/{needed}" in names, f"the zip holds {needed}")
    check(len([n for n in names if n.startswith(f"{TOP}/pic/") and n.endswith(".bmp")]) == 46,
          "the zip holds the 46 pictures")
    for folder_name, _, files in os.walk(folder):
        for name in files:
            if name.endswith((".exe", ".dll")):
                pe = pefile.PE(os.path.join(folder_name, name), fast_load=True)
                sections = [s.Name.rstrip(b"\0").decode() for s in pe.sections]
                stripped = pe.FILE_HEADER.NumberOfSymbols == 0 and not any(s.startswith(".debug") for s in sections)
                check(stripped, f"{os.path.relpath(os.path.join(folder_name, name), folder)} is stripped")

    def strings(path):
        pe = pefile.PE(path)
        found = {}
        for info in getattr(pe, "FileInfo", []):
            for entry in info:
                for table in getattr(entry, "StringTable", []):
                    found.update({k.decode(): v.decode() for k, v in table.entries.items()})
        fixed = pe.VS_FIXEDFILEINFO[0]
        numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
                   fixed.FileVersionLS & 0xFFFF)
        icons = [e for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]]
        return found, ".".join(map(str, numbers)), bool(icons)

    found, numbers, icon = strings(os.path.join(folder, "cangjie-drill.exe"))
    check(numbers == VERSION, f"the program's version record: {numbers}")
    check(found.get("FileDescription") == TITLE and found.get("ProductName") == TITLE,
          f"its description and product name ({found.get('FileDescription')})")
    major, minor = VERSION.split(".")[:2]
    check(found.get("FileVersion") == f"{major}.{minor}0", f"its version text ({found.get('FileVersion')})")
    check(found.get("OriginalFilename") == "cangjie-drill.exe", "its original file name")
    check(icon, "the program has its icon")
    found, numbers, icon = strings(SETUP)
    check(numbers == VERSION and found.get("ProductVersion") == VERSION,
          f"the installer's version record: {numbers}, {found.get('ProductVersion')}")
    check(found.get("CompanyName") == "The Cangjie Letter Drill team", "the installer names its publisher")
    check(icon, "the installer has the program's icon")


if __name__ == "__main__":
    {"program": check_program, "installer": check_installer, "version": check_version, "fitted": check_fitted,
     "moved": check_moved}[CHECK]()
    sys.exit(check.finish())
