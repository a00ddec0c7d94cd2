// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drillstate.h"
#include "drill/practicetime.h"

#include <QTest>

// Checks how a choice of practice time becomes the length of a run, counted in tenths of a second.
// A preset goes by its place in the list, and a typed answer is parsed, rounded and kept within
// what a qint16 can hold. Whatever gives no usable time falls back to one minute, 600. startRun
// then copies the length into the state and clears the counts of the run before.
class tst_PracticeTime : public QObject
{
    Q_OBJECT

private slots:
    void items();
    void presetDuration_data();
    void presetDuration();
    void customAnswer_data();
    void customAnswer();
    void startRunResetsTheState();
};

void tst_PracticeTime::items()
{
    const QStringList expected{QStringLiteral("一分鐘"),
                               QStringLiteral("五分鐘"),
                               QStringLiteral("十分鐘"),
                               QStringLiteral("十五分鐘"),
                               QStringLiteral("二十分鐘"),
                               QStringLiteral("三十分鐘"),
                               QString::fromUtf8("\xE8\x87\xAA\xE8\xA8\x82\xE2\x80\xA6")}; // 自訂 U+2026
    QCOMPARE(drill::practiceTimeItems(), expected);
    // The custom item has to stay last, after the presets, whose positions are the indices
    // presetDuration takes.
    QCOMPARE(drill::practiceTimeItems().at(drill::CustomTimeIndex), expected.last());
}

void tst_PracticeTime::presetDuration_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("duration");
    // -1 is what a combo box reports when nothing is selected, so a run can start without a choice
    // and lasts one minute.
    QTest::newRow("none chosen") << -1 << 600;
    QTest::newRow("one minute") << 0 << 600;
    QTest::newRow("five minutes") << 1 << 3000;
    QTest::newRow("ten minutes") << 2 << 6000;
    QTest::newRow("fifteen minutes") << 3 << 9000;
    QTest::newRow("twenty minutes") << 4 << 12000;
    QTest::newRow("thirty minutes") << 5 << 18000;
    // The list has seven items, numbered 0 to 6, so 7 is the first index past its end.
    QTest::newRow("index beyond the list") << 7 << 600;
    QTest::newRow("far negative index") << -20 << 600;
}

void tst_PracticeTime::presetDuration()
{
    QFETCH(int, index);
    QFETCH(int, duration);
    QCOMPARE(int(drill::presetDuration(index)), duration);
}

// The duration a run gets for what is typed into the "自訂…" prompt.
void tst_PracticeTime::customAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("duration");
    QTest::newRow("thirty seconds") << "30" << 300;
    QTest::newRow("two and a half") << "2.5" << 25;
    // 1.25 seconds is 12.5 tenths and 0.75 is 7.5. Both are exact halves and go to the even
    // neighbour, 12 and 8, where ordinary rounding would give 13 for the first.
    QTest::newRow("half to even, down") << "1.25" << 12;
    QTest::newRow("half to even, up") << "0.75" << 8;
    QTest::newRow("letters after the number") << "12abc" << 120;
    // 32767 tenths is the most a qint16 holds, a little under 55 minutes.
    QTest::newRow("longest run") << "3276.7" << 32767;
    QTest::newRow("cancel or empty") << "" << 600;
    QTest::newRow("letters only") << "abc" << 600;
    QTest::newRow("zero") << "0" << 600;
    QTest::newRow("negative") << "-5" << 600;
    QTest::newRow("below a twentieth") << "0.04" << 600;
    // 0.5 tenths rounds to the even 0, and a run of no length becomes one minute. 0.06 gives 0.6
    // tenths, which rounds up to 1 and is kept.
    QTest::newRow("a twentieth rounds to even zero") << "0.05" << 600;
    QTest::newRow("just one tenth") << "0.06" << 1;
    QTest::newRow("half a second") << "0.5" << 5;
    QTest::newRow("just too long holds at the longest") << "3276.75" << 32767;
    QTest::newRow("far too long holds at the longest") << "99999" << 32767;
    // A number too large for a double still counts as too long and not as unreadable, unlike the
    // word "inf" in the last row.
    QTest::newRow("beyond double range holds at the longest") << "1e999" << 32767;
    QTest::newRow("just too negative is one minute") << "-3276.85" << 600;
    QTest::newRow("far too negative is one minute") << "-1e9" << 600;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << 120;
    QTest::newRow("full-width point") << QStringLiteral("２．５") << 25;
    QTest::newRow("with the unit") << QStringLiteral("45 秒") << 450;
    QTest::newRow("inf is not a number") << "inf" << 600;
}

void tst_PracticeTime::customAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, duration);
    drill::DrillState state;
    // Goes through startRun so that the three fields set from the length are checked together with
    // the conversion.
    state.startRun(drill::durationFromAnswer(answer));
    QCOMPARE(int(state.Duration), duration);
    QCOMPARE(int(state.TimeLeft), duration);
    QCOMPARE(int(state.TimeTotal), duration);
}

void tst_PracticeTime::startRunResetsTheState()
{
    drill::DrillState state;
    // Values as an earlier run would leave them, so the zeros below show that startRun cleared the
    // counts.
    state.RightCount = 45;
    state.WrongCount = 3;
    state.ExpectedKey = 65;
    state.startRun(3000);
    QCOMPARE(state.TimeLeft, qint16(3000));
    QCOMPARE(state.TimeTotal, qint16(3000));
    QCOMPARE(state.Duration, qint16(3000));
    QCOMPARE(state.RightCount, qint16(0));
    QCOMPARE(state.WrongCount, qint16(0));
    QCOMPARE(state.ExpectedKey, qint16(65)); // the first ChangeText sets it
}

QTEST_GUILESS_MAIN(tst_PracticeTime)
#include "tst_practicetime.moc"
