// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "brokenpictures.h"
#include "formfixture.h"
#include "platform/qtruntime.h"
#include "scriptedruntime.h"
#include "window/appinfo.h"
#include "window/fonts.h"
#include "window/form1.h"
#include "window/nameplatelabel.h"
#include "window/picturebox.h"
#include "window/rawpicture.h"

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>

using window::Form1;
using window::PictureBox;

Q_DECLARE_METATYPE(QRect)

namespace {

enum class Face {
    Default,
    Ming,
    Kai,
    Display
};

// Our pictures decoded here, independently of the program's reader: 8-bit run-length
// coding as tools/bmpwriter.cpp writes it (runs, end of line, end of picture; rows from the
// bottom up). A null image for anything else.
QImage decodeOurPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = file.readAll();
    const auto u32 = [&](qsizetype at) {
        return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 | quint32(quint8(d[at + 2])) << 16
            | quint32(quint8(d[at + 3])) << 24;
    };
    if (d.size() < 54 || !d.startsWith("BM") || u32(14) != 40 || u32(30) != 1 || quint8(d[28]) != 8)
        return {};
    const int width = int(u32(18)), height = int(u32(22));
    const quint32 colours = u32(46) ? u32(46) : 256;
    QList<QRgb> palette;
    for (quint32 i = 0; i < colours; ++i)
        palette << (u32(54 + 4 * qsizetype(i)) | 0xFF000000u);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(palette.value(0));
    qsizetype at = u32(10);
    int x = 0, y = height - 1;
    while (at + 2 <= d.size()) {
        const int count = quint8(d[at]), value = quint8(d[at + 1]);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < width && y >= 0; ++i)
                image.setPixel(x++, y, palette.value(value));
        } else if (value == 0) {
            x = 0;
            --y;
        } else if (value == 1) {
            return image;
        } else {
            return {}; // a form our writer never uses
        }
    }
    return {};
}

} // namespace

class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void geometry_data();
    void geometry();
    void captions_data();
    void captions();
    void fonts_data();
    void fonts();
    void faceChoice_data();
    void faceChoice();
    void colours_data();
    void colours();
    void wrappedLines_data();
    void wrappedLines();
    void nameplateLines_data();
    void nameplateLines();
    void stacking();
    void focusAndTabOrder();
    void startState();
    void background();
    void rawPictureForms_data();
    void rawPictureForms();

    void startOfRun_data();
    void startOfRun();
    void customTimeAsksEveryStart();
    void startLeavesTheScreenAlone();
    void secondRunStartsAfresh();
    void changeTextShowsTheDrawnEntry_data();
    void changeTextShowsTheDrawnEntry();
    void missingPictureDoesNotStopTheRun_data();
    void missingPictureDoesNotStopTheRun();
    void placeholderDoesNotTellTheKey();
    void exitEndsTheProgram();
    void buttonHeldAcrossATick_data();
    void buttonHeldAcrossATick();
    void nothingRunsAfterTheRealExit();
};

void tst_Form1::window()
{
    Fixture f;
    QCOMPARE(f.form.windowTitle(), window::ApplicationTitle);
    QCOMPARE(f.form.size(), QSize(1002, 727));
    QCOMPARE(f.form.minimumSize(), f.form.maximumSize());
    const Qt::WindowFlags flags = f.form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.form.windowType(), Qt::Window); // a top-level window, in the task bar
}

void tst_Form1::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");
    auto row = [](const char *name, const char *container, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << QRect(l, t, w, h);
    };
    row("Combo1", "Form1", 56, 416, 161, 20);
    row("Frame2", "Form1", 56, 600, 689, 113);
    row("Label7", "Frame2", 344, 64, 289, 33);
    row("Label6", "Frame2", 344, 24, 289, 33);
    row("Label5", "Frame2", 16, 64, 289, 33);
    row("Label4", "Frame2", 16, 24, 289, 33);
    row("Command2", "Form1", 56, 536, 145, 41);
    row("Command1", "Form1", 56, 472, 153, 41);
    row("Text1", "Form1", 584, 656, 105, 19);
    row("Label8(2)", "Form1", 616, 64, 385, 57);
    row("Label8(1)", "Form1", 32, 24, 209, 129);
    row("Label9(1)", "Form1", 56, 264, 185, 73);
    row("Label8(0)", "Form1", 640, 16, 321, 49);
    row("Image1", "Form1", 784, 192, 193, 169);
    row("Image2", "Form1", 784, 192, 193, 169);
    row("Image3", "Form1", 272, 64, 345, 441);
    row("Label9(0)", "Form1", 56, 368, 169, 49);
    row("Label3", "Form1", 776, 608, 281, 49);
    row("Label2", "Form1", 776, 544, 153, 41);
    row("Label1", "Form1", 784, 488, 153, 41);
}

void tst_Form1::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    Fixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), rect);
}

void tst_Form1::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("Frame2") << "Frame2" << QStringLiteral("成績") << -1;
    QTest::newRow("Label7") << "Label7" << QStringLiteral("使用時間\uFF1A") << left;
    QTest::newRow("Label6") << "Label6" << QStringLiteral("平均速度\uFF1A") << left;
    QTest::newRow("Label5") << "Label5" << QStringLiteral("錯誤字數\uFF1A") << left;
    QTest::newRow("Label4") << "Label4" << QStringLiteral("正確字數\uFF1A") << left;
    QTest::newRow("Command2") << "Command2" << QStringLiteral("離開") << -1;
    QTest::newRow("Command1") << "Command1" << QStringLiteral("開始") << -1;
    QTest::newRow("Text1") << "Text1" << QStringLiteral("Text1") << -1;
    QTest::newRow("Label8(2)") << "Label8(2)" << window::NameSecondHalf << centre;
    QTest::newRow("Label8(1)") << "Label8(1)" << QStringLiteral("Ambreloc2009") << right;
    QTest::newRow("Label9(1)") << "Label9(1)"
                               << QString::fromUtf8("\xE6\x8C\x89\"Esc\"\xE6\x9C\x83\xE8\xB7\xB3\xE8\x87\xB3"
                                                    "\xE4\xB8\x8B\xE4\xB8\x80\xE5\x80\x8B\xE5\x80\x89\xE9\xA0\xA1"
                                                    "\xE5\xAD\x97\xE6\xAF\x8D,\xE4\xBD\x86\xE6\xAF\x8F\xE6\xAC\xA1"
                                                    "\xE6\x9C\x83\xE4\xBB\xA5\xE9\x8C\xAF\xE5\x85\xA9\xE5\x80\x8B"
                                                    "\xE8\xA8\x88\xE7\xAE\x97\xE3\x80\x82")
                               << right;
    QTest::newRow("Label8(0)") << "Label8(0)" << window::NameFirstHalf << left;
    QTest::newRow("Label9(0)") << "Label9(0)" << QStringLiteral("請選擇練習時間 (預設為一分鐘)") << left;
    QTest::newRow("Label3") << "Label3" << QStringLiteral("---") << left;
    QTest::newRow("Label2") << "Label2" << QStringLiteral("---") << left;
    QTest::newRow("Label1") << "Label1" << QStringLiteral("---") << left;
}

void tst_Form1::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    Fixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->textFormat() == Qt::RichText, false);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->text().contains(QLatin1Char('&'))); // no access key
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), text);
    } else {
        QFAIL("unexpected kind of control");
    }
}

void tst_Form1::fonts_data()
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
void tst_Form1::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    Fixture f;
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
void tst_Form1::faceChoice_data()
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

void tst_Form1::faceChoice()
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

void tst_Form1::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("opaque"); // paints its own background
    const QColor yellow(255, 255, 0), blue(0, 0, 255);
    for (const char *name : {"Label1", "Label2", "Label3", "Label9(0)", "Label9(1)", "Label8(1)"})
        QTest::newRow(name) << QString::fromLatin1(name) << yellow << false;
    QTest::newRow("Label8(0)") << "Label8(0)" << blue << false;
    QTest::newRow("Label8(2)") << "Label8(2)" << blue << false;
    const QColor defaultText = QPalette().color(QPalette::WindowText);
    for (const char *name : {"Label4", "Label5", "Label6", "Label7"})
        QTest::newRow(name) << QString::fromLatin1(name) << defaultText << false; // shows the frame's face
    QTest::newRow("Frame2") << "Frame2" << defaultText << true;
}

void tst_Form1::colours()
{
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QFETCH(bool, opaque);
    Fixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->palette().color(QPalette::WindowText), text);
    QCOMPARE(widget->autoFillBackground(), opaque);
    if (opaque)
        QCOMPARE(widget->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
}

void tst_Form1::wrappedLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    QTest::newRow("practice time hint") << "Label9(0)" << 2;
    QTest::newRow("Esc hint") << "Label9(1)" << 3;
    QTest::newRow("result label") << "Label4" << 1;
}

// The hints wrap inside their labels onto the lines the design sizes them for.
void tst_Form1::wrappedLines()
{
    QFETCH(QString, name);
    QFETCH(int, lines);
    Fixture f;
    auto *label = f.form.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    const int height = label->heightForWidth(label->width());
    QCOMPARE(qRound(double(height) / label->fontMetrics().lineSpacing()), lines);
    QVERIFY(height <= label->height() + label->fontMetrics().descent());
}

void tst_Form1::nameplateLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the credit line") << QStringLiteral("Ambreloc2009") << QStringList{"Ambreloc", "2009"};
    QTest::newRow("one digit") << QStringLiteral("A1") << QStringList{"A", "1"};
    QTest::newRow("digits alone") << QStringLiteral("2009") << QStringList{"2009"};
    QTest::newRow("no digits at the end") << QStringLiteral("Am2breloc") << QStringList{"Am2breloc"};
    QTest::newRow("empty") << QString() << QStringList{QString()};
    QTest::newRow("full-width digits") << QStringLiteral("名稱２００９") << QStringList{"名稱", "２００９"};
}

// The name over the year: the break comes before the trailing digits only.
void tst_Form1::nameplateLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(window::nameplateLines(text), lines);
}

// Siblings later in children() lie above earlier ones.
void tst_Form1::stacking()
{
    Fixture f;
    QStringList order;
    for (QObject *child : f.form.children())
        if (child->isWidgetType())
            order << child->objectName();
    auto above = [&](const char *upper, const char *lower) {
        return order.indexOf(QLatin1String(upper)) > order.indexOf(QLatin1String(lower));
    };
    QVERIFY(above("Frame2", "Text1"));
    QVERIFY(above("Image1", "Image2"));
    for (const char *control : {"Combo1", "Frame2", "Command1", "Command2", "Text1"})
        for (const char *flat :
             {"Label8(2)", "Label8(1)", "Label9(1)", "Label8(0)", "Image1", "Image3", "Label3", "Label1"})
            QVERIFY2(above(control, flat), qPrintable(QStringLiteral("%1 over %2").arg(control, flat)));
    QVERIFY(above("Combo1", "Frame2"));
    QVERIFY(above("Label8(2)", "Label8(1)"));
    QVERIFY(above("Label8(0)", "Image1"));
    QVERIFY(above("Image3", "Label9(0)"));
    QVERIFY(above("Label2", "Label1"));
}

void tst_Form1::focusAndTabOrder()
{
    Fixture f;
    QStringList chain;
    QWidget *w = f.control("Command1");
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.control("Command1"));
    const QStringList expected{QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Combo1"),
                               QStringLiteral("Text1")};
    QCOMPARE(chain, expected);
    for (const char *name : {"Label1", "Label4", "Label8(1)", "Frame2", "Image3"})
        QCOMPARE(f.control(name)->focusPolicy(), Qt::NoFocus);
    for (const char *name : {"Command1", "Command2"}) {
        auto *button = f.control<QPushButton>(name);
        QVERIFY(!button->isDefault());
    }
    QCOMPARE(f.form.focusWidget(), f.control("Command1"));
    // No input method may take the drill's keys: Text1 says so when an input method asks.
    QVERIFY(!f.control("Text1")->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QVERIFY(QCoreApplication::sendEvent(f.control("Text1"), &query));
    QCOMPARE(query.value(Qt::ImEnabled), QVariant(false));
}

void tst_Form1::startState()
{
    Fixture f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QCOMPARE(f.combo()->currentIndex(), -1);
    QCOMPARE(f.combo()->currentText(), QString());
    QCOMPARE(f.combo()->count(), 7);
    QVERIFY(!f.combo()->isEditable());
    QCOMPARE(f.timer("Timer1")->interval(), 100);
    QCOMPARE(f.timer("Timer2")->interval(), 1000);
    QVERIFY(!f.timer("Timer1")->isActive());
    QVERIFY(!f.timer("Timer2")->isActive());
    QVERIFY(f.control("Command1")->isEnabled());
    QVERIFY(f.control("Command2")->isEnabled());
    QVERIFY(f.control<PictureBox>("Image3")->picture().isNull());
    QVERIFY(f.control<PictureBox>("Image3")->isVisible());
    QVERIFY(!f.control("Image1")->isVisible());
    QVERIFY(!f.control("Image2")->isVisible());
    const drill::DrillState &s = f.form.state();
    QCOMPARE(s.TimeLeft, qint16(0));
    QCOMPARE(s.Duration, qint16(0));
    QCOMPARE(s.TimeTotal, qint16(0));
    QCOMPARE(s.RightCount, qint16(0));
    QCOMPARE(s.WrongCount, qint16(0));
    QCOMPARE(s.ExpectedKey, qint16(0));
}

// The background is drawn unscaled from the top-left corner, pixel for pixel as stored
// (read here from the source file, by its own reading of the stored form): every pixel of
// the client area, with the controls over it hidden.
void tst_Form1::background()
{
    Fixture f;
    for (QWidget *child : f.form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const QImage shown = f.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(1002, 727));
    QFile file(QStringLiteral(SOURCE_DIR "/resources/background.rgb32"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto word = [&](qsizetype at) {
        return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
            | quint32(quint8(data[at + 3])) << 24;
    };
    QCOMPARE(data.left(4), QByteArray("CJBG"));
    QCOMPARE(word(4), 1011u);
    QCOMPARE(word(8), 938u);
    QCOMPARE(data.size(), 16 + qsizetype(1011) * 938 * 4);
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != word(16 + (qsizetype(y) * 1011 + x) * 4) && differing++ == 0)
                first = {x, y};
    QVERIFY2(differing == 0,
             qPrintable(
                 QStringLiteral("%1 pixels differ, the first at %2, %3").arg(differing).arg(first.x()).arg(first.y())));
}

// The stored form is read only when whole; in place where aligned, else as a copy.
void tst_Form1::rawPictureForms_data()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 90 * y, 7 + x + y));
    const QByteArray good = window::rawPictureData(picture);
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::newRow("whole") << good << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("header only") << good.left(window::RawPictureHeaderSize) << false;
    QTest::newRow("one byte short") << good.chopped(1) << false;
    QTest::newRow("one byte more") << good + '\0' << false;
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("other magic") << magic << false;
    // 2^31 x 2^31 pixels of 4 bytes: 2^64 bytes, which wraps to the 0 bytes that follow.
    QByteArray wrapping = good.left(window::RawPictureHeaderSize);
    wrapping[4] = wrapping[5] = wrapping[6] = wrapping[8] = wrapping[9] = wrapping[10] = 0;
    wrapping[7] = wrapping[11] = char(0x80);
    QTest::newRow("sides whose bytes wrap") << wrapping << false;
    QByteArray zero = good;
    zero[8] = 0;
    QTest::newRow("no rows") << zero << false;
}

void tst_Form1::rawPictureForms()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QImage expected(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            expected.setPixel(x, y, qRgb(40 * x, 90 * y, 7 + x + y));
    // Once at an aligned place, once one byte off it.
    QByteArray buffer(data.size() + 8, '\0');
    for (const int offset : {0, 1}) {
        auto *start = reinterpret_cast<uchar *>(buffer.data());
        start += (alignof(quint32) - reinterpret_cast<quintptr>(start) % alignof(quint32)) % alignof(quint32) + offset;
        std::memcpy(start, data.constData(), size_t(data.size()));
        const QImage image = window::rawPicture(start, data.size());
        QCOMPARE(!image.isNull(), valid);
        if (valid) {
            QCOMPARE(image, expected);
            const bool inPlace = image.constBits() == start + window::RawPictureHeaderSize;
            QCOMPARE(inPlace, offset == 0);
        }
    }
}

void tst_Form1::startOfRun_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("duration");
    QTest::newRow("nothing chosen") << -1 << QString() << 600;
    QTest::newRow("一分鐘") << 0 << QString() << 600;
    QTest::newRow("五分鐘") << 1 << QString() << 3000;
    QTest::newRow("十分鐘") << 2 << QString() << 6000;
    QTest::newRow("十五分鐘") << 3 << QString() << 9000;
    QTest::newRow("二十分鐘") << 4 << QString() << 12000;
    QTest::newRow("三十分鐘") << 5 << QString() << 18000;
    QTest::newRow("custom 30") << 6 << "30" << 300;
    QTest::newRow("custom 2.5") << 6 << "2.5" << 25;
    QTest::newRow("custom 1.25") << 6 << "1.25" << 12;
    QTest::newRow("custom 12 and letters") << 6 << "12abc" << 120;
    QTest::newRow("custom cancelled") << 6 << QString() << 600;
    QTest::newRow("custom negative") << 6 << "-5" << 600;
    QTest::newRow("custom too long") << 6 << "5000" << 32767;
    QTest::newRow("custom far too negative") << 6 << "-99999" << 600;
}

void tst_Form1::startOfRun()
{
    QFETCH(int, index);
    QFETCH(QString, answer);
    QFETCH(int, duration);
    Fixture f;
    f.runtime.answers.enqueue(answer);
    f.runtime.draws.enqueue(drawFor(22)); // entry 22: "b"
    f.start(index);

    const drill::DrillState &s = f.form.state();
    QCOMPARE(int(s.Duration), duration);
    QCOMPARE(int(s.TimeLeft), duration);
    QCOMPARE(int(s.TimeTotal), duration);
    QCOMPARE(s.RightCount, qint16(0));
    QCOMPARE(s.WrongCount, qint16(0));
    QCOMPARE(s.ExpectedKey, qint16('B'));
    QVERIFY(f.timer("Timer1")->isActive());
    QVERIFY(!f.control("Command1")->isEnabled());
    QVERIFY(f.control("Command2")->isEnabled());
    QCOMPARE(f.control<PictureBox>("Image3")->picture().size(), QSize(690, 882));
    if (index == 6) {
        QCOMPARE(f.runtime.prompts, QStringList{QStringLiteral("請輸入時間|請輸入時間單位 (秒)\uFF1A")});
    } else {
        QVERIFY(f.runtime.prompts.isEmpty());
    }
}

void tst_Form1::customTimeAsksEveryStart()
{
    Fixture f;
    f.runtime.answers << QStringLiteral("30") << QStringLiteral("2.5");
    f.start(6);
    QCOMPARE(f.form.state().Duration, qint16(300));
    f.timer("Timer1")->stop(); // as the end of a run does
    f.control("Command1")->setEnabled(true);
    f.control<QPushButton>("Command1")->click();
    QCOMPARE(f.runtime.prompts.size(), 2);
    QCOMPARE(f.form.state().Duration, qint16(25));
}

// Starting writes only the state, the timer, the button and the picture.
void tst_Form1::startLeavesTheScreenAlone()
{
    Fixture f;
    auto *label3 = f.control<QLabel>("Label3");
    auto *label4 = f.control<QLabel>("Label4");
    f.control<QLineEdit>("Text1")->setText(QStringLiteral("xyz"));
    f.start(0);
    QCOMPARE(label3->text(), QStringLiteral("---"));
    QCOMPARE(label4->text(), QStringLiteral("正確字數\uFF1A"));
    QCOMPARE(f.control<QLineEdit>("Text1")->text(), QStringLiteral("xyz"));
    QVERIFY(!f.timer("Timer2")->isActive());
    QCOMPARE(f.combo()->currentIndex(), 0);
    QVERIFY(f.combo()->isEnabled());
}

void tst_Form1::secondRunStartsAfresh()
{
    Fixture f;
    f.start(1);
    QCOMPARE(f.form.state().TimeTotal, qint16(3000));
    f.timer("Timer1")->stop();
    f.control("Command1")->setEnabled(true);
    f.combo()->setCurrentIndex(5);
    f.control<QPushButton>("Command1")->click();
    QCOMPARE(f.form.state().TimeTotal, qint16(18000));
    QCOMPARE(f.form.state().TimeLeft, qint16(18000));
}

void tst_Form1::changeTextShowsTheDrawnEntry_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("key");
    QTest::newRow("first entry") << 1 << "a1.bmp" << 65;
    QTest::newRow("auxiliary of A is A") << 2 << "a2.bmp" << 65;
    QTest::newRow("radical of A is A") << 21 << "a.bmp" << 65;
    QTest::newRow("auxiliary of G") << 20 << "g2.bmp" << 71;
    QTest::newRow("W") << 43 << "w.bmp" << 87;
    QTest::newRow("last entry is Y") << 44 << "y.bmp" << 89;
}

void tst_Form1::changeTextShowsTheDrawnEntry()
{
    QFETCH(int, entry);
    QFETCH(QString, file);
    QFETCH(int, key);
    Fixture f;
    f.runtime.clock = 45296.25f;
    f.runtime.draws << drawFor(entry) << drawFor(entry);
    f.runtime.loadedPaths.clear(); // the answer pictures, read at load
    f.start(0);
    f.form.ChangeText(); // the same entry twice in a row is allowed
    QCOMPARE(int(f.form.state().ExpectedKey), key);
    QCOMPARE(f.runtime.seeds, (QList<float>{45296.25f, 45296.25f}));
    const QString path = QStringLiteral(BUILD_DIR "/pic/") + file;
    QCOMPARE(f.runtime.loadedPaths, (QStringList{path, path})); // read anew each time
    // The whole picture of that file (the margins alone are alike in all of them), decoded
    // here on its own, not by the reader under test.
    const QImage expected = decodeOurPicture(path);
    QVERIFY(!expected.isNull());
    QCOMPARE(f.control<PictureBox>("Image3")->picture(), expected);
}

void tst_Form1::missingPictureDoesNotStopTheRun_data()
{
    addBrokenPictureRows(QStringLiteral(BUILD_DIR "/pic/c3.bmp"));
}

// A picture that cannot be read makes itself felt only as a placeholder: the run goes on.
void tst_Form1::missingPictureDoesNotStopTheRun()
{
    QFETCH(QByteArray, content);
    QFETCH(PictureKind, kind);
    QFETCH(QString, refusal);
    WithoutPictures f;
    QVERIFY(makeBrokenPicture(f.folder.filePath(QStringLiteral("pic/c3.bmp")), kind, content));
    f.runtime.draws << drawFor(9) << drawFor(23);
    // The warning names the file and the reason, which must be the row's own.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("pic/c3\\.bmp: ") + QRegularExpression::escape(refusal)));
    f.start(0);
    auto *image3 = f.control<PictureBox>("Image3");
    QCOMPARE(f.form.state().ExpectedKey, qint16('C'));
    QVERIFY(image3->picture().isNull());
    QVERIFY(image3->showsPlaceholder());
    QVERIFY(f.timer("Timer1")->isActive());

    // The placeholder says that a picture is missing, in words on screen.
    const QImage shown = image3->grab().toImage();
    QCOMPARE(shown.pixelColor(20, 20), QColor(238, 236, 228));
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += qGray(shown.pixel(x, y)) < 100;
    QVERIFY(ink > 100);

    // The next draw finds its file again.
    f.runtime.folder = QStringLiteral(BUILD_DIR);
    f.form.ChangeText();
    QCOMPARE(f.form.state().ExpectedKey, qint16('C'));
    QVERIFY(!image3->picture().isNull());
    QVERIFY(!image3->showsPlaceholder());
}

// The placeholder must not give the answer away: the missing file's name (c3.bmp says C)
// appears neither on screen nor to a screen reader, only in the warning.
void tst_Form1::placeholderDoesNotTellTheKey()
{
    WithoutPictures f;
    auto *image3 = f.control<PictureBox>("Image3");
    QList<QImage> shown;
    for (const int entry : {9, 44}) { // c3.bmp, then y.bmp
        f.runtime.draws << drawFor(entry);
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(entry == 9 ? QStringLiteral("pic/c3\\.bmp") : QStringLiteral("pic/y\\.bmp")));
        f.form.ChangeText();
        QVERIFY(image3->showsPlaceholder());
        shown << image3->grab().toImage();
        QVERIFY2(!image3->accessibleDescription().contains(QLatin1String("bmp")),
                 qPrintable(image3->accessibleDescription()));
        QVERIFY(!image3->accessibleName().contains(QLatin1String("bmp")));
    }
    QCOMPARE(shown[0], shown[1]);
}

void tst_Form1::exitEndsTheProgram()
{
    Fixture f;
    f.start(0);
    f.control<QPushButton>("Command2")->click();
    QCOMPARE(f.runtime.endCalls, 1);
    QVERIFY(f.runtime.messages.isEmpty()); // no summary of the interrupted run
}

// A click lasts about a tenth of a second, as long as a tick of the countdown, which gives
// Text1 the keys back: a button pressed before a tick and let go of after it still counts.
void tst_Form1::buttonHeldAcrossATick_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("Space") << false;
}

void tst_Form1::buttonHeldAcrossATick()
{
    QFETCH(bool, byMouse);
    Fixture f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    f.start(0);
    auto *command2 = f.control<QPushButton>("Command2");
    const QPoint middle = command2->rect().center();
    if (byMouse) {
        QTest::mousePress(command2, Qt::LeftButton, {}, middle);
    } else {
        command2->setFocus(Qt::TabFocusReason);
        QTest::keyPress(command2, Qt::Key_Space);
    }
    QVERIFY(command2->isDown());
    const qint16 before = f.form.state().TimeLeft;
    QTRY_VERIFY(f.form.state().TimeLeft < before); // a tick while the button is held
    QVERIFY(command2->isDown());
    if (byMouse)
        QTest::mouseRelease(command2, Qt::LeftButton, {}, middle);
    else
        QTest::keyRelease(command2, Qt::Key_Space);
    QCOMPARE(f.runtime.endCalls, 1);
}

// The real runtime ends the event loop; until it has, no tick or key may reach the drill.
void tst_Form1::nothingRunsAfterTheRealExit()
{
    platform::QtRuntime runtime(window::ApplicationTitle);
    Form1 form(runtime);
    runtime.setOwner(&form);
    form.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    form.Text1_KeyDown('C', {}); // shows a picture and starts Timer2
    QVERIFY(form.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(form.findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
    form.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(!form.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(!form.findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
    QVERIFY(!form.isEnabled());
    const qint16 wrong = form.state().WrongCount;
    QTest::keyClick(form.findChild<QWidget *>(QStringLiteral("Text1")), Qt::Key_C);
    QCOMPARE(form.state().WrongCount, wrong);
}

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
