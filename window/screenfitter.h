// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QScreen;
class QWidget;

namespace window {

// Keeps a window at the largest layout factor (window/screenfit.h) at which it, frame
// included, fits the work area of the screen that holds it, the one with the window's
// centre. It fits again when the window goes to another screen, and when that screen
// changes its size, scale or work area.
//
// It moves the window only right after it has shown or resized it itself, and only where
// the window system then left it across the edge of the work area, once the window is at
// rest: resized while the learner drags it onto another monitor, it is not torn from the
// pointer. A window that the learner or the window manager moves stays where it was put,
// partly off the screen or across two monitors as any window may.
class ScreenFitter : public QObject
{
    Q_OBJECT

public:
    // A window that has not moved for this long is no longer being dragged: a hand dragging
    // a window moves it several times a second, and a window manager places one at once.
    static constexpr int RestMilliseconds = 400;

    // layOut lays the window out at a factor (0.1 to 1); the window's size tells whether
    // that changed anything.
    ScreenFitter(QWidget *window, std::function<void(qreal)> layOut);

signals:
    // A fitting is through: the window is laid out at factor and stands where it stays.
    void fitted(qreal factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    QScreen *holdingScreen();
    void watch(QScreen *screen);
    void screenChanged();

    QWidget *m_window;
    std::function<void(qreal)> m_layOut;
    QTimer m_timer;
    QTimer m_lateLook;
    QTimer m_rest;
    QElapsedTimer m_sinceMove; // since the window system last moved the window
    QPointer<QScreen> m_screen;
    QList<QMetaObject::Connection> m_screenConnections;
    // The window was just shown or resized by us, or its screen changed under it: the next
    // fitting that knows the frame brings the window inside the work area if it must.
    bool m_mayPlace = true;
};

} // namespace window
