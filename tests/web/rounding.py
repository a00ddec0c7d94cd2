#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' own design rectangles at a factor (drilltest.design.scaled, with which the
browser's tests find the controls on the page) are those of the program, at factors whose
edges fall on halves of a pixel too:

    rounding.py WINDOWPICTURE"""

import json
import os
import subprocess
import sys

from drilltest.checks import Checks
from drilltest.design import container_rects, scaled

check = Checks()

# 0.5 and 0.25 put many edges on a half; 0.922 and 0.371 are a laptop's page and a phone's.
for factor in (0.5, 0.25, 0.75, 0.922, 0.371, 0.1):
    shown = subprocess.run([sys.argv[1], "--rects", str(factor)], check=True, capture_output=True, text=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    program = json.loads(shown)
    differ = {name: (scaled(rect, factor), tuple(program.get(name, ())))
              for name, rect in container_rects().items() if scaled(rect, factor) != tuple(program.get(name, ()))}
    check(not differ, f"at {factor} each control where the program lays it out"
                      + (f" (ours, the program's: {differ})" if differ else ""))

sys.exit(check.finish())
