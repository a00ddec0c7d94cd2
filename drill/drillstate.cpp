// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drillstate.h"

namespace drill {

void DrillState::startRun(qint16 duration)
{
    // Every run lasts at least one tick, so the countdown and the speed never meet a 0.
    Duration = duration < 1 ? DefaultDuration : duration;
    TimeLeft = Duration;
    TimeTotal = Duration;
    RightCount = 0;
    WrongCount = 0;
}

} // namespace drill
