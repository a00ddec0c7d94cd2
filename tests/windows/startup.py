#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program's start-up under Wine: from the wine command to the window on the
screen, and to its background and captions drawn. Figures, no pass mark.

    startup.py ZIP [ZIP...]

Each zip (the Windows build's, of this build or another) is unpacked into a folder of its
own; the programs start in turn, nine times each, in one Wine prefix made fresh for the
run, and the medians are printed side by side. A first start of each, which has Wine load
its libraries from the disk, is not counted.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

from drilltest.design import TITLE
from drilltest.sessions import X11Session

STARTS = 9


def unpack(archive, into):
    with zipfile.ZipFile(archive) as z:
        z.extractall(into)
        top = z.namelist()[0].split("/")[0]
    return os.path.join(into, top, "cangjie-drill.exe")


def start_once(env, program, session):
    """Seconds to the window listed, and to it drawn; the program is ended after."""
    began = time.monotonic()
    process = subprocess.Popen(["wine", program], env=env, cwd=tempfile.gettempdir(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = drawn = None
    try:
        while time.monotonic() - began < 60:
            found = session.windows(TITLE)
            if found and shown is None:
                shown = time.monotonic() - began
            if found and len(set(session.screenshot(found[0], (0, 0, 400, 200)).getdata())) > 100:
                drawn = time.monotonic() - began
                break
            time.sleep(0.005)
    finally:
        process.kill()
        process.wait()
        while session.windows(TITLE):
            time.sleep(0.05)
    return shown, drawn


def main():
    work = tempfile.mkdtemp(prefix="drill-startup-")
    try:
        env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        env.pop("WINEPATH", None)
        subprocess.run(["wineboot", "--init"], env=env, capture_output=True)
        subprocess.run(["wineserver", "--wait"], env=env)
        # A Wine server that stays between the starts, as on a machine where Wine is in use.
        subprocess.Popen(["wineserver", "--persistent=60"], env=env)
        programs = [unpack(z, os.path.join(work, str(i))) for i, z in enumerate(sys.argv[1:])]
        session = X11Session()
        times = {p: [] for p in programs}
        for program in programs:
            start_once(env, program, session)
        for _ in range(STARTS):
            for program in programs:
                times[program].append(start_once(env, program, session))
        for archive, program in zip(sys.argv[1:], programs):
            shown = [s for s, _ in times[program] if s is not None]
            drawn = [d for _, d in times[program] if d is not None]
            if len(drawn) < STARTS:
                print(f"     {archive}: drawn in {len(drawn)} of {STARTS} starts", flush=True)
            if drawn:
                print(f"     {os.path.basename(archive)} ({archive}): window listed {statistics.median(shown):.2f} s,"
                      f" drawn {statistics.median(drawn):.2f} s (median of {len(drawn)})", flush=True)
        subprocess.run(["wineserver", "--kill"], env=env)
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
