// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/rawpicture.h"

#include <QtEndian>

#include <cstring>

namespace window {

namespace {

constexpr char Magic[4] = {'C', 'J', 'B', 'G'};
constexpr quint32 MaxSide = 8192;

} // namespace

QByteArray rawPictureData(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray data(RawPictureHeaderSize, '\0');
    std::memcpy(data.data(), Magic, sizeof Magic);
    qToLittleEndian<quint32>(quint32(pixels.width()), data.data() + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), data.data() + 8);
    data.reserve(RawPictureHeaderSize + qsizetype(pixels.width()) * pixels.height() * 4);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            char bytes[4];
            qToLittleEndian<quint32>(row[x], bytes);
            data.append(bytes, 4);
        }
    }
    return data;
}

QImage rawPicture(const uchar *data, qsizetype size)
{
    if (!data || size < RawPictureHeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0)
        return {};
    const auto width = qFromLittleEndian<quint32>(data + 4);
    const auto height = qFromLittleEndian<quint32>(data + 8);
    // Sides bounded first, so the product cannot wrap.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide
        || qint64(size) - RawPictureHeaderSize != qint64(width) * height * 4)
        return {};
    const uchar *pixels = data + RawPictureHeaderSize;
    const int w = int(width), h = int(height);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return {pixels, w, h, qsizetype(w) * 4, QImage::Format_RGB32};
    QImage copy(w, h, QImage::Format_RGB32);
    if (copy.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<quint32 *>(copy.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qFromLittleEndian<quint32>(pixels + (qsizetype(y) * w + x) * 4);
    }
    return copy;
}

} // namespace window
