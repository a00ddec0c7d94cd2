// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace drill {

// Duration of a run when nothing usable was chosen: one minute, in tenths of a second.
constexpr qint16 DefaultDuration = 600;

// The drill's whole state: six 16-bit fields, all 0 until the first run starts. Between
// runs they keep the latest run's values. Whether a run is active is not stored here:
// that is the countdown timer's enabled state.
struct DrillState
{
    qint16 TimeLeft = 0; // tenths of a second
    qint16 Duration = 0; // tenths of a second, chosen at the latest start
    qint16 TimeTotal = 0; // tenths of a second, length of the current or latest run
    qint16 RightCount = 0; // keys
    qint16 WrongCount = 0; // keys, an Esc counting as two
    qint16 ExpectedKey = 0; // virtual-key code of the letter that types the radical shown

    // Sets the duration (below 1 tenth becomes one minute) and resets the counts.
    void startRun(qint16 duration);
};

} // namespace drill
