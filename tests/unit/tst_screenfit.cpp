// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "designfile.h"
#include "window/designlayout.h"
#include "window/form1.h"
#include "window/picturebox.h"
#include "window/screenfit.h"
#include "window/screenfitter.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>

using window::PictureBox;

Q_DECLARE_METATYPE(QRect)

namespace {

// Whether each side of the shown rectangle is within a pixel of the design's times the
// factor, and its right and bottom edges are where the design's are scaled (so that a
// control ends where its neighbour starts, as designed).
QString offTheDesign(const QRect &shown, const QRect &design, double factor)
{
    const auto near = [](int value, double expected) { return std::abs(value - expected) <= 1.0; };
    const bool close = near(shown.x(), design.x() * factor) && near(shown.y(), design.y() * factor)
        && near(shown.width(), design.width() * factor) && near(shown.height(), design.height() * factor);
    const bool edges = shown.right() + 1 == qRound((design.x() + design.width()) * factor)
        && shown.bottom() + 1 == qRound((design.y() + design.height()) * factor);
    if (close && edges)
        return {};
    return QStringLiteral("at %1: %2, %3 %4 x %5 for the design's %6, %7 %8 x %9")
        .arg(factor)
        .arg(shown.x())
        .arg(shown.y())
        .arg(shown.width())
        .arg(shown.height())
        .arg(design.x())
        .arg(design.y())
        .arg(design.width())
        .arg(design.height());
}

// Whether the screens are the two of tests/unit/offscreen-two.json: a large one with a netbook's
// beside it.
bool twoScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.size() == 2 && screens[1]->size() == QSize(1024, 600)
        && screens[1]->geometry().left() == screens[0]->geometry().right() + 1;
}

const char *const NeedsTwoScreens = "needs the two screens of tests/unit/offscreen-two.json";

// A shown window at the design's size on the large screen, fitted once.
struct ShownFixture : WindowFixture
{
    window::ScreenFitter *fitter = form.findChild<window::ScreenFitter *>();
    QSignalSpy fittings{fitter, &window::ScreenFitter::fitted};

    bool showAt(const QPoint &corner)
    {
        form.move(corner);
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    // Until the fitting that follows whatever the window system did last is through.
    bool settle()
    {
        fittings.clear();
        return fittings.wait(2000) || !fittings.isEmpty();
    }
};

} // namespace

class tst_ScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void fittingFactor_data();
    void fittingFactor();
    void designLayout_data();
    void designLayout();
    void designLayoutLimits();
    void fittedForm1();
    void fittedFontsAndPictures();
    void fittedPlaceholder();
    void fitsItsScreen();
    void fullScreenHasNoFrame();
    void fitsAgainOnAnotherScreen();
    void movedWindowStays_data();
    void movedWindowStays();
    void draggedWindowIsPlacedAtRest_data();
    void draggedWindowIsPlacedAtRest();
    void runGoesOnWhileRefitted();
};

// The factor at which the window with its frame fits an area (logical pixels).
void tst_ScreenFit::fittingFactor_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("factor");
    const QMargins frame(4, 40, 4, 4);
    QTest::newRow("large screen") << QSize(1920, 1040) << frame << 1.0;
    QTest::newRow("fits exactly") << QSize(1010, 771) << frame << 1.0;
    QTest::newRow("a pixel too low") << QSize(1010, 770) << frame << 0.998;
    QTest::newRow("1920 x 1080 at 1.5, panel of 32") << QSize(1280, 688) << frame << 0.885;
    QTest::newRow("1366 x 768, task bar of 40") << QSize(1366, 728) << QMargins(1, 31, 1, 1) << 0.957;
    QTest::newRow("too narrow") << QSize(900, 1000) << frame << 0.890;
    QTest::newRow("no frame: the design's own size") << designSize() << QMargins() << 1.0;
    QTest::newRow("absurdly small") << QSize(50, 40) << frame << 0.1;
}

void tst_ScreenFit::fittingFactor()
{
    QFETCH(QSize, area);
    QFETCH(QMargins, frame);
    QFETCH(double, factor);
    QCOMPARE(window::fittingFactor(area, frame), factor);
}

// A small design of its own: a window with a button of its own font, a label that takes
// the window's, and a frame with a label inside. At each factor every rectangle is the
// design's times the factor and every font the design's times the factor; back at 1 all is
// as designed again.
void tst_ScreenFit::designLayout_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1920 x 1080 at 1.5") << 0.885;
    QTest::newRow("1600 x 900 at 1.25") << 0.819;
    QTest::newRow("half") << 0.5;
    QTest::newRow("a thousandth less") << 0.999;
}

void tst_ScreenFit::designLayout()
{
    QFETCH(double, factor);
    QWidget window;
    window.setFixedSize(400, 300);
    QFont windowFont = window.font();
    windowFont.setPointSizeF(10);
    window.setFont(windowFont);
    auto *button = new QPushButton(QStringLiteral("開始"), &window);
    QFont buttonFont = button->font();
    buttonFont.setPointSizeF(18);
    buttonFont.setBold(true);
    button->setFont(buttonFont);
    button->setGeometry(56, 17, 153, 41);
    auto *label = new QLabel(QStringLiteral("---"), &window);
    label->setGeometry(209, 17, 100, 41); // starts where the button ends
    auto *frame = new QGroupBox(QStringLiteral("成績"), &window);
    frame->setGeometry(13, 100, 377, 113);
    auto *inner = new QLabel(QStringLiteral("正確字數："), frame);
    inner->setGeometry(16, 24, 289, 33);
    const QList<std::pair<QWidget *, QRect>> design{{button, button->geometry()},
                                                    {label, label->geometry()},
                                                    {frame, frame->geometry()},
                                                    {inner, inner->geometry()}};

    window::DesignLayout layout;
    layout.record(&window, {frame});
    QVERIFY(layout.apply(factor));
    QCOMPARE(layout.factor(), factor);
    QCOMPARE(window.size(), QSize(qRound(400 * factor), qRound(300 * factor)));
    QCOMPARE(window.minimumSize(), window.maximumSize()); // still one size only
    for (const auto &[widget, rect] : design) {
        const QString off = offTheDesign(widget->geometry(), rect, factor);
        QVERIFY2(off.isEmpty(), qPrintable(widget->metaObject()->className() + QLatin1Char(' ') + off));
    }
    QCOMPARE(button->geometry().right() + 1, label->geometry().left()); // neighbours stay neighbours
    QCOMPARE(window.font().pointSizeF(), 10 * factor);
    QCOMPARE(button->font().pointSizeF(), 18 * factor);
    QVERIFY(button->font().bold());
    QCOMPARE(label->font().pointSizeF(), 10 * factor); // the window's, scaled once, not twice
    QCOMPARE(inner->font().pointSizeF(), 10 * factor);

    QVERIFY(layout.apply(1));
    QCOMPARE(window.size(), QSize(400, 300));
    for (const auto &[widget, rect] : design)
        QCOMPARE(widget->geometry(), rect);
    QCOMPARE(button->font().pointSizeF(), 18.0);
    QCOMPARE(window.font().pointSizeF(), 10.0);
}

// The factor keeps to 0.1 to 1, and laying out at the same factor again does nothing.
void tst_ScreenFit::designLayoutLimits()
{
    QWidget window;
    window.setFixedSize(400, 300);
    auto *child = new QLabel(&window);
    child->setGeometry(10, 10, 100, 100);
    window::DesignLayout layout;
    QVERIFY(!layout.apply(0.5)); // nothing recorded: nothing to lay out
    layout.record(&window, {});
    QVERIFY(!layout.apply(1)); // as recorded
    QVERIFY(!layout.apply(2)); // no larger than designed
    QCOMPARE(layout.factor(), 1.0);
    QCOMPARE(window.size(), QSize(400, 300));
    QVERIFY(layout.apply(0.01));
    QCOMPARE(layout.factor(), 0.1);
    QCOMPARE(window.size(), QSize(40, 30));
    QVERIFY(!layout.apply(0.1));
    child->setGeometry(0, 0, 5, 5); // moved by someone else: the same factor leaves it
    QVERIFY(!layout.apply(0.1));
    QCOMPARE(child->geometry(), QRect(0, 0, 5, 5));
}

// The whole window: every control at its design rectangle times the factor (the design
// rectangles as the window is built, which tst_form1 checks against the design).
void tst_ScreenFit::fittedForm1()
{
    WindowFixture f;
    QList<std::pair<QWidget *, QRect>> design;
    for (QWidget *parent : {static_cast<QWidget *>(&f.form), f.control("Frame2")})
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            design.append({child, child->geometry()});
    QCOMPARE(design.size(), 20);
    for (const double factor : {0.885, 0.819, 0.5}) {
        f.form.setLayoutFactor(factor);
        QCOMPARE(f.form.layoutFactor(), factor);
        for (const auto &[widget, rect] : design) {
            const QString off = offTheDesign(widget->geometry(), rect, factor);
            QVERIFY2(off.isEmpty(), qPrintable(widget->objectName() + QLatin1Char(' ') + off));
        }
    }
    f.form.setLayoutFactor(1);
    QCOMPARE(f.form.size(), window::DesignSize);
    for (const auto &[widget, rect] : design)
        QCOMPARE(widget->geometry(), rect); // back as designed
}

// Fonts, the window and the background shrink by the same factor.
void tst_ScreenFit::fittedFontsAndPictures()
{
    WindowFixture f;
    const double factor = 0.819;
    f.form.setLayoutFactor(factor);
    QCOMPARE(f.form.size(), QSize(821, 595));
    QCOMPARE(f.form.minimumSize(), f.form.maximumSize()); // still one size only
    QCOMPARE(f.form.font().pointSizeF(), 9 * factor);
    QCOMPARE(f.control("Label1")->font().pointSizeF(), 18 * factor);
    QCOMPARE(f.control("Label4")->font().pointSizeF(), 18 * factor);
    QCOMPARE(f.control("Command1")->font().pointSizeF(), 18 * factor);
    QCOMPARE(f.control("Label9(1)")->font().pointSizeF(), 14.25 * factor);
    QCOMPARE(f.control("Label8(1)")->font().pointSizeF(), 48 * factor);
    QCOMPARE(f.control("Combo1")->font().pointSizeF(), 9 * factor); // the window's font
    QVERIFY(f.control("Label1")->font().bold());

    // The background at the factor: the grab with the controls hidden against the stored
    // picture scaled by an area average of our own.
    for (QWidget *child : f.form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const QImage shown = f.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QFile file(QStringLiteral(SOURCE_DIR "/resources/background.rgb32"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const QImage stored(reinterpret_cast<const uchar *>(data.constData()) + 16, 1011, 938, qsizetype(1011) * 4,
                        QImage::Format_RGB32);
    // Each shown pixel covers 1 / factor stored pixels each way: compare with their mean.
    double worst = 0;
    for (int y = 0; y + 1 < shown.height(); y += 7)
        for (int x = 0; x + 1 < shown.width(); x += 7) {
            const int left = int(x / factor), top = int(y / factor);
            const int right = std::min(1011, int((x + 1) / factor) + 1),
                      bottom = std::min(938, int((y + 1) / factor) + 1);
            double sum = 0;
            int count = 0;
            for (int v = top; v < bottom; ++v)
                for (int u = left; u < right; ++u, ++count)
                    sum += qGray(stored.pixel(u, v));
            worst = std::max(worst, std::abs(sum / count - qGray(shown.pixel(x, y))));
        }
    QVERIFY2(worst < 24, qPrintable(QString::number(worst)));
}

// The words of a missing picture's placeholder shrink with the window, as every caption does.
void tst_ScreenFit::fittedPlaceholder()
{
    WithoutPictures f;
    auto *image3 = f.control<PictureBox>("Image3");
    // The height of the dark text in the box.
    const auto inkHeight = [image3] {
        const QImage shown = image3->grab().toImage();
        int top = shown.height(), bottom = -1;
        for (int y = 4; y < shown.height() - 4; ++y)
            for (int x = 4; x < shown.width() - 4; ++x)
                if (qGray(shown.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    QList<int> heights;
    for (const double factor : {1.0, 0.6}) {
        f.form.setLayoutFactor(factor);
        f.runtime.draws << drawFor(9);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pic/c3\\.bmp")));
        f.form.ChangeText();
        QVERIFY(image3->showsPlaceholder());
        heights << inkHeight();
    }
    QVERIFY2(heights[0] > 0 && std::abs(heights[1] - 0.6 * heights[0]) <= 0.1 * heights[0],
             qPrintable(QStringLiteral("%1 at the design's size, %2 at 0.6").arg(heights[0]).arg(heights[1])));
}

// Shown, the window takes the factor at which it fits the work area of its screen, and
// lies inside it. Run on a large screen (nothing changes) and on a small one (see
// tests/CMakeLists.txt), each named in EXPECT_SCREEN.
void tst_ScreenFit::fitsItsScreen()
{
    WindowFixture f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    const QScreen *screen = f.form.screen();
    QVERIFY(screen);
    const QString size = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    const QString expected = qEnvironmentVariable("EXPECT_SCREEN"); // a small screen
    qInfo("screen %s at %.2f, work area %d x %d", qPrintable(size), screen->devicePixelRatio(),
          screen->availableGeometry().width(), screen->availableGeometry().height());
    if (!expected.isEmpty()) { // the screen is the one this run is for
        QCOMPARE(size, expected);
        QCOMPARE(screen->devicePixelRatio(), qEnvironmentVariable("EXPECT_SCALE", QStringLiteral("1")).toDouble());
        QCOMPARE(screen->availableGeometry().height(), qEnvironmentVariableIntValue("EXPECT_WORK_AREA_HEIGHT"));
    }
    const QRect area = screen->availableGeometry();
    const double factor = window::fittingFactor(area.size() - QSize(2, 2), f.form.windowHandle()->frameMargins());
    QTRY_COMPARE(f.form.layoutFactor(), factor);
    if (expected.isEmpty())
        QCOMPARE(factor, 1.0); // the large screens the other tests run on: as designed
    else
        QVERIFY2(factor < 0.9, qPrintable(QString::number(factor)));
    QCOMPARE(f.form.size(), window::scaledRect(QRect(QPoint(), window::DesignSize), factor).size());
    QVERIFY(area.contains(f.form.frameGeometry()));
    // Keys and the run work at that size.
    f.runtime.draws << drawFor(22);
    f.start(0);
    QCOMPARE(f.form.state().ExpectedKey, qint16('B'));
    QCOMPARE(f.form.focusWidget(), f.control("Text1"));
}

// A full-screen window (in a web page every window is, on the page's canvas) has no frame:
// it is laid out for the whole screen from its first fitting on, never first smaller for a
// frame it will not have and then again (which a page would show as a second opening).
void tst_ScreenFit::fullScreenHasNoFrame()
{
    WindowFixture f;
    QSignalSpy fittings(f.form.findChild<window::ScreenFitter *>(), &window::ScreenFitter::fitted);
    f.form.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QTRY_VERIFY(!fittings.isEmpty());
    const QScreen *screen = f.form.screen();
    QVERIFY(screen);
    const double whole = window::fittingFactor(screen->geometry().size() - QSize(2, 2), QMargins());
    QTest::qWait(100); // the fittings that follow its exposure
    for (const QList<QVariant> &fitting : std::as_const(fittings))
        QCOMPARE(fitting.at(0).toDouble(), whole);
    QCOMPARE(f.form.layoutFactor(), whole);
}

// Moved to a smaller screen, the window fits that one; back, it is as designed again.
void tst_ScreenFit::fitsAgainOnAnotherScreen()
{
    QVERIFY2(twoScreens(), NeedsTwoScreens);
    const QList<QScreen *> screens = QGuiApplication::screens();
    WindowFixture f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QTRY_COMPARE(f.form.screen(), screens[0]);
    QTRY_COMPARE(f.form.layoutFactor(), 1.0);
    f.form.move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(f.form.screen(), screens[1]);
    const double small = window::fittingFactor(screens[1]->availableGeometry().size() - QSize(2, 2),
                                               f.form.windowHandle()->frameMargins());
    QVERIFY(small < 0.9);
    QTRY_COMPARE(f.form.layoutFactor(), small);
    QTRY_VERIFY(screens[1]->availableGeometry().contains(f.form.frameGeometry())); // once at rest
    f.form.move(QPoint(10, 10));
    QTRY_COMPARE(f.form.screen(), screens[0]);
    QTRY_COMPARE(f.form.layoutFactor(), 1.0);
    QCOMPARE(f.form.size(), window::DesignSize);
}

// Moved by the learner or the window manager, the window stays where it was put: partly
// off the screen, or across two monitors. Only where its centre goes to a screen of another
// size is it fitted to that screen, and then brought inside it. The rows of one screen
// also run under Wine, which has one monitor (see tests/CMakeLists.txt).
void tst_ScreenFit::movedWindowStays_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("screenIndex");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("acrossScreens"); // needs the second screen
    QTest::newRow("partly past the bottom edge") << QPoint(300, 700) << 0 << true << false;
    QTest::newRow("partly past the left edge") << QPoint(-300, 100) << 0 << true << false;
    QTest::newRow("across two screens, centre on the first") << QPoint(1400, 100) << 0 << true << true;
    QTest::newRow("wholly on the second, smaller screen") << QPoint(1925, 0) << 1 << true << true;
    QTest::newRow("across two screens, centre on the smaller") << QPoint(1600, 100) << 1 << false << true;
}

void tst_ScreenFit::movedWindowStays()
{
    QFETCH(QPoint, corner);
    QFETCH(int, screenIndex);
    QFETCH(bool, stays);
    QFETCH(bool, acrossScreens);
    if (acrossScreens)
        QVERIFY2(twoScreens(), NeedsTwoScreens);
    const QList<QScreen *> screens = QGuiApplication::screens();
    ShownFixture f;
    QVERIFY(f.fitter);
    QVERIFY(f.showAt(screens[0]->availableGeometry().topLeft() + QPoint(100, 100)));
    QTRY_COMPARE(f.form.screen(), screens[0]);
    QVERIFY(f.settle());
    QCOMPARE(f.form.layoutFactor(), 1.0);
    const double before = f.form.layoutFactor();

    f.form.move(corner);
    QTRY_COMPARE(f.form.screen(), screens[screenIndex]);
    QVERIFY(f.settle());
    // Fitted to the screen that holds the centre: as designed on the first.
    const QRect area = screens[screenIndex]->availableGeometry();
    const double factor = window::fittingFactor(area.size() - QSize(2, 2), f.form.windowHandle()->frameMargins());
    QCOMPARE(f.form.layoutFactor(), screenIndex == 0 ? before : factor);
    if (stays) {
        // Where it was put, but for the window system's own adjustment (the offscreen
        // platform keeps the client area's left edge on the screen).
        const QPoint put = f.form.pos();
        QVERIFY2((put - corner).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("at %1, %2").arg(put.x()).arg(put.y())));
        // Nothing brings it back later either: another move of its own would be seen here.
        QSignalSpy moves(f.form.windowHandle(), &QWindow::xChanged);
        QTest::qWait(300);
        QCOMPARE(f.form.pos(), put);
        QVERIFY(moves.isEmpty());
    } else {
        // Refitted smaller and left across the edge: brought inside the smaller screen.
        QVERIFY2(area.contains(f.form.frameGeometry()),
                 qPrintable(QStringLiteral("%1, %2").arg(f.form.frameGeometry().x()).arg(f.form.frameGeometry().y())));
        QCOMPARE(f.form.screen(), screens[screenIndex]);
    }
}

// Dragged by a hand onto the smaller screen, the window is fitted to it on the way but
// moved only once it rests: moved under the hand, it would be left away from the pointer.
void tst_ScreenFit::draggedWindowIsPlacedAtRest_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<bool>("brought"); // inside the smaller screen once at rest
    QTest::newRow("left across the edge") << QPoint(1600, 100) << true;
    QTest::newRow("left wholly on the smaller screen") << QPoint(1925, 0) << false;
}

// Drags the window to end in steps a hand's pace apart and checks at each that it is where it
// was put. Stalled: the machine held it as still as a rest, a drag that ended, which proves
// nothing.
static void dragInSteps(QWidget &form, const QPoint &end, bool &stalled)
{
    stalled = false;
    const QPoint start = form.pos();
    constexpr int Steps = 12;
    QElapsedTimer sinceStep;
    const auto held = [&] {
        return sinceStep.isValid() && sinceStep.elapsed() >= window::ScreenFitter::RestMilliseconds;
    };
    for (int i = 1; i <= Steps; ++i) {
        const QPoint put = start + (end - start) * i / Steps;
        if (held()) {
            stalled = true;
            return;
        }
        sinceStep.start();
        form.move(put);
        QTest::qWait(50);
        if (held()) {
            stalled = true;
            return;
        }
        QVERIFY2((form.pos() - put).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("step %1: put at %2, %3, found at %4, %5")
                                .arg(i)
                                .arg(put.x())
                                .arg(put.y())
                                .arg(form.pos().x())
                                .arg(form.pos().y())));
    }
}

void tst_ScreenFit::draggedWindowIsPlacedAtRest()
{
    QFETCH(QPoint, end);
    QFETCH(bool, brought);
    QVERIFY2(twoScreens(), NeedsTwoScreens);
    const QList<QScreen *> screens = QGuiApplication::screens();
    // A stalled drag is dragged again from the start, in a new window.
    constexpr int Attempts = 5;
    std::optional<ShownFixture> f;
    bool stalled = true;
    for (int attempt = 1; stalled && attempt <= Attempts; ++attempt) {
        f.emplace();
        QVERIFY(f->showAt(QPoint(100, 100)));
        QVERIFY(f->settle());
        QCOMPARE(f->form.layoutFactor(), 1.0);
        dragInSteps(f->form, end, stalled);
        if (QTest::currentTestFailed())
            return;
        if (stalled)
            qInfo("drag %d: the machine held the window still as long as a rest", attempt);
    }
    QVERIFY2(!stalled, "every drag was held still by the machine as long as a rest");
    if (!f) // a QVERIFY that clang-tidy sees through
        QFAIL("no drag was tried");
    QCOMPARE(f->form.screen(), screens[1]);
    QVERIFY(f->form.layoutFactor() < 0.9); // fitted to it on the way
    const QRect area = screens[1]->availableGeometry();
    if (brought) {
        QTRY_VERIFY(area.contains(f->form.frameGeometry()));
    } else {
        QSignalSpy moves(f->form.windowHandle(), &QWindow::xChanged);
        QTest::qWait(2 * window::ScreenFitter::RestMilliseconds);
        QVERIFY2((f->form.pos() - end).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("at %1, %2").arg(f->form.pos().x()).arg(f->form.pos().y())));
        QVERIFY(moves.isEmpty());
    }
}

// A run goes on while the window goes to a smaller screen and is fitted there: the
// countdown keeps counting, Text1 keeps the focus, and the first key after it is judged.
void tst_ScreenFit::runGoesOnWhileRefitted()
{
    QVERIFY2(twoScreens(), NeedsTwoScreens);
    const QList<QScreen *> screens = QGuiApplication::screens();
    ShownFixture f;
    QVERIFY(f.showAt(QPoint(100, 100)));
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.runtime.draws << drawFor(22) << drawFor(9); // B, then C
    f.start(0);
    QCOMPARE(f.form.state().ExpectedKey, qint16('B'));
    QVERIFY(f.timer("Timer1")->isActive());
    QTRY_VERIFY(f.form.state().TimeLeft < 600); // the countdown runs

    f.form.move(screens[1]->geometry().topLeft() + QPoint(5, 0));
    QTRY_COMPARE(f.form.screen(), screens[1]);
    QVERIFY(f.settle());
    QVERIFY(f.form.layoutFactor() < 0.9); // refitted
    QCOMPARE(f.form.focusWidget(), f.control("Text1"));
    QTest::keyClick(f.form.windowHandle(), Qt::Key_B);
    QCOMPARE(f.form.state().RightCount, qint16(1));
    QCOMPARE(f.form.state().ExpectedKey, qint16('C'));
    const qint16 timeLeft = f.form.state().TimeLeft;
    QVERIFY(f.timer("Timer1")->isActive());
    QTRY_VERIFY(f.form.state().TimeLeft < timeLeft); // still counting down
}

QTEST_MAIN(tst_ScreenFit)

#include "tst_screenfit.moc"
