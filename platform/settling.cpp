// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settling.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// A round waits at most this long for the answer; a compositor that is not drawing the
// window (another workspace, a locked screen) may never answer, and then there is nothing
// in flight to wait for.
constexpr int RoundMilliseconds = 250;
// The window may paint again while we wait (a button let go of, the window disabled),
// which sends a new frame: wait for that one too, but not for ever.
constexpr int MostRounds = 4;

// Qt holds a window's update request back until the compositor has answered its last
// frame, so the request's arrival is the answer. The request is swallowed: a widget window
// would repaint itself whole for it, which is a new frame to wait for. A paint the widgets
// ask for themselves comes to the top-level widget, and is let through.
class FrameAnswer : public QObject
{
public:
    explicit FrameAnswer(QEventLoop &loop)
        : m_loop(loop)
    {
    }

    bool answered = false;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        if (watched->isWidgetType()) {
            painted = true;
            return false;
        }
        answered = true;
        m_loop.quit();
        return true;
    }

private:
    QEventLoop &m_loop;
};

} // namespace

void settleWindow(QWidget &widget)
{
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QPointer<QWindow> window = widget.windowHandle();
    if (!wayland || !window || !window->isExposed())
        return;
    QEventLoop loop;
    FrameAnswer answer(loop);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    window->installEventFilter(&answer);
    widget.installEventFilter(&answer);
    for (int round = 0; round < MostRounds && window; ++round) {
        answer.answered = answer.painted = false;
        window->requestUpdate();
        giveUp.start(RoundMilliseconds);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!answer.answered || !answer.painted)
            break;
    }
    if (window)
        window->removeEventFilter(&answer);
    widget.removeEventFilter(&answer);
}

} // namespace platform
