// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QTimer;

namespace platform {

// The ticks of a repeating timer that are due by the clock: one when it wakes on time,
// more where it fell behind (a loaded machine, or a browser that slows the timers of a
// hidden tab), none where it wakes early. Times in one unit, any (the keeper counts in
// nanoseconds); last is the time up to which ticks were counted.
struct DueTicks
{
    qint64 count;
    qint64 last; // the new time up to which ticks are counted
};

DueTicks dueTicks(qint64 now, qint64 last, qint64 interval);

// Keeps a repeating timer to the clock from each start on: its ticks come at the start
// plus whole intervals, and the ones a busy machine kept back come as soon as the event
// loop runs again, never ahead of the clock. A countdown that counts ticks then lasts its
// time. The timer keeps its own interface (interval, isActive, stop, timeout).
void keepToTheClock(QTimer *timer);

} // namespace platform
