# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the tests of the built program share wherever it runs (a desktop, a browser,
Wine), found through the PYTHONPATH that CMake gives each test:

- drilltest.checks: checks that report instead of raising, and waiting on a state;
- drilltest.design: the window as designed (support/design.json, which the C++ tests read
  too);
- drilltest.pictures: telling which radical picture is on screen;
- drilltest.atspi: reading the program over AT-SPI, as a screen reader does;
- drilltest.processes: starting the program and making sure it has gone;
- drilltest.sessions: the X11 and Wayland sessions a test drives the program in, each
  with the same verbs (keys, windows, screenshot, environment).

The first three need only PIL; the others AT-SPI, X11 or a Wayland compositor.
"""
