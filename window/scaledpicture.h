// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace window {

// A picture scaled once, averaging areas, to the screen's pixels it is drawn at, so that it
// is drawn 1 : 1 with no second filter; scaled again only when those pixels change.
class ScaledPicture
{
public:
    // source at pixels (the screen's), with ratio as its device pixel ratio.
    const QImage &scaled(const QImage &source, QSize pixels, qreal ratio);
    // The source has changed.
    void clear() { m_scaled = QImage(); }

private:
    QImage m_scaled;
};

} // namespace window
