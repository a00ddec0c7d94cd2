// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickclock.h"

namespace platform {

DueTicks dueTicks(qint64 now, qint64 last, qint64 interval)
{
    if (interval <= 0 || now <= last)
        return {0, last};
    // A quarter of an interval early still counts as on time (timers wake up a little
    // early or late); the counted time never runs ahead of the clock by more than that,
    // so a run never ends sooner than its time.
    const qint64 count = (now - last + interval / 4) / interval;
    return {count, last + count * interval};
}

} // namespace platform
