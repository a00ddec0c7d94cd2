// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/screenfitter.h"

#include "platform/windowsystem.h"
#include "window/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace window {

namespace {

// Long enough for a window manager to have framed and placed a window anew after a change
// of scale, on a loaded machine too; short enough that the learner has not moved it yet.
constexpr int LateLookMilliseconds = 1000;

} // namespace

ScreenFitter::ScreenFitter(QWidget *window, std::function<void(qreal)> layOut)
    : QObject(window)
    , m_window(window)
    , m_layOut(std::move(layOut))
{
    // Once the window system's events of the moment are through: a move, a new screen and
    // an exposure often come together.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ScreenFitter::fit);
    // A second look once a change of the screen has settled: while the scale changes, the
    // window system may for a moment report the window's geometry and frame in the old
    // scale's pixels, and a window placed from them would be left past the edge.
    m_lateLook.setSingleShot(true);
    m_lateLook.setInterval(LateLookMilliseconds);
    connect(&m_lateLook, &QTimer::timeout, this, [this] {
        m_mayPlace = true;
        fit();
    });
    m_rest.setSingleShot(true);
    connect(&m_rest, &QTimer::timeout, this, &ScreenFitter::fit);
    m_window->installEventFilter(this);
    // A monitor plugged in, or made anew with another size: the window may be on it now.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenFitter::screenChanged);
}

bool ScreenFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
        // Before the window is mapped, with the frame estimated: it opens at its fitted size.
        m_mayPlace = true;
        if (QWindow *handle = m_window->windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &ScreenFitter::watch, Qt::UniqueConnection);
            handle->removeEventFilter(this);
            handle->installEventFilter(this);
        }
        fit();
    } else if (watched == m_window->windowHandle()
               && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        // Once the window is on the screen its frame is known, and a move may have brought
        // it to another screen: the fitting says whether that changes its size.
        if (event->type() == QEvent::Move)
            m_sinceMove.start();
        m_timer.start();
    }
    return QObject::eventFilter(watched, event);
}

// The window's screen from now on: its changes of size, scale and work area are watched.
void ScreenFitter::watch(QScreen *screen)
{
    if (screen == m_screen)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_screenConnections))
        disconnect(connection);
    m_screenConnections.clear();
    m_screen = screen;
    if (screen) {
        m_screenConnections = {
            connect(screen, &QScreen::geometryChanged, this, &ScreenFitter::screenChanged),
            connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFitter::screenChanged),
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFitter::screenChanged),
            connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenFitter::screenChanged),
        };
    }
    m_timer.start();
}

// The screen that Qt says holds the window, but where a monitor was taken away and another
// added, and the window manager moved the window onto the new one before Qt knew it: then
// the screen that holds the window's centre, which the window is told.
QScreen *ScreenFitter::holdingScreen()
{
    QScreen *screen = m_window->screen();
    QWindow *handle = m_window->windowHandle();
    if (!screen || !handle || platform::onWayland()) // no client on Wayland knows where its window is
        return screen;
    const QPoint centre = m_window->geometry().center(); // the client area's, as Qt takes it
    if (screen->geometry().contains(centre))
        return screen;
    QScreen *holder = QGuiApplication::screenAt(centre);
    if (!holder || holder == screen)
        return screen;
    handle->setScreen(holder);
    return holder;
}

// The screen itself changed (a new resolution or scale, a panel added or taken away): the
// window may now lie outside it even where its size stays.
void ScreenFitter::screenChanged()
{
    m_mayPlace = true;
    m_timer.start();
    m_lateLook.start();
}

// At the design's size where the window with its frame fits the work area of its screen,
// else smaller by the factor that makes it fit. Where the frame is not known (on Wayland,
// and on X11 until the window manager has framed the window), it is estimated.
void ScreenFitter::fit()
{
    if (!m_window->isVisible())
        return;
    QScreen *screen = holdingScreen();
    if (!screen)
        return;
    watch(screen);
    m_timer.stop(); // this fitting sees what the watch would have brought
    // A full-screen window has the whole screen and no frame (in a web page, where the
    // page's canvas is the screen, every window is full screen): estimating a frame there
    // would lay the window out too small at first, and again at its size once shown.
    const bool fullScreen = m_window->isFullScreen();
    const QRect area = fullScreen ? screen->geometry() : workArea(*screen);
    // Known once the window is on the screen (none without a window manager), or as soon
    // as the window system can tell it (Windows can before the window is shown; an X11
    // window manager frames a window only once it is mapped).
    const QWindow *handle = m_window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    const bool frameKnown = fullScreen
        || (!platform::onWayland() && handle && (handle->isExposed() || !margins.isNull()));
    const QMargins frame = fullScreen ? QMargins() : frameKnown ? margins : EstimatedFrame;
    const qreal factor = fittingFactor(area.size() - FitSlack, frame);
    const QSize before = m_window->size();
    m_layOut(factor);
    if (m_window->size() != before)
        m_mayPlace = true;
    // Right after the window was shown or resized: where the window system left it across
    // the edge of the work area, as it may a window that has just grown, bring it inside.
    // Never at any other time, so that it stays where the learner puts it. A window still
    // moving is placed once it rests: the window manager's drag would go on from where it
    // had it, and leave the window that far from the pointer.
    // While the scale changes, the frame may for a moment be given in the old scale's
    // pixels, too large for the area: the fitting that follows places the window then.
    const QRect framed = m_window->frameGeometry();
    if (m_mayPlace && frameKnown && framed.width() <= area.width() && framed.height() <= area.height()) {
        const qint64 still = m_sinceMove.isValid() ? m_sinceMove.elapsed() : RestMilliseconds;
        if (!area.contains(framed) && still < RestMilliseconds) {
            m_rest.start(int(RestMilliseconds - still));
            return;
        }
        m_mayPlace = false;
        if (!area.contains(framed)) {
            // Two pixels short of the far edges, as the factor leaves them: at a fractional
            // scale the logical area and frame may each be rounded up by a pixel.
            const auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
            m_window->move(within(framed.x(), area.left(), area.right() - 1 - framed.width()),
                           within(framed.y(), area.top(), area.bottom() - 1 - framed.height()));
        }
    }
    emit fitted(factor);
}

} // namespace window
