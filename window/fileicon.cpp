// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fileicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace window {
namespace {

class FileIconEngine final : public QIconEngine
{
public:
    explicit FileIconEngine(QMap<int, QString> files)
        : m_files(std::move(files))
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QSize shown = actualSize(size, mode, QIcon::Off);
        if (shown.isEmpty())
            return {};
        QPixmap picture = fileAt(fileSide(size));
        if (picture.isNull())
            return {};
        if (picture.size() != shown)
            picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return picture;
        // As Qt draws a disabled or selected icon of its own: from the style, in the
        // application's colours.
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    // The size drawn: the file's, or less to fit size; never enlarged.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(fitted(size), fileSide(size));
        return side > 0 ? QSize(side, side) : QSize();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_files.keys())
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new FileIconEngine(*this); }

    QString key() const override { return QStringLiteral("window::FileIconEngine"); }

    bool isNull() override { return m_files.isEmpty(); }

private:
    // The side of the largest square that fits size.
    static int fitted(const QSize &size) { return std::min(size.width(), size.height()); }

    // The file to draw size from: the smallest as large, else the largest there is.
    int fileSide(const QSize &size) const
    {
        if (m_files.isEmpty())
            return 0;
        const auto larger = m_files.lowerBound(fitted(size));
        return larger != m_files.cend() ? larger.key() : m_files.lastKey();
    }

    QPixmap fileAt(int side)
    {
        auto kept = m_read.find(side);
        if (kept == m_read.end())
            kept = m_read.insert(side, QPixmap(m_files.value(side)));
        return *kept;
    }

    QMap<int, QString> m_files;
    QMap<int, QPixmap> m_read;
};

} // namespace

QIcon fileIcon(const QMap<int, QString> &filesBySide) { return QIcon(new FileIconEngine(filesBySide)); }

} // namespace window
