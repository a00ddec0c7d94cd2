// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

namespace window {

// A picture stored as the pixels it is drawn with, so that showing it costs no decoding:
// "CJBG", width and height (32-bit little-endian), four bytes of zero, then the rows of
// 32-bit pixels 0xffRRGGBB, little-endian, without padding.
constexpr qsizetype RawPictureHeaderSize = 16;

QByteArray rawPictureData(const QImage &picture);

// The picture that data holds, or a null image when it holds none. Where the layout allows,
// the image uses data in place (which must then outlive it), without a copy.
QImage rawPicture(const uchar *data, qsizetype size);

} // namespace window
