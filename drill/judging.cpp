// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/judging.h"

#include <algorithm>

namespace drill {

Judgement judge(qint16 keyCode, qint16 expectedKey)
{
    if (keyCode == expectedKey)
        return Judgement::Right;
    if (keyCode == KeyEscape)
        return Judgement::Skip;
    return Judgement::Wrong;
}

qint16 addToCount(qint16 count, int keys) { return static_cast<qint16>(std::min<int>(count + keys, MaxCount)); }

} // namespace drill
