// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/drillstate.h"
#include "drill/judging.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace drill {

struct Counts
{
    qint16 right = 0; // keys
    qint16 wrong = 0; // keys, an Esc counting as two

    friend bool operator==(const Counts &, const Counts &) = default;
};

// What the start did: the first radical to draw, its entry number 1 to 44.
struct StartOutcome
{
    qint16 radical = 0;
};

// What one key did; the window applies it to its controls.
struct KeyOutcome
{
    bool judged = false; // false: no run is active, and nothing changed
    Judgement judgement = Judgement::Wrong;
    std::optional<qint16> nextRadical; // entry 1 to 44, after a right key or an Esc
    Counts counts;
};

// The end of a run, as the summary box and the results frame show it.
struct Summary
{
    Counts counts;
    qint16 timeTotal = 0; // tenths of a second
    double speed = 0; // right keys per second, as shown
    QString text; // the summary box's seven lines
};

// What one tick did.
struct TickOutcome
{
    bool counted = false; // false: no run is active, and nothing changed
    qint16 timeLeft = 0; // tenths of a second
    Counts counts;
    std::optional<Summary> end; // on the tick that brings the time left to 0, once
};

// One practice run after another: the start, each key judged, each tenth of a second
// counted down, the end with its summary. A run is active from its start to the tick
// that ends it; keys and ticks outside a run change nothing. The state it keeps is the
// design's six fields, which between runs hold the latest run's values.
class Run
{
public:
    // A draw r, 0 <= r < 1, for the next radical (the window reseeds from the time of day
    // before each).
    using Draw = std::function<float()>;

    explicit Run(Draw draw);

    // Starts a run of duration tenths of a second (below 1: one minute), also over one
    // still active.
    StartOutcome start(qint16 duration);
    // A virtual-key code: the letter of the radical shown is right, Esc skips for two wrong
    // keys, anything else (F12 too) is wrong.
    KeyOutcome key(qint16 keyCode);
    TickOutcome tick();
    // Ends a run without a summary, as leaving the program does.
    void stop() { m_active = false; }

    // Draws the next radical and makes its key the one expected; its entry number 1 to 44.
    qint16 drawRadical();

    bool isActive() const { return m_active; }
    const DrillState &state() const { return m_state; }
    Counts counts() const { return {m_state.RightCount, m_state.WrongCount}; }

private:
    Draw m_draw;
    DrillState m_state;
    bool m_active = false;
};

} // namespace drill
