// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/nameplatelabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

namespace window {

void NameplateLabel::paintEvent(QPaintEvent *)
{
    // Break before the trailing digits: "Ambreloc2009" -> "Ambreloc", "2009".
    static const QRegularExpression trailingDigits(QStringLiteral("^(.*?)(\\d+)$"));
    QStringList lines{text()};
    if (const auto match = trailingDigits.match(text()); match.hasMatch() && !match.captured(1).isEmpty())
        lines = {match.captured(1), match.captured(2)};

    QFont font = this->font();
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line));
    if (widest > width())
        font.setPointSizeF(font.pointSizeF() * width() / widest);

    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font);
    qreal y = 0;
    for (const QString &line : lines) {
        painter.drawText(QRectF(0, y, width(), metrics.height()), Qt::AlignRight | Qt::AlignTop, line);
        y += metrics.height();
    }
}

} // namespace window
