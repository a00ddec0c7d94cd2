// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The one reader of files from outside the program: the pictures in pic/, which a learner
// may replace.
namespace platform {

// The longest picture file read: far above any picture we ship (about 12 KiB), room for
// the largest picture decoded (32 Mi pixels of 32 bits) with its headers and palette, far
// below what could exhaust memory.
constexpr qint64 MaxPictureFileBytes = 129LL * 1024 * 1024;

// Reads a BMP picture from a regular file, refusing anything the decoder would read wrong
// or too big: headers that claim a size, depth or compression no picture of ours has,
// files shorter than their headers promise, run-length data without its end mark, files
// over MaxPictureFileBytes, FIFOs, devices and folders. The reason for a refusal goes to
// *error, starting with one of: "no such file", "not a regular file", "file too large",
// "not a BMP file", "the file is cut short", "picture size out of range", "unsupported
// bit depth", "unsupported compression", "unknown BMP header" (or the system's or the
// decoder's own words).
QImage readBmpPicture(const QString &path, QString *error);

// The BMP picture that data holds, refused as readBmpPicture refuses a file's contents.
QImage decodeBmpPicture(const QByteArray &data, QString *error);

} // namespace platform
