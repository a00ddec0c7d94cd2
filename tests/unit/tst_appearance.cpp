// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a learner's desktop shows it, on a real X server (run-with-xvfb): under a
// dark palette the results frame and the list stay readable, and at the display scale
// that QT_SCALE_FACTOR gives (1 to 1.75) no caption is cut off and the radical picture is
// the picture, scaled well, without moiré.
#include "paintcounter.h"
#include "window/form1.h"
#include "window/nameplatelabel.h"
#include "window/picturebox.h"
#include "window/screenfit.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>

using window::Form1;

namespace {

// WCAG's relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of the text in a grabbed picture against its ground: the ground is the most
// common luminance; the text is the luminance farthest from it that more than a few
// pixels have (the cores of the strokes, not a stray anti-aliased pixel).
struct TextContrast
{
    double ground = 0;
    double ratio = 1;
};

TextContrast textContrast(const QImage &picture)
{
    QList<double> values;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            values << luminance(picture.pixel(x, y));
    // The most common value, in steps of 1/256.
    std::array<int, 257> counts{};
    for (const double v : values)
        ++counts[std::size_t(v * 256)];
    const auto groundStep = std::max_element(counts.cbegin(), counts.cend()) - counts.cbegin();
    const double ground = (double(groundStep) + 0.5) / 256;
    QList<double> distances;
    for (const double v : values)
        distances << std::abs(v - ground);
    std::sort(distances.begin(), distances.end());
    const double reach = distances.at(std::max<qsizetype>(0, distances.size() - 1 - distances.size() / 200));
    const double text = ground > 0.5 ? ground - reach : ground + reach;
    return {ground, contrast(ground, std::clamp(text, 0.0, 1.0))};
}

// What is on the screen over a widget, in the screen's own pixels.
QImage onScreen(const QWidget *widget, const QRect &area = {})
{
    const QRect r = area.isNull() ? widget->rect() : area;
    const QPoint corner = widget->mapToGlobal(r.topLeft());
    QScreen *screen = widget->screen();
    return screen->grabWindow(0, corner.x(), corner.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The picture scaled down to the given size by averaging areas, each target pixel the
// mean of the source area it covers (partly covered pixels by their share): the filter
// that shows a picture at a smaller size without moiré. Written out here rather than
// taken from Qt, so that the program's scaling is measured against something else.
// The mean difference over 8 x 8 blocks, at the worst block: moiré sits along the strokes,
// which a mean over the whole (mostly blank) picture would dilute. At the best of the
// placements one screen pixel apart: where the picture's corner falls between two screen
// pixels (at a scale of 1.5), Qt 6.8's screen grab and its painting round it to different
// ones, and a picture shown faithfully one pixel aside is not moiré.
double worstBlockDifference(const QImage &shown, const QImage &expected)
{
    constexpr int Block = 8;
    double best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double worst = 0;
            for (int top = 1; top + Block + 1 <= shown.height(); top += Block)
                for (int left = 1; left + Block + 1 <= shown.width(); left += Block) {
                    int total = 0;
                    for (int y = top; y < top + Block; ++y)
                        for (int x = left; x < left + Block; ++x) {
                            const QRgb a = shown.pixel(x + dx, y + dy), b = expected.pixel(x, y);
                            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                                + std::abs(qBlue(a) - qBlue(b));
                        }
                    worst = std::max(worst, total / (3.0 * Block * Block));
                }
            best = std::min(best, worst);
        }
    return best;
}

QImage areaAverage(const QImage &source, const QSize &size)
{
    const QImage from = source.convertToFormat(QImage::Format_RGB32);
    QImage to(size, QImage::Format_RGB32);
    const double sx = double(from.width()) / size.width(), sy = double(from.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        const double top = y * sy, bottom = (y + 1) * sy;
        for (int x = 0; x < size.width(); ++x) {
            const double left = x * sx, right = (x + 1) * sx;
            double r = 0, g = 0, b = 0, weight = 0;
            for (int v = int(top); v < std::min(from.height(), int(std::ceil(bottom))); ++v) {
                const double h = std::min(bottom, v + 1.0) - std::max(top, double(v));
                for (int u = int(left); u < std::min(from.width(), int(std::ceil(right))); ++u) {
                    const double w = (std::min(right, u + 1.0) - std::max(left, double(u))) * h;
                    const QRgb p = from.pixel(u, v);
                    r += w * qRed(p);
                    g += w * qGreen(p);
                    b += w * qBlue(p);
                    weight += w;
                }
            }
            to.setPixel(x, y, qRgb(qRound(r / weight), qRound(g / weight), qRound(b / weight)));
        }
    }
    return to;
}

// Shown, active, and laid out by the frame the window manager gave it.
bool showActive(Form1 &form)
{
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    const auto settled = [&form] {
        const QSize area = window::workArea(*form.screen()).size() - QSize(2, 2);
        return form.layoutFactor() == window::fittingFactor(area, form.windowHandle()->frameMargins());
    };
    return QTest::qWaitFor(settled);
}

// The colours a dark desktop theme gives Qt programs.
QPalette darkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), disabled(120, 120, 120);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return palette;
}

} // namespace

class tst_Appearance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsTheWorkArea();
    void darkPaletteStaysReadable();
    void captionsFit_data();
    void captionsFit();
    void radicalPicturesWithoutMoire();
};

// On a learner's small screen (EXPECT_SCREEN, EXPECT_SCALE, under a window manager with
// a task bar: see desktop/with-icewm) the test first proves that the screen is the one
// meant, as the program sees it.
void tst_Appearance::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QSize pixels = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
    qInfo("display scale %.2f, screen %d x %d pixels, work area %d x %d logical pixels", screen->devicePixelRatio(),
          pixels.width(), pixels.height(), screen->availableGeometry().width(), screen->availableGeometry().height());
    if (qEnvironmentVariableIsSet("EXPECT_SCREEN")) {
        QCOMPARE(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()),
                 qEnvironmentVariable("EXPECT_SCREEN"));
        QCOMPARE(screen->devicePixelRatio(), qEnvironmentVariable("EXPECT_SCALE").toDouble());
        QVERIFY2(screen->availableGeometry().height() < screen->geometry().height(), "no task bar");
    }
}

// Laid out by one factor so that it fits: on the small screens smaller than designed,
// wholly inside the work area with its frame; on the others, as designed.
void tst_Appearance::fitsTheWorkArea()
{
    WindowFixture w;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    const QRect area = form.screen()->availableGeometry();
    qInfo("layout factor %.3f, frame %d %d %d %d", form.layoutFactor(), form.windowHandle()->frameMargins().left(),
          form.windowHandle()->frameMargins().top(), form.windowHandle()->frameMargins().right(),
          form.windowHandle()->frameMargins().bottom());
    if (qEnvironmentVariableIsSet("EXPECT_SCREEN"))
        QVERIFY(form.layoutFactor() < 1);
    else
        QCOMPARE(form.layoutFactor(), 1.0);
    QTRY_VERIFY2(area.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1, %2 %3 x %4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
}

void tst_Appearance::darkPaletteStaysReadable()
{
    const QPalette original = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    {
        WindowFixture w;
        w.runtime.picture = QImage(2, 2, QImage::Format_RGB32); // every radical is entry 1, key A
        w.runtime.picture.fill(Qt::white);
        Form1 &form = w.form;
        QVERIFY(showActive(form));
        auto *combo = w.combo();
        w.start(6, QStringLiteral("0.2"));
        form.Text1_KeyDown('A', {});
        form.Text1_KeyDown('C', {});
        auto *frame = w.control<QGroupBox>("Frame2");
        auto *label7 = w.control<QLabel>("Label7");
        const PaintCounter resultsPainted(label7);
        w.tickToTheEnd();
        QCOMPARE(label7->text(), QStringLiteral("使用時間：0.2 秒"));
        QTRY_VERIFY(resultsPainted.count > 0); // the results are on screen
        QApplication::sync();

        // The palette took: the frame is dark now.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                                           frame);
        const TextContrast frameTitle = textContrast(onScreen(frame, title.adjusted(-2, -1, 2, 1)));
        QVERIFY2(frameTitle.ground < 0.1, qPrintable(QString::number(frameTitle.ground)));
        QVERIFY2(frameTitle.ratio >= 4.5, qPrintable(QStringLiteral("成績: %1 : 1").arg(frameTitle.ratio)));
        for (const char *name : {"Label4", "Label5", "Label6", "Label7"}) {
            auto *label = w.control<QLabel>(name);
            const TextContrast c = textContrast(onScreen(label));
            QVERIFY2(c.ratio >= 4.5,
                     qPrintable(QStringLiteral("%1 (%2): %3 : 1").arg(name, label->text()).arg(c.ratio)));
        }
        const TextContrast closed = textContrast(onScreen(combo));
        QVERIFY2(closed.ratio >= 4.5, qPrintable(QStringLiteral("the list's box: %1 : 1").arg(closed.ratio)));
        const PaintCounter listPainted(combo->view()->viewport());
        combo->showPopup();
        QWidget *popup = combo->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTRY_VERIFY(listPainted.count > 0);
        QApplication::sync();
        const TextContrast open = textContrast(onScreen(combo->view()->viewport()));
        QVERIFY2(open.ratio >= 4.5, qPrintable(QStringLiteral("the open list: %1 : 1").arg(open.ratio)));
        combo->hidePopup();
    }
    QApplication::setPalette(original);
}

void tst_Appearance::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The longest texts each label is given in earnest (a count of 10000 needs more than
    // five keys a second for half an hour); Label3 may run past the window's edge, so only
    // its own rectangle counts.
    QTest::newRow("Label1") << "Label1" << QStringLiteral("正確 :  9999");
    QTest::newRow("Label2") << "Label2" << QStringLiteral("錯誤 :  9999");
    QTest::newRow("Label3") << "Label3" << QStringLiteral("時間尚餘 : 3276.7 秒");
    QTest::newRow("Label4") << "Label4" << QStringLiteral("正確字數： 32767");
    QTest::newRow("Label5") << "Label5" << QStringLiteral("錯誤字數： 32767");
    QTest::newRow("Label6") << "Label6" << QStringLiteral("平均速度：83.333 字每秒");
    QTest::newRow("Label7") << "Label7" << QStringLiteral("使用時間：3276.7 秒");
    for (const char *name : {"Label9(0)", "Label9(1)", "Label8(0)", "Label8(2)", "Command1", "Command2", "Frame2"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
    QTest::newRow("Combo1, longest item") << "Combo1" << QStringLiteral("三十分鐘");
}

// Laid out as Qt lays them out at this scale: each caption within its control.
void tst_Appearance::captionsFit()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowFixture w;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    auto *widget = w.control(qPrintable(name));
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (!text.isEmpty())
            label->setText(text);
        const QFontMetrics metrics(label->font());
        const int needed = label->heightForWidth(label->width());
        // The display face's line is taller than its glyphs and than a one-line label of
        // it (which centres it): there the caption must stay on one line.
        const bool tallLine = metrics.height() > label->height();
        const int room = tallLine ? metrics.lineSpacing() * 3 / 2 : label->height() + metrics.descent();
        QVERIFY2(
            needed <= room,
            qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(label->text()).arg(needed).arg(label->height())));
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QVERIFY2(button->sizeHint().width() <= button->width() && button->sizeHint().height() <= button->height(),
                 qPrintable(QStringLiteral("%1: %2 x %3 wanted")
                                .arg(button->text())
                                .arg(button->sizeHint().width())
                                .arg(button->sizeHint().height())));
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width() / 2);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->setCurrentIndex(combo->findText(text));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect editField = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
        QVERIFY2(combo->fontMetrics().horizontalAdvance(text) <= editField.width(),
                 qPrintable(QStringLiteral("%1 px in %2")
                                .arg(combo->fontMetrics().horizontalAdvance(text))
                                .arg(editField.width())));
        QVERIFY(combo->fontMetrics().height() <= editField.height() + 2);
    }
}

// Every radical as the screen shows it, against the same picture scaled to the screen's
// pixels by a good (area-averaging) filter: a mean difference of a few levels at most.
void tst_Appearance::radicalPicturesWithoutMoire()
{
    WindowFixture w;
    ScriptedRuntime &runtime = w.runtime;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    auto *image3 = w.control<window::PictureBox>("Image3");
    w.control<QPushButton>("Command1")->click();
    double worst = 0;
    QString worstName;
    for (int entry = 1; entry <= 44; ++entry) {
        runtime.draws << drawFor(entry);
        const PaintCounter painted(image3);
        form.ChangeText();
        QTRY_VERIFY(painted.count > 0); // the new picture is on screen
        QApplication::sync();
        const QImage shown = onScreen(image3);
        const QImage expected = areaAverage(image3->picture(), shown.size());
        const double mean = worstBlockDifference(shown, expected);
        if (mean > worst) {
            worst = mean;
            worstName = runtime.loadedPaths.last().section(QLatin1Char('/'), -1);
        }
    }
    qInfo("largest mean difference in an 8 x 8 block %.2f of 255 (%s) at %d x %d screen pixels", worst,
          qPrintable(worstName), onScreen(image3).width(), onScreen(image3).height());
    QVERIFY2(worst < 3.0, qPrintable(QStringLiteral("%1: %2 of 255").arg(worstName).arg(worst)));
}

QTEST_MAIN(tst_Appearance)
#include "tst_appearance.moc"
