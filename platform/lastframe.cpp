// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/lastframe.h"

#include "platform/windowsystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// A round waits at most this long for the answer: a compositor that is not drawing the
// window (another workspace, a locked screen) may never answer, and then there is nothing
// in flight to wait for; a busy one may answer late.
constexpr int RoundMilliseconds = 1000;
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

void waitForLastFrame(QWidget &widget)
{
    QPointer<QWindow> window = widget.windowHandle();
    // Not "exposed" is no sign that nothing is in flight: Qt counts a window whose frame
    // has gone unanswered for 100 ms as not exposed, and that answer still comes.
    if (!onWayland() || !window || !window->isVisible())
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
        // A repaint the widgets have asked for (a button let go of) is sent at a low
        // priority and could come after we return, as a frame nobody waits for: it goes now.
        QCoreApplication::sendPostedEvents(&widget, QEvent::UpdateRequest);
        window->requestUpdate();
        giveUp.start(RoundMilliseconds);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!answer.answered)
            break;
        QCoreApplication::sendPostedEvents(&widget, QEvent::UpdateRequest);
        if (!answer.painted)
            break;
    }
    if (window)
        window->removeEventFilter(&answer);
    widget.removeEventFilter(&answer);
}

} // namespace platform
