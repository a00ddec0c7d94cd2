// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace window {

// The design of a window's controls, each rectangle and each font of its own, laid out at
// one factor: the whole window as designed (1) or smaller in the same proportions.
class DesignLayout
{
public:
    // Takes the design as it stands now: the window's size and font, and the rectangle and
    // font of each direct child of the window and of the containers.
    void record(QWidget *window, const QList<QWidget *> &containers);

    qreal factor() const { return m_factor; }

    // Lays everything out at the factor (0.1 to 1). Whether anything changed.
    bool apply(qreal factor);

private:
    struct Placed
    {
        QWidget *widget;
        QRect rect;
        QFont font;
        bool ownFont;
    };

    QWidget *m_window = nullptr;
    QSize m_size;
    QFont m_font;
    QList<Placed> m_placed;
    qreal m_factor = 1;
};

} // namespace window
