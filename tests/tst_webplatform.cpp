// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program needs in a web page and can be checked anywhere: a key's place as the
// page names it, and the countdown's ticks counted by the clock.
#include "platform/keyplaces.h"
#include "platform/tickclock.h"

#include <QTest>

#include <random>

class tst_WebPlatform : public QObject
{
    Q_OBJECT

private slots:
    void keyPlaces_data();
    void keyPlaces();
    void ticksOfOneCall_data();
    void ticksOfOneCall();
    void ticksOfARun_data();
    void ticksOfARun();
};

void tst_WebPlatform::keyPlaces_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<quint32>("keycode");
    // The same numbers as X11 gives the keys (see window/keycode.cpp).
    QTest::newRow("KeyA") << "KeyA" << 38u;
    QTest::newRow("KeyQ") << "KeyQ" << 24u;
    QTest::newRow("KeyM") << "KeyM" << 58u;
    QTest::newRow("KeyZ") << "KeyZ" << 52u;
    QTest::newRow("Digit1") << "Digit1" << 10u;
    QTest::newRow("Digit0") << "Digit0" << 19u;
    QTest::newRow("Semicolon") << "Semicolon" << 47u;
    QTest::newRow("Slash") << "Slash" << 61u;
    QTest::newRow("Escape: no place of ours") << "Escape" << 0u;
    QTest::newRow("Numpad1") << "Numpad1" << 0u;
    QTest::newRow("lower case is another name") << "keya" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void tst_WebPlatform::keyPlaces()
{
    QFETCH(QString, code);
    QFETCH(quint32, keycode);
    QCOMPARE(platform::xkbKeycodeOfPlace(code), keycode);
}

void tst_WebPlatform::ticksOfOneCall_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("newLast");
    QTest::newRow("on time") << qint64(1100) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("a little early") << qint64(1090) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("a little late") << qint64(1140) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("half a tick late") << qint64(1150) << qint64(1000) << qint64(1) << qint64(1100);
    QTest::newRow("far too early") << qint64(1050) << qint64(1000) << qint64(0) << qint64(1000);
    QTest::newRow("a second behind") << qint64(2000) << qint64(1000) << qint64(10) << qint64(2000);
    QTest::newRow("a minute behind") << qint64(61030) << qint64(1000) << qint64(600) << qint64(61000);
    QTest::newRow("the clock went back") << qint64(900) << qint64(1000) << qint64(0) << qint64(1000);
}

void tst_WebPlatform::ticksOfOneCall()
{
    QFETCH(qint64, now);
    QFETCH(qint64, last);
    QFETCH(qint64, count);
    QFETCH(qint64, newLast);
    const platform::DueTicks due = platform::dueTicks(now, last, 100);
    QCOMPARE(due.count, count);
    QCOMPARE(due.last, newLast);
}

// A whole run of tenths, the timer waking up with jitter, and in a hidden tab once a
// second: the ticks counted never run ahead of the clock, nor fall more than one behind.
void tst_WebPlatform::ticksOfARun_data()
{
    QTest::addColumn<int>("jitter"); // each wake-up up to this many ms late or early
    QTest::addColumn<int>("hiddenEvery"); // from the 5th second on, a wake-up a second (0: never)
    QTest::newRow("steady") << 0 << 0;
    QTest::newRow("jitter 20 ms") << 20 << 0;
    QTest::newRow("jitter 60 ms") << 60 << 0;
    QTest::newRow("hidden tab") << 10 << 1000;
}

void tst_WebPlatform::ticksOfARun()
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
        QVERIFY2(counted * interval <= now + interval / 4, qPrintable(QStringLiteral("ahead at %1 ms").arg(now)));
        QVERIFY2(counted * interval > now - 2 * interval - jitter,
                 qPrintable(QStringLiteral("behind at %1 ms").arg(now)));
    }
}

QTEST_MAIN(tst_WebPlatform)
#include "tst_webplatform.moc"
