// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

namespace platform {

// A fingertip covers about 44 CSS pixels: more than many of the window's controls where the
// window is fitted small (開始 is 57 x 15 on a phone held upright). Installed on the
// application, this lets a touch that lands beside every control go to the nearest control
// within a fingertip's reach, and draws the time list's items at least a fingertip tall
// when a touch opens it. The window as designed stays as it is; the mouse and the keys are
// left alone.
class FingerReach final : public QObject
{
public:
    // Half a fingertip, in logical pixels (CSS pixels in a page).
    static constexpr int Reach = 22;
    // The least height of a list item opened by a touch.
    static constexpr int ItemHeight = 44;

    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    bool press(QWidget *top, QMouseEvent *event);
    void forward(QObject *receiver, QMouseEvent *event);

    // The window in which the touch held down is sent to another place (only compared, never
    // used), and the shift from the finger to that place.
    const QObject *m_window = nullptr;
    QPoint m_shift;
};

} // namespace platform
