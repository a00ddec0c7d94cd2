// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/nameplatelabel.h"

#include <QTest>

// Feeds texts to nameplateLines and compares the whole list of lines it returns, so both the place
// of the break and the number of lines are checked.
class tst_NamePlate : public QObject
{
    Q_OBJECT

private slots:
    void nameplateLines_data();
    void nameplateLines();
};

void tst_NamePlate::nameplateLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the credit line") << QStringLiteral("Ambreloc2009") << QStringList{"Ambreloc", "2009"};
    QTest::newRow("one digit") << QStringLiteral("A1") << QStringList{"A", "1"};
    // With nothing before the digits there is no break, and so no empty first line.
    QTest::newRow("digits alone") << QStringLiteral("2009") << QStringList{"2009"};
    QTest::newRow("no digits at the end") << QStringLiteral("Am2breloc") << QStringList{"Am2breloc"};
    // An empty text still gives one line, which is empty, rather than an empty list.
    QTest::newRow("empty") << QString() << QStringList{QString()};
    // Digits outside ASCII count as digits too.
    QTest::newRow("full-width digits") << QStringLiteral("名稱２００９") << QStringList{"名稱", "２００９"};
}

// The name over the year: the break comes before the trailing digits only.
void tst_NamePlate::nameplateLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(window::nameplateLines(text), lines);
}
QTEST_MAIN(tst_NamePlate)
#include "tst_nameplate.moc"
