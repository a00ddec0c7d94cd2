// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/screenfit.h"

#include "platform/windowsystem.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

namespace window {

qreal fittingFactor(const QSize &area, const QMargins &frame)
{
    const qreal across = qreal(area.width() - frame.left() - frame.right()) / DesignSize.width();
    const qreal down = qreal(area.height() - frame.top() - frame.bottom()) / DesignSize.height();
    const qreal factor = std::min({qreal(1), across, down});
    return std::max(SmallestFactor, std::floor(factor * FactorSteps) / FactorSteps);
}

QRect scaledRect(const QRect &design, qreal factor)
{
    if (factor == 1)
        return design;
    const int left = qRound(design.x() * factor), top = qRound(design.y() * factor);
    const int right = qRound((design.x() + design.width()) * factor);
    const int bottom = qRound((design.y() + design.height()) * factor);
    return {left, top, right - left, bottom - top};
}

QRect workArea(const QScreen &screen)
{
    // A client on Wayland learns neither its frame nor the work area.
    if (platform::onWayland())
        return screen.geometry().adjusted(0, WaylandPanel, 0, 0);
    return screen.availableGeometry();
}

} // namespace window
