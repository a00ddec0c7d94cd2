// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "brokenpictures.h"
#include "designfile.h"
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"
#include "window/picturebox.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodQueryEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using window::Form1;
using window::PictureBox;

// Checks the drill's window in two ways: its fixed looks, and its behaviour while a run goes on.
// The layout tests compare geometry, captions, colours, wrapping, stacking and tab order with the
// design file or with tables here, building a fresh window for each row. The run tests first queue
// draws and typed answers in the fixture's runtime, because starting a run consumes them, then
// start and read back the drill state, the timers, the picture and the calls the runtime recorded.
// The last test swaps in the real runtime. No window is shared, so the tests can run in any order.
Q_DECLARE_METATYPE(QRect)

namespace {

// Our pictures decoded here, independently of the program's reader: 8-bit run-length
// coding as tools/bmpwriter.cpp writes it (runs, end of line, end of picture; rows from the
// bottom up). A null image for anything else.
QImage decodeOurPicture(const QString &path)
{
    // A null image stands for every failure, so callers must test isNull() before they compare;
    // otherwise two failed decodes would count as equal.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = file.readAll();
    // Numbers in a BMP file are little-endian. Each byte goes through quint8 first, because a
    // plain char of 0x80 or more may be negative and would smear ones over the higher bits.
    const auto u32 = [&](qsizetype at) {
        return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 | quint32(quint8(d[at + 2])) << 16
            | quint32(quint8(d[at + 3])) << 24;
    };
    // The size test must come first: it keeps the header reads after it inside the 54 bytes that
    // the file header (14) and the info header (40) take up. Compression 1 is run-length coding
    // with 8 bits a pixel.
    if (d.size() < 54 || !d.startsWith("BM") || u32(14) != 40 || u32(30) != 1 || quint8(d[28]) != 8)
        return {};
    const int width = int(u32(18)), height = int(u32(22));
    // A colour count of 0 in the header means the full 256 for an 8-bit picture, not an empty
    // palette.
    const quint32 colours = u32(46) ? u32(46) : 256;
    QList<QRgb> palette;
    // A palette entry is stored as blue, green, red and a spare byte, so the little-endian read
    // already has QRgb order and lacks only the alpha. The bytes 00 FF FF 00 read as 0x00FFFF00
    // and become 0xFFFFFF00, an opaque yellow.
    for (quint32 i = 0; i < colours; ++i)
        palette << (u32(54 + 4 * qsizetype(i)) | 0xFF000000u);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(palette.value(0));
    qsizetype at = u32(10);
    // The first row in the file is the lowest one on screen, so y starts at the bottom and each
    // end of line moves it up by one.
    int x = 0, y = height - 1;
    // Both bytes of a pair must be there. Data that stops before the end-of-picture pair leaves
    // the loop and yields a null image, so a cut-off file never passes as a complete picture.
    while (at + 2 <= d.size()) {
        const int count = quint8(d[at]), value = quint8(d[at + 1]);
        at += 2;
        if (count > 0) {
            // A run that goes past the right edge is cut there and does not spill into the next
            // row: in a picture 690 wide, a run of 5 at x = 688 sets two pixels. Rows above the
            // top are dropped in the same way.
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

// Each slot with a partner ending in _data runs once for every row of that table, and the QFETCH
// names must match the column names there.
class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void geometry_data();
    void geometry();
    void captions_data();
    void captions();
    void colours_data();
    void colours();
    void wrappedLines_data();
    void wrappedLines();
    void stacking();
    void focusAndTabOrder();
    void startState();
    void background();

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
    WindowFixture f;
    QCOMPARE(f.form.windowTitle(), window::ApplicationTitle);
    QCOMPARE(f.form.size(), designSize());
    // Equal minimum and maximum sizes are what keep the user from resizing the window, which the
    // fixed control rectangles and the unscaled background rely on.
    QCOMPARE(f.form.minimumSize(), f.form.maximumSize());
    const Qt::WindowFlags flags = f.form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.form.windowType(), Qt::Window); // a top-level window, in the task bar
}

// The design's rectangles, from the one file the Python tests read them from too.
void tst_Form1::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");
    // Without the check for an empty list, a design file that failed to load would give no rows,
    // and the geometry test would have nothing to compare.
    const QJsonArray controls = designFile().value(QLatin1String("controls")).toArray();
    QVERIFY(!controls.isEmpty());
    for (const auto &value : controls) {
        // The control's own name serves as the row name, so a failure says at once which control
        // is misplaced. The four numbers in the rectangle are x, y, width and height, in QRect's
        // order.
        const QJsonObject control = value.toObject();
        const QJsonArray r = control.value(QLatin1String("rect")).toArray();
        const QString name = control.value(QLatin1String("name")).toString();
        QTest::newRow(qPrintable(name)) << name << control.value(QLatin1String("container")).toString()
                                        << QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    }
}

void tst_Form1::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    WindowFixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    // The parent is checked before the rectangle because geometry() is relative to the parent: the
    // same numbers under another container would be another place on screen.
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), rect);
}

void tst_Form1::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Only labels have their alignment compared. The value -1 fills the column for the frame, the
    // buttons and the text box, and captions() does not look at it there.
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
    WindowFixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    // The kind of control decides which property holds its caption, so one table serves all of
    // them. A control of some other kind fails the test instead of slipping through unchecked.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        // The label's alignment also carries vertical flags, so it is masked to the horizontal
        // part before it is compared with the single flag in the row.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->textFormat() == Qt::RichText, false);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // An ampersand in a button's text would make the next character an Alt shortcut.
        QVERIFY(!button->text().contains(QLatin1Char('&'))); // no access key
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), text);
    } else {
        QFAIL("unexpected kind of control");
    }
}

void tst_Form1::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    // The labels are see-through, so the background picture or the frame shows behind them. The
    // frame is the one row that fills its own area, and colours() then checks the fill colour too.
    QTest::addColumn<bool>("opaque"); // paints its own background
    const QColor yellow(255, 255, 0), blue(0, 0, 255);
    for (const char *name : {"Label1", "Label2", "Label3", "Label9(0)", "Label9(1)", "Label8(1)"})
        QTest::newRow(name) << QString::fromLatin1(name) << yellow << false;
    QTest::newRow("Label8(0)") << "Label8(0)" << blue << false;
    QTest::newRow("Label8(2)") << "Label8(2)" << blue << false;
    // The expected colour comes from the default palette at run time, so these rows hold under a
    // dark or light system theme alike.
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
    WindowFixture f;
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
    WindowFixture f;
    auto *label = f.form.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    // The height the text needs at the label's present width, divided by the line spacing, gives
    // the number of lines. Rounding absorbs small differences in font metrics: a need of 1.9 line
    // spacings still counts as 2 lines.
    const int height = label->heightForWidth(label->width());
    QCOMPARE(qRound(double(height) / label->fontMetrics().lineSpacing()), lines);
    // The text may need slightly more height than the label has, by no more than the font's
    // descent.
    QVERIFY(height <= label->height() + label->fontMetrics().descent());
}

// Siblings later in children() lie above earlier ones.
void tst_Form1::stacking()
{
    WindowFixture f;
    QStringList order;
    // The form's children also include objects that are not widgets, and these have no place in
    // the stacking order.
    for (QObject *child : f.form.children())
        if (child->isWidgetType())
            order << child->objectName();
    auto above = [&](const char *upper, const char *lower) {
        return order.indexOf(QLatin1String(upper)) > order.indexOf(QLatin1String(lower));
    };
    QVERIFY(above("Frame2", "Text1"));
    QVERIFY(above("Image1", "Image2"));
    // Everything the user can operate, and the result frame, must lie above the flat labels and
    // pictures, or a label overlapping a button would take its clicks.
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
    WindowFixture f;
    QStringList chain;
    QWidget *w = f.control("Command1");
    // The focus chain is a ring through every widget of the window, so the walk ends when it is
    // back at Command1. Widgets that Tab does not stop at are stepped over but not recorded, which
    // leaves just the order the user meets.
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
    // A default button would react to Enter even without the focus, and so act on a key meant for
    // the drill.
    for (const char *name : {"Command1", "Command2"}) {
        auto *button = f.control<QPushButton>(name);
        QVERIFY(!button->isDefault());
    }
    // The window is not shown here. focusWidget() still answers, since it tells which child will
    // get the focus once the window becomes active.
    QCOMPARE(f.form.focusWidget(), f.control("Command1"));
    // No input method may take the drill's keys: Text1 says so when an input method asks.
    QVERIFY(!f.control("Text1")->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QVERIFY(QCoreApplication::sendEvent(f.control("Text1"), &query));
    QCOMPARE(query.value(Qt::ImEnabled), QVariant(false));
}

void tst_Form1::startState()
{
    WindowFixture f;
    // The window has to be on screen for the visibility checks below: isVisible() is false for
    // every child of a hidden window, so Image3 would fail and the checks on Image1 and Image2
    // would prove nothing.
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    // Index -1 means that no time has been chosen yet. The seven entries have the indices 0 to 6,
    // and startOfRun() uses 6 as the one that asks for a time.
    QCOMPARE(f.combo()->currentIndex(), -1);
    QCOMPARE(f.combo()->currentText(), QString());
    QCOMPARE(f.combo()->count(), 7);
    QVERIFY(!f.combo()->isEditable());
    // Timer1 ticks every 100 ms, which is why the drill counts its times in tenths of a second.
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
    WindowFixture f;
    // Only direct children need hiding, because hiding a widget hides everything inside it as
    // well.
    for (QWidget *child : f.form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    // Format_RGB32 makes pixel() return a full alpha of 0xFF, so the stored words must carry 0xFF
    // in their top byte to compare equal.
    const QImage shown = f.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), designSize());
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
    // A 16-byte header comes before the pixels, four bytes each: 1011 x 938 x 4 + 16 = 3793288
    // bytes. The exact size ensures that the word reads in the loop below stay inside the data.
    QCOMPARE(data.size(), 16 + qsizetype(1011) * 938 * 4);
    int differing = 0;
    QPoint first(-1, -1);
    // All differing pixels are counted but only the first is kept, which tells a single stray
    // pixel from a shifted or scaled picture. The pixel at x = 2, y = 1 is read from byte 16 +
    // (1011 + 2) x 4 = 4068.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != word(16 + (qsizetype(y) * 1011 + x) * 4) && differing++ == 0)
                first = {x, y};
    QVERIFY2(differing == 0,
             qPrintable(
                 QStringLiteral("%1 pixels differ, the first at %2, %3").arg(differing).arg(first.x()).arg(first.y())));
}

void tst_Form1::startOfRun_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answer");
    // Durations are in tenths of a second, so one minute is 600.
    QTest::addColumn<int>("duration");
    QTest::newRow("nothing chosen") << -1 << QString() << 600;
    QTest::newRow("一分鐘") << 0 << QString() << 600;
    QTest::newRow("五分鐘") << 1 << QString() << 3000;
    QTest::newRow("十分鐘") << 2 << QString() << 6000;
    QTest::newRow("十五分鐘") << 3 << QString() << 9000;
    QTest::newRow("二十分鐘") << 4 << QString() << 12000;
    QTest::newRow("三十分鐘") << 5 << QString() << 18000;
    // Typed seconds are multiplied by ten and kept whole: 2.5 gives 25, and 1.25 gives 12.5, which
    // becomes 12. Of "12abc" the leading number counts, giving 120. A cancelled box or a negative
    // time falls back to the one-minute default, and 5000 seconds would be 50000, so it is held at
    // 32767, the largest qint16.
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
    WindowFixture f;
    // The answer is queued for every row, also for those that must not ask; the check on prompts
    // at the end tells whether the box was opened.
    f.runtime.answers.enqueue(answer);
    f.runtime.draws.enqueue(drawFor(22)); // entry 22: "b"
    f.start(index);

    const drill::DrillState &s = f.form.state();
    // All three times start out equal: no tick has been counted yet when the state is read.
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
    // Only the last entry may open the input box, and just once for a start.
    if (index == 6) {
        QCOMPARE(f.runtime.prompts, QStringList{QStringLiteral("請輸入時間|請輸入時間單位 (秒)\uFF1A")});
    } else {
        QVERIFY(f.runtime.prompts.isEmpty());
    }
}

void tst_Form1::customTimeAsksEveryStart()
{
    WindowFixture f;
    // The answers are taken in order, so the second start must get 2.5. A drill that remembered
    // its first answer would show 300 again instead of 25.
    f.runtime.answers << QStringLiteral("30") << QStringLiteral("2.5");
    f.start(6);
    QCOMPARE(f.form.state().Duration, qint16(300));
    // The first run has to end before the next click, because Command1 is disabled during a run
    // and click() does nothing on a disabled button.
    f.tickToTheEnd();
    f.control<QPushButton>("Command1")->click();
    QCOMPARE(f.runtime.prompts.size(), 2);
    QCOMPARE(f.form.state().Duration, qint16(25));
}

// Starting writes only the state, the timer, the button and the picture.
void tst_Form1::startLeavesTheScreenAlone()
{
    WindowFixture f;
    auto *label3 = f.control<QLabel>("Label3");
    auto *label4 = f.control<QLabel>("Label4");
    // A text other than the one from the design is put in, so that both clearing the box and
    // resetting it to its first caption would be noticed.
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
    WindowFixture f;
    f.start(1);
    QCOMPARE(f.form.state().TimeTotal, qint16(3000));
    f.tickToTheEnd();
    // The new choice must take effect at the next start, replacing both the total and the time
    // left: 3000 from the first run gives way to 18000.
    f.combo()->setCurrentIndex(5);
    f.control<QPushButton>("Command1")->click();
    QCOMPARE(f.form.state().TimeTotal, qint16(18000));
    QCOMPARE(f.form.state().TimeLeft, qint16(18000));
}

void tst_Form1::changeTextShowsTheDrawnEntry_data()
{
    // Entries are numbered from 1 to 44, and several of them share a key: 1, 2 and 21 show
    // different pictures but all expect A (65). The rows therefore check file and key separately.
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
    WindowFixture f;
    f.runtime.clock = 45296.25f;
    // Two draws are queued because the picture changes twice, once at the start of the run and
    // once in the direct call of ChangeText() below.
    f.runtime.draws << drawFor(entry) << drawFor(entry);
    f.runtime.loadedPaths.clear(); // the answer pictures, read at load
    f.start(0);
    f.form.ChangeText(); // the same entry twice in a row is allowed
    QCOMPARE(int(f.form.state().ExpectedKey), key);
    // The clock's value is handed over as the seed before each draw, hence two equal seeds. The
    // fraction .25 is exact in a float, so comparing for equality is sound.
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
    // The rows are made from c3.bmp because it is the picture of entry 9, the first one the test
    // draws.
    addBrokenPictureRows(QStringLiteral(BUILD_DIR "/pic/c3.bmp"));
}

// A picture that cannot be read makes itself felt only as a placeholder: the run goes on.
void tst_Form1::missingPictureDoesNotStopTheRun()
{
    QFETCH(QByteArray, content);
    QFETCH(PictureKind, kind);
    QFETCH(QString, refusal);
    WithoutPictures f;
    // The broken file must be in place before the run starts, since the picture is read at the
    // moment it is drawn.
    QVERIFY(makeBrokenPicture(f.folder.filePath(QStringLiteral("pic/c3.bmp")), kind, content));
    f.runtime.draws << drawFor(9) << drawFor(23);
    // The warning names the file and the reason, which must be the row's own.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("pic/c3\\.bmp: ") + QRegularExpression::escape(refusal)));
    f.start(0);
    auto *image3 = f.control<PictureBox>("Image3");
    // Entry 9 expects C although its picture is missing, so the key pressed next can still be
    // judged.
    QCOMPARE(f.form.state().ExpectedKey, qint16('C'));
    QVERIFY(image3->picture().isNull());
    QVERIFY(image3->showsPlaceholder());
    QVERIFY(f.timer("Timer1")->isActive());

    // The placeholder says that a picture is missing, in words on screen.
    const QImage shown = image3->grab().toImage();
    QCOMPARE(shown.pixelColor(20, 20), QColor(238, 236, 228));
    // Each comparison adds 0 or 1, so ink counts the dark pixels. More than 100 of them on the
    // light ground show that something is written there, without tying the test to a font.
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
    // The two entries expect different keys, C and Y. Anything on the placeholder that depended on
    // the file or the key would make the two grabs differ in the final comparison.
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
    WindowFixture f;
    f.start(0);
    f.control<QPushButton>("Command2")->click();
    // The fixture's runtime only records the request to end, so the test goes on after the click
    // and can look at what the exit left behind.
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
    WindowFixture f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    // The countdown runs on the real Timer1 here, because the point is a tick that arrives by
    // itself between press and release.
    f.start(0);
    auto *command2 = f.control<QPushButton>("Command2");
    const QPoint middle = command2->rect().center();
    if (byMouse) {
        QTest::mousePress(command2, Qt::LeftButton, {}, middle);
    } else {
        // Space acts on the button that has the focus, so Command2 must get it first. The mouse
        // row leaves the focus to the press itself.
        command2->setFocus(Qt::TabFocusReason);
        QTest::keyPress(command2, Qt::Key_Space);
    }
    QVERIFY(command2->isDown());
    const qint16 before = f.form.state().TimeLeft;
    QTRY_VERIFY(f.form.state().TimeLeft < before); // a tick while the button is held
    // A button that loses the focus while it is down comes up without a click. If the tick moved
    // the focus to Text1 regardless of the held button, this check would fail and the exit would
    // be lost.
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
    // The runtime is declared before the form that refers to it, so it is destroyed after the
    // form.
    platform::QtRuntime runtime(window::ApplicationTitle);
    Form1 form(runtime);
    runtime.setOwner(&form);
    FormDriver f(form);
    f.control<QPushButton>("Command1")->click();
    form.Text1_KeyDown('C', {}); // shows a picture and starts Timer2
    // Both timers must be running before the exit, or finding them stopped afterwards would prove
    // nothing.
    QVERIFY(f.timer("Timer1")->isActive());
    QVERIFY(f.timer("Timer2")->isActive());
    f.control<QPushButton>("Command2")->click();
    QVERIFY(!f.timer("Timer1")->isActive());
    QVERIFY(!f.timer("Timer2")->isActive());
    // Disabling the form disables its children too, and Qt delivers no key presses to a disabled
    // widget; this is what keeps the C below away from Text1.
    QVERIFY(!form.isEnabled());
    const qint16 wrong = f.state().WrongCount;
    QTest::keyClick(f.text1(), Qt::Key_C);
    QCOMPARE(f.state().WrongCount, wrong);
}

// Real widgets, fonts and grabs need a QApplication, which this macro creates before it runs the
// slots.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
