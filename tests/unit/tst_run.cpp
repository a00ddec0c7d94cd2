// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/radicaltable.h"
#include "drill/run.h"

#include <QQueue>
#include <QTest>

using drill::Judgement;

namespace {

// A run over queued draws (an empty queue draws 0: entry 1, "a1", key A), played from a
// script of steps: a letter is its key, "Esc" and "F12" those keys, "tick" a tenth of a
// second; "×N" repeats a step. What every outcome said is written down as it comes.
struct Played
{
    QList<int> radicals; // the start's first radical, then each key's next one
    int judged = 0; // keys that said they were judged
    int counted = 0; // ticks that said they counted
    int ends = 0;
    std::optional<drill::Summary> summary;
    drill::Counts lastCounts; // as the latest judged key or counted tick said
};

Played play(drill::Run &run, qint16 duration, const QString &script)
{
    Played played;
    played.radicals << run.start(duration).radical;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QChar(0x00D7)); // ×
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        const QString name = parts[0];
        for (int i = 0; i < times; ++i) {
            if (name == QLatin1String("tick")) {
                const drill::TickOutcome outcome = run.tick();
                if (!outcome.counted) {
                    if (outcome.end)
                        qFatal("an end from a tick that did not count");
                    continue;
                }
                ++played.counted;
                played.lastCounts = outcome.counts;
                if (outcome.timeLeft != run.state().TimeLeft)
                    qFatal("the tick said %d tenths left, the run holds %d", outcome.timeLeft, run.state().TimeLeft);
                if (outcome.end) {
                    ++played.ends;
                    played.summary = outcome.end;
                }
                continue;
            }
            const qint16 code = name == QLatin1String("Esc") ? drill::KeyEscape
                : name == QLatin1String("F12")               ? drill::KeyF12
                                                             : qint16(name.at(0).unicode());
            const drill::KeyOutcome outcome = run.key(code);
            if (!outcome.judged) {
                if (outcome.nextRadical)
                    qFatal("a next radical from a key that was not judged");
                continue;
            }
            ++played.judged;
            played.lastCounts = outcome.counts;
            // A next radical exactly after a right key or an Esc.
            if (outcome.nextRadical.has_value() != (outcome.judgement != Judgement::Wrong))
                qFatal("%s: a next radical after a wrong key, or none after a right key or an Esc", qPrintable(name));
            if (outcome.nextRadical)
                played.radicals << *outcome.nextRadical;
        }
    }
    return played;
}

} // namespace

class tst_Run : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void judgementOfEachKey_data();
    void judgementOfEachKey();
    void endsOnceWithItsSummary();
    void stateBetweenRuns();
};

void tst_Run::sequences_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QList<int>>("radicals");
    QTest::addColumn<int>("expectedKey");
    QTest::addColumn<int>("judged");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<bool>("active");

    const auto r = [](int n) { return (static_cast<float>(n) - 0.5f) / 44.0f; }; // draws entry n
    // Entries: 1 "a1" (A), 22 "b" (B), 23 "c" (C), 44 "y" (Y).
    QTest::newRow("a right key draws the next radical")
        << 600 << QList<float>{r(22), r(23)} << "B" << 1 << 0 << QList<int>{22, 23} << int('C') << 1 << 600 << true;
    QTest::newRow("a wrong key keeps the radical")
        << 600 << QList<float>{r(22), r(23)} << "C" << 0 << 1 << QList<int>{22} << int('B') << 1 << 600 << true;
    QTest::newRow("Esc skips for two wrong keys")
        << 600 << QList<float>{r(22), r(44)} << "Esc" << 0 << 2 << QList<int>{22, 44} << int('Y') << 1 << 600 << true;
    QTest::newRow("F12 counts as a wrong key")
        << 600 << QList<float>{r(22)} << "F12" << 0 << 1 << QList<int>{22} << int('B') << 1 << 600 << true;
    QTest::newRow("a mixed sequence") << 600 << QList<float>{r(22), r(23), r(1), r(44)} << "B tick X C Esc tick×3 A"
                                      << 2 << 4 << QList<int>{22, 23, 1, 44} << int('Y') << 5 << 596 << true;
    QTest::newRow("a draw of 1 lands on the last entry")
        << 600 << QList<float>{1.0f} << "" << 0 << 0 << QList<int>{44} << int('Y') << 0 << 600 << true;
    QTest::newRow("the right count holds at 32,767")
        << 600 << QList<float>{} << "A×32770" << 32767 << 0 << QList<int>(32771, 1) << int('A') << 32770 << 600 << true;
    QTest::newRow("the wrong count holds at 32,767") << 600 << QList<float>{} << "C×32766 Esc Esc C" << 0 << 32767
                                                     << QList<int>(3, 1) << int('A') << 32769 << 600 << true;
    QTest::newRow("keys after the end change nothing") << 3 << QList<float>{r(22), r(23)} << "B tick×3 B C Esc F12" << 1
                                                       << 0 << QList<int>{22, 23} << int('C') << 1 << 0 << false;
    QTest::newRow("ticks after the end change nothing")
        << 2 << QList<float>{} << "tick×5" << 0 << 0 << QList<int>{1} << int('A') << 0 << 0 << false;
    QTest::newRow("below one tenth lasts a minute")
        << 0 << QList<float>{} << "tick" << 0 << 0 << QList<int>{1} << int('A') << 0 << 599 << true;
    QTest::newRow("a negative duration lasts a minute")
        << -32768 << QList<float>{} << "" << 0 << 0 << QList<int>{1} << int('A') << 0 << 600 << true;
    QTest::newRow("the longest run") << 32767 << QList<float>{} << "tick×32766" << 0 << 0 << QList<int>{1} << int('A')
                                     << 0 << 1 << true;
}

void tst_Run::sequences()
{
    QFETCH(int, duration);
    QFETCH(QList<float>, draws);
    QFETCH(QString, script);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QList<int>, radicals);
    QFETCH(int, expectedKey);
    QFETCH(int, judged);
    QFETCH(int, timeLeft);
    QFETCH(bool, active);

    QQueue<float> queue;
    for (float d : draws)
        queue.enqueue(d);
    drill::Run run([&queue] { return queue.isEmpty() ? 0.0f : queue.dequeue(); });
    const Played played = play(run, qint16(duration), script);

    QCOMPARE(run.state().RightCount, qint16(right));
    QCOMPARE(run.state().WrongCount, qint16(wrong));
    QCOMPARE(played.radicals, radicals);
    QCOMPARE(run.state().ExpectedKey, qint16(expectedKey));
    QCOMPARE(played.judged, judged);
    QCOMPARE(run.state().TimeLeft, qint16(timeLeft));
    QCOMPARE(run.isActive(), active);
    QCOMPARE(played.ends, active ? 0 : 1);
    if (played.judged || played.counted) // what the outcomes said is what the run holds
        QCOMPARE(played.lastCounts, (drill::Counts{qint16(right), qint16(wrong)}));
}

// Each key's judgement and what it adds, from a run showing B.
void tst_Run::judgementOfEachKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("judgement");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::newRow("the letter shown") << int('B') << int(Judgement::Right) << 1 << 0;
    QTest::newRow("another letter") << int('C') << int(Judgement::Wrong) << 0 << 1;
    QTest::newRow("Esc") << 27 << int(Judgement::Skip) << 0 << 2;
    QTest::newRow("F12") << 123 << int(Judgement::Wrong) << 0 << 1;
    QTest::newRow("Shift alone") << 16 << int(Judgement::Wrong) << 0 << 1;
}

void tst_Run::judgementOfEachKey()
{
    QFETCH(int, key);
    QFETCH(int, judgement);
    QFETCH(int, right);
    QFETCH(int, wrong);
    drill::Run run([] { return 21.5f / 44.0f; }); // always entry 22, "b"
    run.start(600);
    const drill::KeyOutcome outcome = run.key(qint16(key));
    QVERIFY(outcome.judged);
    QCOMPARE(int(outcome.judgement), judgement);
    QCOMPARE(outcome.counts, (drill::Counts{qint16(right), qint16(wrong)}));
}

// The tick that brings the time left to 0 ends the run, once, with the summary of the
// design's texts; the ticks before it say only the time left.
void tst_Run::endsOnceWithItsSummary()
{
    drill::Run run([] { return 0.0f; }); // key A
    run.start(3);
    run.key('A');
    run.key('A');
    run.key('B');
    drill::TickOutcome outcome = run.tick();
    QVERIFY(outcome.counted);
    QCOMPARE(outcome.timeLeft, qint16(2));
    QVERIFY(!outcome.end);
    run.tick();
    outcome = run.tick();
    QCOMPARE(outcome.timeLeft, qint16(0));
    if (!outcome.end) // a QVERIFY that clang-tidy sees through
        QFAIL("the last tick did not end the run");
    QCOMPARE(outcome.end->counts, (drill::Counts{2, 1}));
    QCOMPARE(outcome.end->timeTotal, qint16(3));
    QCOMPARE(outcome.end->speed, 6.667);
    QCOMPARE(outcome.end->text,
             QStringLiteral("---------- TIME OVER ----------\r\n\r\n正確 :  2\r\n\r\n錯誤 :  1\r\n\r\n"
                            "速度 : 6.667 字每秒"));
    QVERIFY(!run.isActive());
    outcome = run.tick();
    QVERIFY(!outcome.counted);
    QVERIFY(!outcome.end);

    // Stopped, as leaving the program stops it: no end, no more keys.
    run.start(600);
    run.stop();
    QVERIFY(!run.tick().counted);
    QVERIFY(!run.key('A').judged);
    QCOMPARE(run.state().TimeLeft, qint16(600));
}

// Between runs the state holds the latest run's values; the next start begins afresh.
void tst_Run::stateBetweenRuns()
{
    drill::Run run([] { return 0.0f; });
    QCOMPARE(run.state().TimeTotal, qint16(0)); // nothing before the first start
    QVERIFY(!run.isActive());
    QVERIFY(!run.key('A').judged);
    run.start(1);
    run.key('A');
    run.key('C');
    run.tick();
    QCOMPARE(run.counts(), (drill::Counts{1, 1}));
    QCOMPARE(run.state().TimeTotal, qint16(1));
    run.start(3000);
    QCOMPARE(run.counts(), (drill::Counts{0, 0}));
    QCOMPARE(run.state().TimeLeft, qint16(3000));
    QCOMPARE(run.state().TimeTotal, qint16(3000));
    QCOMPARE(run.state().Duration, qint16(3000));
}

QTEST_GUILESS_MAIN(tst_Run)
#include "tst_run.moc"
