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

} // namespace brokenpictures

// Rows of picture files that cannot be shown, made from a shipped picture (run-length
// coded, as all of ours are): columns "content" (the file's bytes) and "kind".
inline void addBrokenPictureRows(const QString &shippedPicture)
{
    using namespace brokenpictures;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PictureKind>("kind");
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

    QTest::newRow("missing") << QByteArray() << PictureKind::Missing;
    QTest::newRow("empty") << QByteArray() << file;
    QTest::newRow("not a picture") << QByteArray("just some text\n") << file;
    QTest::newRow("not a BMP") << QByteArray("GIF89a and then nothing") << file;
    QTest::newRow("headers only") << whole.left(54 + 64) << file;
    QTest::newRow("truncated, its header says so") << whole.left(whole.size() / 3) << file;
    // The decoder takes the next two for whole pictures and fills the rest in blank: only
    // the lengths that the headers promise tell that they are cut short.
    QTest::newRow("uncompressed, cut in half, file size 0") << put32(plain.left(plain.size() / 2), 2, 0) << file;
    {
        const QByteArray cut = whole.left(whole.size() * 2 / 3);
        QTest::newRow("run-length data past the end") << put32(cut, 2, quint32(cut.size())) << file;
    }
    QTest::newRow("enormous in its header") << claiming(60000, 60000) << file;
    QTest::newRow("beyond 32 bits of pixels") << claiming(1U << 30, 1U << 30) << file;
    QTest::newRow("width x height wraps 32 bits") << claiming(65536, 65537) << file;
    QTest::newRow("height -2^31") << claiming(690, 0x80000000U) << file;
    QTest::newRow("negative width") << claiming(quint32(-690), 882) << file;
    QTest::newRow("bit depth 7") << put16(plain, 28, 7) << file;
    QTest::newRow("bit depth 64") << put16(plain, 28, 64) << file;
    QTest::newRow("JPEG compression") << put32(whole, 30, 4) << file;
    QTest::newRow("run-length 8 at 4 bits") << put16(whole, 28, 4) << file;
    QTest::newRow("unknown header size") << put32(whole, 14, 41) << file;
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QByteArray() << PictureKind::Fifo;
    QTest::newRow("device without end") << QByteArray() << PictureKind::Device;
#endif
    QTest::newRow("folder") << QByteArray() << PictureKind::Folder;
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
