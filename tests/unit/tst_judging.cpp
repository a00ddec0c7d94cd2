// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/judging.h"

#include <QTest>

// Checks the two rules behind the score: how a pressed key is judged against the expected one, and
// how the 16-bit counters grow. Both are plain functions of their arguments, so each table row is
// one call with no state carried over.
class tst_Judging : public QObject
{
    Q_OBJECT

private slots:
    void judge_data();
    void judge();
    void addToCount_data();
    void addToCount();
};

void tst_Judging::judge_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("judgement");
    // The judgements travel through the table as int, so the enum needs no registration as a meta
    // type.
    const int right = int(drill::Judgement::Right), skip = int(drill::Judgement::Skip),
              wrong = int(drill::Judgement::Wrong);
    // Codes are compared as numbers: 66 is B and 27 is Esc. Esc is the one key that skips; every
    // other mismatch, even Shift alone or code 0, is wrong.
    QTest::newRow("the letter shown") << 66 << 66 << right;
    QTest::newRow("another letter") << 67 << 66 << wrong;
    QTest::newRow("Esc skips") << 27 << 66 << skip;
    QTest::newRow("F12 counts as wrong") << 123 << 66 << wrong;
    QTest::newRow("Shift alone") << 16 << 66 << wrong;
    QTest::newRow("X, which no radical has") << 88 << 89 << wrong;
    QTest::newRow("a key without a code") << 0 << 65 << wrong;
}

void tst_Judging::judge()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, judgement);
    QCOMPARE(int(drill::judge(qint16(key), qint16(expected))), judgement);
}

void tst_Judging::addToCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("result");
    QTest::newRow("one key") << 0 << 1 << 1;
    QTest::newRow("Esc") << 10 << 2 << 12;
    QTest::newRow("just fits") << 32766 << 1 << 32767;
    QTest::newRow("holds at the top") << 32767 << 1 << 32767;
    // Esc counts for two, and the sum stops at the top: 32766 + 2 = 32768 gives 32767, where a
    // plain qint16 would wrap round to -32768.
    QTest::newRow("Esc below the top") << 32766 << 2 << 32767;
    QTest::newRow("Esc at the top") << 32767 << 2 << 32767;
    QTest::newRow("Esc just fits") << 32765 << 2 << 32767;
}

void tst_Judging::addToCount()
{
    QFETCH(int, count);
    QFETCH(int, keys);
    QFETCH(int, result);
    QCOMPARE(int(drill::addToCount(qint16(count), keys)), result);
}

// No window is involved, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_Judging)
#include "tst_judging.moc"
