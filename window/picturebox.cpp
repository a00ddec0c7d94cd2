// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picturebox.h"

#include "window/fonts.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace window {

namespace {

const QString PlaceholderText = QStringLiteral("找不到圖片");

// Assistive technologies see a picture control as a picture, not as an empty panel.
QAccessibleInterface *accessiblePicture(const QString &className, QObject *object)
{
    if (className == QLatin1String("window::PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessiblePicture);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPlaceholderScale(1);
}

void PictureBox::setPlaceholderScale(qreal factor)
{
    m_placeholderFont = mingFont(14 * factor, true);
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    // Indexed BMPs would be converted on every paint; convert once here.
    m_picture = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    m_scaled.clear();
    m_placeholder = false;
    setAccessibleDescription(QString());
    update();
}

void PictureBox::showPlaceholder()
{
    m_picture = QImage();
    m_scaled.clear();
    m_placeholder = true;
    setAccessibleDescription(PlaceholderText);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        // Our pictures are drawn at twice the control's size, so at a display scale of 1 the
        // smooth filter averages whole 2 x 2 blocks and at a scale of 2 it maps 1 : 1. At
        // other scales (1.25, 1.5, ...) that filter would skip source pixels and draw moiré
        // along the strokes: there the picture is scaled once, averaging areas, to the
        // screen's pixels and drawn 1 : 1.
        const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
        const bool exact = (pixels * 2 == m_picture.size()) || pixels == m_picture.size();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (exact) {
            painter.drawImage(rect(), m_picture);
            return;
        }
        painter.drawImage(QPointF(0, 0), m_scaled.scaled(m_picture, pixels, devicePixelRatioF()));
        return;
    }
    if (!m_placeholder)
        return;
    painter.fillRect(rect(), QColor(238, 236, 228));
    painter.setPen(QPen(QColor(150, 40, 40), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    painter.setFont(m_placeholderFont);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, PlaceholderText);
}

} // namespace window
