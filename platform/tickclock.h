// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace platform {

// The ticks of a repeating timer that are due by the clock when it fires: one when it
// fires on time, more where it fell behind (a browser slows the timers of a hidden tab),
// none where it fires early for a tick already counted. Times in milliseconds; last is
// the time up to which ticks were counted.
struct DueTicks
{
    qint64 count;
    qint64 last; // the new time up to which ticks are counted
};

DueTicks dueTicks(qint64 now, qint64 last, qint64 interval);

} // namespace platform
