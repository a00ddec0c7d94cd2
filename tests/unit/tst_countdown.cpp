// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/countdown.h"
#include "platform/conversions.h"

#include <QTest>

// Checks the texts a run shows while it counts down, in its summary and in the results frame,
// together with the speed worked out from the right keys and the run's length. Times are in tenths
// of a second. Each slot with a table takes its rows from the _data slot of the same name, and a
// QFETCH must name a column with the type it was added with. The tables hold int, which the tests
// narrow to qint16 for the calls, so a row must stay within 32767.
class tst_Countdown : public QObject
{
    Q_OBJECT

private slots:
    void liveTime_data();
    void liveTime();
    void liveCounts_data();
    void liveCounts();
    void shownSpeed_data();
    void shownSpeed();
    void summaryOfAOneMinuteRun();
    void resultsFrame_data();
    void resultsFrame();
};

void tst_Countdown::liveTime_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenths") << 2999 << QStringLiteral("時間尚餘 : 299.9 秒");
    QTest::newRow("whole seconds have no point") << 600 << QStringLiteral("時間尚餘 : 60 秒");
    QTest::newRow("first tick of a minute") << 599 << QStringLiteral("時間尚餘 : 59.9 秒");
    QTest::newRow("zero before the point") << 1 << QStringLiteral("時間尚餘 : 0.1 秒");
    QTest::newRow("the end") << 0 << QStringLiteral("時間尚餘 : 0 秒");
    // The largest qint16, so no longer run can be passed in: 32767 tenths are 3276.7 seconds.
    QTest::newRow("longest run") << 32767 << QStringLiteral("時間尚餘 : 3276.7 秒");
}

void tst_Countdown::liveTime()
{
    QFETCH(int, timeLeft);
    QFETCH(QString, text);
    QCOMPARE(drill::liveTimeText(qint16(timeLeft)), text);
}

void tst_Countdown::liveCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("none yet") << 0 << QStringLiteral("正確 :  0") << QStringLiteral("錯誤 :  0");
    QTest::newRow("some") << 45 << QStringLiteral("正確 :  45") << QStringLiteral("錯誤 :  45");
    QTest::newRow("the top") << 32767 << QStringLiteral("正確 :  32767") << QStringLiteral("錯誤 :  32767");
}

void tst_Countdown::liveCounts()
{
    QFETCH(int, count);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QCOMPARE(drill::liveRightText(qint16(count)), right);
    QCOMPARE(drill::liveWrongText(qint16(count)), wrong);
}

void tst_Countdown::shownSpeed_data()
{
    QTest::addColumn<int>("timeTotal");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("shown");
    // Keys a second are right x 10 / timeTotal, to three decimals at most: 45 x 10 / 600 = 0.75.
    QTest::newRow("three quarters") << 600 << 45 << "0.75";
    QTest::newRow("whole number") << 600 << 120 << "2";
    QTest::newRow("rounded up") << 600 << 37 << "0.617";
    QTest::newRow("five minutes") << 3000 << 200 << "0.667";
    // 90 / 12000 is 0.0075, a tie that binary floating point cannot hold exactly; it must still go
    // up to 0.008.
    QTest::newRow("a half, judged on 15 digits") << 12000 << 9 << "0.008";
    // 30 / 12000 is 0.0025, another tie: rounding halves to the even digit would give 0.002.
    QTest::newRow("twenty minutes, three keys") << 12000 << 3 << "0.003";
    QTest::newRow("no right key") << 600 << 0 << "0";
    QTest::newRow("below half a thousandth") << 32767 << 1 << "0";
    QTest::newRow("largest 16-bit product") << 600 << 3276 << "54.6";
    // 3277 x 10 = 32770 no longer fits a qint16, while 32760 in the row before still does.
    QTest::newRow("product beyond 16 bits") << 600 << 3277 << "54.617";
    QTest::newRow("the top count in a tenth") << 1 << 32767 << "327670";
}

void tst_Countdown::shownSpeed()
{
    QFETCH(int, timeTotal);
    QFETCH(int, right);
    QFETCH(QString, shown);
    // Compared as text, so that the rounding and the dropped trailing zeros are both checked.
    QCOMPARE(platform::NumberText(drill::shownSpeed(qint16(right), qint16(timeTotal))), shown);
}

void tst_Countdown::summaryOfAOneMinuteRun()
{
    const QString expected = QStringLiteral(
        "---------- TIME OVER ----------\r\n\r\n正確 :  45\r\n\r\n錯誤 :  3\r\n\r\n速度 : 0.75 字每秒");
    QCOMPARE(drill::summaryText(45, 3, drill::shownSpeed(45, 600)), expected);
}

void tst_Countdown::resultsFrame_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("timeTotal");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one-minute example") << 45 << 3 << 600
                                        << QStringList{QStringLiteral("正確字數\uFF1A 45"),
                                                       QStringLiteral("錯誤字數\uFF1A 3"),
                                                       QStringLiteral("平均速度\uFF1A0.75 字每秒"),
                                                       QStringLiteral("使用時間\uFF1A60 秒")};
    // A right count of zero gives speed 0, and 25 tenths keep their decimal as 2.5.
    QTest::newRow("two and a half seconds, nothing typed")
        << 0 << 0 << 25
        << QStringList{QStringLiteral("正確字數\uFF1A 0"), QStringLiteral("錯誤字數\uFF1A 0"),
                       QStringLiteral("平均速度\uFF1A0 字每秒"), QStringLiteral("使用時間\uFF1A2.5 秒")};
}

void tst_Countdown::resultsFrame()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, timeTotal);
    QFETCH(QStringList, texts);
    const double speed = drill::shownSpeed(qint16(right), qint16(timeTotal));
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{drill::resultRightText(qint16(right)), drill::resultWrongText(qint16(wrong)),
                          drill::resultSpeedText(speed), drill::resultTimeText(qint16(timeTotal))}),
             texts);
}

// Only text and numbers are tested, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_Countdown)
#include "tst_countdown.moc"
