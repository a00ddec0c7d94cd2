// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces: each control's as fontconfig gives it, and the choice from what a system has.

#include "window/fonts.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QTest>

namespace {

enum class Face {
    Default,
    Ming,
    Kai,
    Display
};

} // namespace

class tst_Fonts : public QObject
{
    Q_OBJECT

private slots:
    void fonts_data();
    void fonts();
    void faceChoice_data();
    void faceChoice();
};

void tst_Fonts::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    const int ming = int(Face::Ming), kai = int(Face::Kai), display = int(Face::Display);
    for (const char *name :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Command1", "Command2"})
        QTest::newRow(name) << QString::fromLatin1(name) << ming << 18.0 << true;
    QTest::newRow("Label9(0)") << "Label9(0)" << kai << 14.25 << true;
    QTest::newRow("Label9(1)") << "Label9(1)" << kai << 14.25 << true;
    QTest::newRow("Label8(0)") << "Label8(0)" << display << 36.0 << false;
    QTest::newRow("Label8(2)") << "Label8(2)" << display << 36.0 << false;
    QTest::newRow("Label8(1)") << "Label8(1)" << display << 48.0 << false;
    QTest::newRow("Combo1 uses the window's font") << "Combo1" << int(Face::Default) << 9.0 << false;
    QTest::newRow("Frame2 uses the window's font") << "Frame2" << int(Face::Default) << 9.0 << false;
    QTest::newRow("Text1 uses the window's font") << "Text1" << int(Face::Default) << 9.0 << false;
}

// The face each control really gets from fontconfig is a Traditional Chinese face of the
// right style, at the design's size (96 dpi: 18 pt is 24 px).
void tst_Fonts::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    WindowFixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    const QFontInfo info(widget->font());
    QStringList candidates;
    switch (Face(face)) {
    case Face::Ming: candidates = window::mingFamilies(); break;
    case Face::Kai: candidates = window::kaiFamilies(); break;
    case Face::Display: candidates = window::displayFamilies(); break;
    case Face::Default: candidates = window::mingFamilies(); break;
    }
    // By the names the faces go by here (in a Chinese locale, TW-Kai is 全字庫正楷體).
    QStringList acceptable;
    for (const QString &candidate : candidates)
        acceptable << QFontInfo(QFont(candidate)).family();
    qInfo("%s: %s", qPrintable(name), qPrintable(info.family())); // what this system has
    QVERIFY2(acceptable.contains(info.family()), qPrintable(info.family()));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(info.bold(), bold);
    QVERIFY(!info.italic());
    QVERIFY(!widget->font().underline() && !widget->font().strikeOut());
    QCOMPARE(info.pixelSize(), qRound(points * 96 / 72));
}

// The faces chosen from what a system has, by the names it answers to (Qt knows a face by
// each of its names). The first choice decides the look; the rest are Qt's fallbacks.
void tst_Fonts::faceChoice_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("ming");
    QTest::addColumn<QString>("kai");
    QTest::addColumn<QString>("display");
    const QStringList jhengHei{QStringLiteral("微軟正黑體"), QStringLiteral("Microsoft JhengHei")};
    const QStringList traditionalChinese{QStringLiteral("新細明體"), QStringLiteral("PMingLiU"),
                                         QStringLiteral("細明體"),   QStringLiteral("MingLiU"),
                                         QStringLiteral("標楷體"),   QStringLiteral("DFKai-SB")};
    const QStringList latin{QStringLiteral("Segoe UI"), QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    const QStringList debian{QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UKai TW"),
                             QStringLiteral("Noto Serif CJK TC"), QStringLiteral("DejaVu Sans")};
    QTest::newRow("Traditional Chinese Windows") << traditionalChinese + jhengHei + latin << "新細明體"
                                                 << "標楷體"
                                                 << "新細明體";
    // Its English names first; the Chinese ones are aliases.
    QTest::newRow("English Windows with the Chinese (Traditional) supplemental fonts")
        << QStringList{QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"), QStringLiteral("DFKai-SB"),
                       QStringLiteral("Microsoft JhengHei")}
            + latin
        << "PMingLiU"
        << "DFKai-SB"
        << "PMingLiU";
    QTest::newRow("English Windows without them")
        << QStringList{QStringLiteral("Microsoft JhengHei")} + latin << "Microsoft JhengHei"
        << "Microsoft JhengHei"
        << "Microsoft JhengHei";
    QTest::newRow("English Windows with MingLiU alone")
        << QStringList{QStringLiteral("MingLiU")} + jhengHei + latin << "MingLiU"
        << "微軟正黑體"
        << "MingLiU";
    QTest::newRow("Debian, C locale") << debian + QStringList{QStringLiteral("TW-Kai")} << "AR PL UMing TW"
                                      << "TW-Kai"
                                      << "Noto Serif CJK TC";
    // Qt lists TW-Kai as 全字庫正楷體 there, and still answers to TW-Kai.
    QTest::newRow("Debian, zh_TW locale")
        << debian + QStringList{QStringLiteral("全字庫正楷體"), QStringLiteral("TW-Kai")} << "AR PL UMing TW"
        << "TW-Kai"
        << "Noto Serif CJK TC";
    QTest::newRow("Debian without the Kai of the CNS 11643 fonts") << debian << "AR PL UMing TW"
                                                                   << "AR PL UKai TW"
                                                                   << "Noto Serif CJK TC";
    QTest::newRow("Debian with Noto CJK for the Ming faces")
        << QStringList{QStringLiteral("Noto Serif CJK TC"), QStringLiteral("TW-Kai")} << "Noto Serif CJK TC"
        << "TW-Kai"
        << "Noto Serif CJK TC";
    // Nothing to choose from: every name stays, for Qt to find what it can.
    QTest::newRow("no Chinese face at all") << latin << "新細明體"
                                            << "標楷體"
                                            << "Noto Serif CJK TC";
}

void tst_Fonts::faceChoice()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, ming);
    QFETCH(QString, kai);
    QFETCH(QString, display);
    const window::FamilyTest has = [&](const QString &family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    const QStringList chosenMing = window::chooseFamilies(window::mingFamilies(), has);
    const QStringList chosenKai = window::chooseFamilies(window::kaiFamilies(), has);
    const QStringList chosenDisplay = window::chooseFamilies(window::displayFamilies(), has);
    QCOMPARE(chosenMing.value(0), ming);
    QCOMPARE(chosenKai.value(0), kai);
    QCOMPARE(chosenDisplay.value(0), display);
    // Where something was found, nothing that is not there: every name asked for is one
    // the system has.
    for (const QStringList *chosen : {&chosenMing, &chosenKai, &chosenDisplay})
        if (has(chosen->value(0)))
            for (const QString &family : *chosen)
                QVERIFY2(has(family), qPrintable(family));
}

QTEST_MAIN(tst_Fonts)
#include "tst_fonts.moc"
