// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "platform/bmpreader.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

// What stands at a picture's path in a row of brokenPictureRows().
enum class PictureKind {
    Missing, // nothing at all
    File, // a regular file holding the row's bytes
    Fifo, // a named pipe that no one writes to: opening it for reading would wait forever
    Folder,
    Device, // a link to /dev/zero, which reads without end
    Oversized, // a regular file one byte over the size limit, all holes (no disk used)
};
Q_DECLARE_METATYPE(PictureKind)

namespace brokenpictures {

inline QByteArray put32(QByteArray bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
    return bytes;
}

inline QByteArray put16(QByteArray bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
    return bytes;
}

// A 5 x 2 picture coded in 4-bit runs: its top row one run of colour 7, its bottom row
// (stored first) the colours 1 to 5 stored as they are (an odd count, so padded). With
// or without the end-of-picture mark; both sizes in the headers are given either way.
inline QByteArray runLength4Picture(bool whole)
{
    QByteArray pixels = QByteArray::fromHex("0005123450000000" // bottom row: 5 as they are, padded; end of line
                                            "05770000"); // top row: a run of 5; end of line
    if (whole)
        pixels += QByteArray::fromHex("0001");
    QByteArray palette;
    for (int i = 0; i < 16; ++i)
        palette += put32(QByteArray(4, '\0'), 0, quint32(qRgb(i * 16, 255 - i * 16, i * 8)) & 0xFFFFFF);
    QByteArray bytes = QByteArray("BM") + QByteArray(12, '\0') + QByteArray(40, '\0') + palette + pixels;
    bytes = put32(bytes, 2, quint32(bytes.size()));
    bytes = put32(bytes, 10, quint32(14 + 40 + palette.size()));
    bytes = put32(bytes, 14, 40);
    bytes = put32(bytes, 18, 5);
    bytes = put32(bytes, 22, 2);
    bytes = put16(bytes, 26, 1);
    bytes = put16(bytes, 28, 4);
    bytes = put32(bytes, 30, 2); // run-length, 4 bits
    bytes = put32(bytes, 34, quint32(pixels.size()));
    bytes = put32(bytes, 46, 16);
    return bytes;
}

} // namespace brokenpictures

// Rows of picture files that cannot be shown, made from a shipped picture (run-length
// coded, as all of ours are): columns "content" (the file's bytes), "kind" and "refusal",
// the start of the reason the reader must give. A row refused for another reason fails:
// a later guard must not stand in for the one the row is about.
inline void addBrokenPictureRows(const QString &shippedPicture)
{
    using namespace brokenpictures;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PictureKind>("kind");
    QTest::addColumn<QString>("refusal");
    QFile shipped(shippedPicture);
    if (!shipped.open(QIODevice::ReadOnly))
        QFAIL(qPrintable(QStringLiteral("no picture %1").arg(shippedPicture)));
    const QByteArray whole = shipped.readAll();
    if (whole.size() < 54 || whole.at(30) != 1)
        QFAIL("the shipped picture is not run-length coded");
    // The same picture without compression, as Qt writes it.
    QByteArray plain;
    {
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        if (!QImage::fromData(whole, "BMP").save(&buffer, "BMP") || plain.at(30) != 0)
            QFAIL("cannot write an uncompressed picture");
    }
    // A header claiming a picture far beyond any memory (width at 18, height at 22).
    auto claiming = [&whole](quint32 width, quint32 height) { return put32(put32(whole, 18, width), 22, height); };
    const auto file = PictureKind::File;

    const QString notBmp = QStringLiteral("not a BMP file"), cut = QStringLiteral("the file is cut short"),
                  size = QStringLiteral("picture size out of range"), depth = QStringLiteral("unsupported bit depth"),
                  compression = QStringLiteral("unsupported compression"),
                  notRegular = QStringLiteral("not a regular file");

    QTest::newRow("missing") << QByteArray() << PictureKind::Missing << QStringLiteral("no such file");
    QTest::newRow("empty") << QByteArray() << file << notBmp;
    QTest::newRow("not a picture") << QByteArray("just some text\n") << file << notBmp;
    QTest::newRow("not a BMP") << QByteArray("GIF89a and then nothing") << file << notBmp;
    QTest::newRow("headers only") << whole.left(54 + 64) << file << cut;
    QTest::newRow("truncated, its header says so") << whole.left(whole.size() / 3) << file << cut;
    // The decoder takes the next three for whole pictures and fills the rest in blank: only
    // the lengths that the headers promise, or the run-length data itself, tell that they
    // are cut short.
    QTest::newRow("uncompressed, cut in half, file size 0") << put32(plain.left(plain.size() / 2), 2, 0) << file << cut;
    {
        const QByteArray part = whole.left(whole.size() * 2 / 3);
        QTest::newRow("run-length data past the end") << put32(part, 2, quint32(part.size())) << file << cut;
        // File size and image size 0, as some writers leave them: nothing in the headers
        // tells, only the missing end mark of the run-length data.
        QTest::newRow("run-length, cut, sizes 0")
            << put32(put32(whole.left(whole.size() / 3), 2, 0), 34, 0) << file << cut;
        QTest::newRow("run-length, end mark cut off") << put32(put32(whole.chopped(2), 2, 0), 34, 0) << file << cut;
    }
    QTest::newRow("run-length 4, no end mark") << runLength4Picture(false) << file << cut;
    QTest::newRow("enormous in its header") << claiming(60000, 60000) << file << size;
    QTest::newRow("beyond 32 bits of pixels") << claiming(1U << 30, 1U << 30) << file << size;
    QTest::newRow("each side allowed, too many pixels") << claiming(8192, 8192) << file << size;
    QTest::newRow("width x height wraps 32 bits") << claiming(65536, 65537) << file << size;
    QTest::newRow("height -2^31") << claiming(690, 0x80000000U) << file << size;
    QTest::newRow("negative width") << claiming(quint32(-690), 882) << file << size;
    QTest::newRow("bit depth 7") << put16(plain, 28, 7) << file << depth;
    QTest::newRow("bit depth 64") << put16(plain, 28, 64) << file << depth;
    QTest::newRow("JPEG compression") << put32(whole, 30, 4) << file << compression;
    QTest::newRow("run-length 8 at 4 bits") << put16(whole, 28, 4) << file << compression;
    QTest::newRow("unknown header size") << put32(whole, 14, 41) << file << QStringLiteral("unknown BMP header");
    QTest::newRow("over the size limit") << QByteArray() << PictureKind::Oversized << QStringLiteral("file too large");
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QByteArray() << PictureKind::Fifo << notRegular;
    QTest::newRow("device without end") << QByteArray() << PictureKind::Device << notRegular;
#endif
    QTest::newRow("folder") << QByteArray() << PictureKind::Folder << notRegular;
}

// Puts what the row describes at path; false (with a test failure) where it cannot.
inline bool makeBrokenPicture(const QString &path, PictureKind kind, const QByteArray &content)
{
    switch (kind) {
    case PictureKind::Missing: return true;
    case PictureKind::File: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    case PictureKind::Folder: return QDir().mkdir(path);
    case PictureKind::Oversized: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(platform::MaxPictureFileBytes + 1);
    }
#ifdef Q_OS_UNIX
    case PictureKind::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case PictureKind::Device: return QFile::link(QStringLiteral("/dev/zero"), path);
#else
    case PictureKind::Fifo:
    case PictureKind::Device: break;
#endif
    }
    return false;
}
