// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/nameplatelabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace window {

// By hand rather than by a regular expression: in a web page PCRE has no JIT, and the
// first painting would wait for it.
QStringList nameplateLines(const QString &text)
{
    qsizetype digits = text.size();
    while (digits > 0 && text.at(digits - 1).isDigit())
        --digits;
    if (digits == 0 || digits == text.size())
        return {text};
    return {text.left(digits), text.mid(digits)};
}

void NameplateLabel::paintEvent(QPaintEvent *)
{
    const QStringList lines = nameplateLines(text());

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
