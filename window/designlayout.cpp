// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/designlayout.h"

#include "window/screenfit.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace window {

// Call it while the window stands at its design size: whatever it finds becomes factor 1, and an
// earlier record is dropped.
void DesignLayout::record(QWidget *window, const QList<QWidget *> &containers)
{
    m_window = window;
    m_size = window->size();
    m_font = window->font();
    m_placed.clear();
    m_factor = 1;
    QList<QWidget *> parents{window};
    parents += containers;
    for (QWidget *parent : std::as_const(parents))
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A control without a font of its own takes its parent's, which is scaled.
            const bool ownFont = child->testAttribute(Qt::WA_SetFont);
            m_placed.append({child, child->geometry(), ownFont ? child->font() : QFont(), ownFont});
        }
}

bool DesignLayout::apply(qreal factor)
{
    // Clamped before the comparison, so 1.5 asked for at factor 1 counts as no change.
    factor = std::clamp(factor, qreal(0.1), qreal(1));
    if (!m_window || factor == m_factor)
        return false;
    m_factor = factor;
    const auto scaled = [factor](const QFont &design) {
        QFont font = design;
        // Scaled from the recorded design, not the current font, so repeated calls do not add up:
        // 18 pt goes to 9 at 0.5 and back to 18 at 1.
        font.setPointSizeF(design.pointSizeF() * factor);
        return font;
    };
    m_window->setFixedSize(scaledRect(QRect(QPoint(0, 0), m_size), factor).size());
    m_window->setFont(scaled(m_font));
    // The pointers are neither owned nor checked: every recorded widget must still exist here.
    for (const Placed &placed : std::as_const(m_placed)) {
        placed.widget->setGeometry(scaledRect(placed.rect, factor));
        if (placed.ownFont)
            placed.widget->setFont(scaled(placed.font));
    }
    return true;
}

} // namespace window
