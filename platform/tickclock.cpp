// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace platform {

DueTicks dueTicks(qint64 now, qint64 last, qint64 interval)
{
    if (interval <= 0 || now <= last)
        return {0, last};
    // Never ahead of the clock, so a run never ends sooner than its time. A wake-up that
    // comes early counts nothing and waits again for the rest.
    const qint64 count = (now - last) / interval;
    return {count, last + count * interval};
}

namespace {

// The timer's own events come when the event loop gets to them; a repeating timer that
// fell more than an interval behind also starts a new phase from there, so its missed
// ticks are lost. This keeper replaces them: a single-shot timer of its own wakes at each
// tick's time by the clock and delivers every tick that is due.
class ClockKeeper final : public QObject
{
public:
    explicit ClockKeeper(QTimer *timer)
        : QObject(timer)
        , m_timer(timer)
    {
        m_clock.start();
        m_wake.setSingleShot(true);
        m_wake.setTimerType(Qt::PreciseTimer);
        connect(&m_wake, &QTimer::timeout, this, &ClockKeeper::deliver);
        // Told of every start and stop, whoever makes it: a start sets the phase.
        m_activeNotifier = timer->bindableActive().addNotifier([this] { activeChanged(); });
        timer->installEventFilter(this);
        activeChanged();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || event == m_delivering || !m_id
            || static_cast<QTimerEvent *>(event)->timerId() != m_id)
            return false;
        deliver(); // the wake-up may itself be late: whatever is due goes now
        return true;
    }

private:
    void activeChanged()
    {
        m_wake.stop();
        m_id = 0;
        if (!m_timer->isActive() || m_timer->isSingleShot() || m_timer->interval() <= 0)
            return;
        m_id = m_timer->timerId();
        m_last = m_clock.nsecsElapsed();
        wakeAtNextTick();
    }

    // In nanoseconds: counted in whole milliseconds from a clock started before the run,
    // the ticks came up to a millisecond early.
    qint64 interval() const { return qint64(m_timer->interval()) * 1'000'000; }

    void wakeAtNextTick()
    {
        const qint64 left = m_last + interval() - m_clock.nsecsElapsed();
        // Rounded up: a wake-up that comes early counts nothing and waits again.
        m_wake.start(static_cast<int>(std::max<qint64>(0, (left + 999'999) / 1'000'000)));
    }

    void deliver()
    {
        if (!m_id || m_timer->timerId() != m_id)
            return;
        const int id = m_id;
        const DueTicks due = dueTicks(m_clock.nsecsElapsed(), m_last, interval());
        m_last = due.last;
        const QPointer<ClockKeeper> alive(this);
        for (qint64 tick = 0; tick < due.count; ++tick) {
            QTimerEvent again(id);
            const QEvent *outer = std::exchange(m_delivering, &again);
            QCoreApplication::sendEvent(m_timer, &again);
            // A tick may stop the timer, start it anew or open a box that ends the program.
            if (!alive)
                return;
            m_delivering = outer;
            if (m_id != id)
                return;
        }
        wakeAtNextTick();
    }

    QTimer *m_timer;
    QTimer m_wake;
    QElapsedTimer m_clock;
    QPropertyNotifier m_activeNotifier;
    int m_id = 0; // the timer's id while it runs, 0 while it is stopped
    qint64 m_last = 0; // the time up to which its ticks are delivered, in nanoseconds
    const QEvent *m_delivering = nullptr; // the tick being delivered, let through
};

} // namespace

void keepToTheClock(QTimer *timer) { new ClockKeeper(timer); }

} // namespace platform
