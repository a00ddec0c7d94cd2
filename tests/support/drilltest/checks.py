# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that report instead of raising, and waiting on a state instead of sleeping."""

import time


class Checks:
    """Each check prints one line; the last line is the summary CTest and CI read."""

    def __init__(self):
        self.done = []
        self.failures = []

    def __call__(self, condition, what):
        self.done.append(what)
        print(("ok   " if condition else "FAIL ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return bool(condition)

    def finish(self):
        print(f"{len(self.done) - len(self.failures)} passed, {len(self.failures)} failed", flush=True)
        return 1 if self.failures or not self.done else 0


def note(what):
    """A line of the test's output that is no check: what it saw, for whoever reads it."""
    print(f"     {what}", flush=True)


# How long a test waits for what a key, a click or a box brings (a count, a picture, a
# box, the focus). On an idle machine it comes within a tenth of a second; on a loaded one
# it can take ten and more times as long. Waiting costs nothing once it has come; what a
# check times is timed on its own.
SOON = 15


def wait_for(predicate, seconds=10.0, step=0.05):
    """The predicate's first true value within the time, else its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def when_turned_true(predicate, seconds=10.0, step=0.05):
    """Waits for the predicate to turn true, and places that moment between two looks:
    (after, before) on the monotonic clock, after being when the last look that found it
    false began (or this call, when the first look found it true) and before when the first
    look that found it true ended. A slow look (a screenshot on a loaded machine) widens the
    span but never moves it. None when it did not turn true in the time."""
    end = time.monotonic() + seconds
    after = time.monotonic()
    while True:
        began = time.monotonic()
        value = predicate()
        ended = time.monotonic()
        if value:
            return after, ended
        if ended > end:
            return None
        after = began
        time.sleep(step)


def lasted(span, started):
    """A when_turned_true span as seconds since started: (at least, at most), or None."""
    return (span[0] - started, span[1] - started) if span else None


def lasted_within(span, low, high):
    """Whether a lasted() span allows a time from low to high seconds."""
    return span is not None and span[0] <= high and span[1] >= low


def stays(position, corner, seconds=2.0, slack=4):
    """Where a window came after a move to corner, and where it moved to afterwards: position()
    gives its corner now. It must come within slack pixels each way (the window system's own
    adjustment) soon, and then move no more than two pixels for seconds. (where it came or
    None, where it moved to or None)."""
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
