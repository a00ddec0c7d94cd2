// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The countdown's ticks kept to the clock: the rule that counts the ticks due, and a real
// repeating timer held up by a busy event loop.
#include "platform/tickclock.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <random>

class tst_TickClock : public QObject
{
    Q_OBJECT

private slots:
    void ticksOfOneCall_data();
    void ticksOfOneCall();
    void ticksOfARun_data();
    void ticksOfARun();
    void heldUpTimer_data();
    void heldUpTimer();
    void neverEarly();
};

void tst_TickClock::ticksOfOneCall_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("newLast");
    QTest::newRow("on time") << qint64(1100) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("a little early: not yet") << qint64(1099) << qint64(1000) << qint64(0) << qint64(1000);
    QTest::newRow("a little late") << qint64(1140) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("almost two ticks") << qint64(1199) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("a second behind") << qint64(2000) << qint64(1000) << qint64(10) << qint64(2000);
    QTest::newRow("a minute behind") << qint64(61030) << qint64(1000) << qint64(600) << qint64(61000);
    QTest::newRow("the clock went back") << qint64(900) << qint64(1000) << qint64(0) << qint64(1000);
}

void tst_TickClock::ticksOfOneCall()
{
    QFETCH(qint64, now);
    QFETCH(qint64, last);
    QFETCH(qint64, count);
    QFETCH(qint64, newLast);
    const platform::DueTicks due = platform::dueTicks(now, last, 100);
    QCOMPARE(due.count, count);
    QCOMPARE(due.last, newLast);
}

// A whole run of tenths, the timer waking up with jitter, and from the 5th second on once a
// second only (a hidden browser tab): the ticks counted never run ahead of the clock, and
// after each wake-up are less than one behind it.
void tst_TickClock::ticksOfARun_data()
{
    QTest::addColumn<int>("jitter"); // each wake-up up to this many ms late or early
    QTest::addColumn<int>("hiddenEvery"); // from the 5th second on, a wake-up a second (0: never)
    QTest::newRow("steady") << 0 << 0;
    QTest::newRow("jitter 20 ms") << 20 << 0;
    QTest::newRow("jitter 60 ms") << 60 << 0;
    QTest::newRow("hidden tab") << 10 << 1000;
}

void tst_TickClock::ticksOfARun()
{
    QFETCH(int, jitter);
    QFETCH(int, hiddenEvery);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> late(-jitter, jitter);
    qint64 last = 0, counted = 0, now = 0;
    const qint64 interval = 100, runLength = 20000;
    while (now < runLength) {
        const bool hidden = hiddenEvery && now >= 5000;
        now += (hidden ? hiddenEvery : interval) + late(random);
        const platform::DueTicks due = platform::dueTicks(now, last, interval);
        counted += due.count;
        last = due.last;
        QVERIFY2(counted * interval <= now, qPrintable(QStringLiteral("ahead at %1 ms").arg(now)));
        QVERIFY2(counted * interval > now - interval, qPrintable(QStringLiteral("behind at %1 ms").arg(now)));
    }
}

// A 100-ms timer kept to the clock, its event loop held up inside one of its ticks, as a
// loaded machine holds a program up. Qt's own timer would lose the ticks of the hold-up
// and go on from there; kept to the clock, they come at once and the later ones on time.
void tst_TickClock::heldUpTimer_data()
{
    QTest::addColumn<int>("holdUpAtTick"); // the tick whose handler holds the loop up
    QTest::addColumn<int>("holdUp"); // ms
    QTest::addColumn<int>("restartAt"); // ms after the start, the timer started anew (-1: not)
    QTest::addColumn<int>("stopAtTick"); // the tick that stops the timer (-1: none)
    QTest::addColumn<int>("ticks"); // ticks in all
    QTest::addColumn<int>("lastDue"); // ms after the start, the time the last tick can come
    QTest::newRow("on time") << -1 << 0 << -1 << -1 << 10 << 1000;
    QTest::newRow("held up for four ticks") << 2 << 450 << -1 << -1 << 10 << 1000;
    QTest::newRow("held up for a whole second") << 1 << 1000 << -1 << -1 << 15 << 1500;
    // A new start is a new phase: 100 ms from it, and its ticks are kept to the clock too.
    QTest::newRow("started anew, then held up") << 5 << 350 << 250 << -1 << 10 << 1050;
    // A tick that stops the timer is the last one, however many more were due.
    QTest::newRow("stopped among the late ticks") << 2 << 450 << -1 << 4 << 4 << 650;
}

void tst_TickClock::heldUpTimer()
{
    QFETCH(int, holdUpAtTick);
    QFETCH(int, holdUp);
    QFETCH(int, restartAt);
    QFETCH(int, stopAtTick);
    QFETCH(int, ticks);
    QFETCH(int, lastDue);
    QTimer timer;
    timer.setInterval(100);
    timer.setTimerType(Qt::PreciseTimer);
    platform::keepToTheClock(&timer);
    QElapsedTimer clock;
    QList<qint64> tickedAt;
    qint64 heldUntil = 0; // when the hold-up really ended: a loaded machine oversleeps
    timer.callOnTimeout([&] {
        tickedAt.append(clock.elapsed());
        if (tickedAt.size() == holdUpAtTick) {
            QTest::qSleep(holdUp);
            heldUntil = clock.elapsed();
        }
        if (tickedAt.size() == stopAtTick || tickedAt.size() == ticks)
            timer.stop();
    });
    QTimer restart;
    restart.setSingleShot(true);
    restart.setTimerType(Qt::PreciseTimer);
    restart.callOnTimeout([&timer] { timer.start(); });
    clock.start();
    timer.start();
    const qint64 started = clock.elapsed(); // the timer started between 0 and this
    if (restartAt >= 0)
        restart.start(restartAt);
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 5000);
    QTest::qWait(300); // nothing more comes
    QCOMPARE(tickedAt.size(), ticks);
    for (qsizetype tick = 1; tick < tickedAt.size(); ++tick)
        QVERIFY(tickedAt[tick] >= tickedAt[tick - 1]);
    // Never early; and, once the loop runs again after the hold-up, late only by what a
    // busy machine takes to wake a program (a tick lost would cost 100 ms).
    QVERIFY2(tickedAt.last() >= lastDue && tickedAt.last() < std::max(started + lastDue, heldUntil) + 80,
             qPrintable(QStringLiteral("the last tick came at %1 ms, the hold-up ended at %2 ms")
                            .arg(tickedAt.last())
                            .arg(heldUntil)));
}

// Each tick of a kept timer comes no sooner than its whole intervals after the start, to the
// nanosecond, its handler busy for 0.6 ms as the drill's own updates its labels and the
// event loop never idle: eight starts, each at another fraction of a millisecond of the
// keeper's clock. (Counted in whole milliseconds, ticks came up to one early.)
void tst_TickClock::neverEarly()
{
    QTimer timer;
    timer.setInterval(20);
    timer.setTimerType(Qt::PreciseTimer);
    platform::keepToTheClock(&timer);
    QElapsedTimer clock;
    clock.start();
    const auto busyFor = [&clock](qint64 nanoseconds) {
        const qint64 until = clock.nsecsElapsed() + nanoseconds;
        while (clock.nsecsElapsed() < until) { }
    };
    QTimer spin; // the event loop never idle, as under a stream of events
    spin.callOnTimeout([] { /* nothing: the timer alone keeps the loop busy */ });
    spin.start(0);
    for (int start = 0; start < 8; ++start) {
        busyFor(1'370'000);
        QList<qint64> tickedAt;
        timer.callOnTimeout([&] {
            tickedAt.append(clock.nsecsElapsed());
            busyFor(600'000);
            if (tickedAt.size() == 20)
                timer.stop();
        });
        const qint64 started = clock.nsecsElapsed(); // the timer starts after this
        timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 5000);
        timer.disconnect();
        for (qsizetype tick = 0; tick < tickedAt.size(); ++tick) {
            const qint64 due = started + (tick + 1) * 20'000'000;
            QVERIFY2(tickedAt[tick] >= due,
                     qPrintable(QStringLiteral("start %1: tick %2 came %3 microseconds early")
                                    .arg(start)
                                    .arg(tick + 1)
                                    .arg((due - tickedAt[tick]) / 1000)));
        }
    }
}

QTEST_MAIN(tst_TickClock)
#include "tst_tickclock.moc"
