// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/run.h"

#include "drill/countdown.h"
#include "drill/radicaltable.h"

#include <utility>

namespace drill {

Run::Run(Draw draw)
    : m_draw(std::move(draw))
{
}

qint16 Run::drawRadical()
{
    // A draw of 0.5 gives Floor(22) + 1 = 23, the entry "c" with key 67. The same entry may come
    // up twice running.
    const qint16 n = entryNumber(m_draw());
    const RadicalEntry &entry = radicalEntry(n);
    m_state.ExpectedKey = entry.keyCode;
    // The entry drawn, as radicalEntry reads it: a draw outside [0, 1) lands on the nearest.
    return static_cast<qint16>(&entry - RadicalTable.data() + 1);
}

StartOutcome Run::start(qint16 duration)
{
    // This leaves ExpectedKey as it was, so the draw below must follow before a key can be judged.
    m_state.startRun(duration);
    m_active = true;
    return {drawRadical()};
}

KeyOutcome Run::key(qint16 keyCode)
{
    if (!m_active)
        return {};
    // Judged before any new draw, since drawRadical overwrites ExpectedKey. nextRadical stays
    // empty after a wrong key.
    KeyOutcome outcome{true, judge(keyCode, m_state.ExpectedKey), std::nullopt, {}};
    switch (outcome.judgement) {
    case Judgement::Right:
        m_state.RightCount = addToCount(m_state.RightCount, 1);
        outcome.nextRadical = drawRadical();
        break;
    case Judgement::Skip:
        m_state.WrongCount = addToCount(m_state.WrongCount, 2);
        outcome.nextRadical = drawRadical();
        break;
    case Judgement::Wrong: m_state.WrongCount = addToCount(m_state.WrongCount, 1); break;
    }
    // Taken after the switch, so the counts include this key.
    outcome.counts = counts();
    return outcome;
}

TickOutcome Run::tick()
{
    if (!m_active)
        return {};
    // startRun sets at least 1, so an active run reaches exactly 0.
    --m_state.TimeLeft;
    TickOutcome outcome{true, m_state.TimeLeft, counts(), std::nullopt};
    if (m_state.TimeLeft == 0) {
        m_active = false;
        // 45 right keys in 600 tenths give 45 x 10 / 600 = 0.75.
        const double speed = shownSpeed(m_state.RightCount, m_state.TimeTotal);
        outcome.end = Summary{counts(), m_state.TimeTotal, speed,
                              summaryText(m_state.RightCount, m_state.WrongCount, speed)};
    }
    return outcome;
}

} // namespace drill
