// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bmpreader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace platform {

namespace {

// Far above any picture we ship (690 x 882), far below what could exhaust memory.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 32LL * 1024 * 1024;
static_assert(MaxPictureFileBytes >= 4 * MaxPicturePixels + (qint64(1) << 20), "32-bit pixels, headers, palette");

quint32 read32(const QByteArray &data, qsizetype at)
{
    return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
        | quint32(quint8(data[at + 3])) << 24;
}

quint16 read16(const QByteArray &data, qsizetype at) { return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8); }

// Whether the run-length coded pixels from `at` on reach their end-of-picture mark inside
// the data. The decoder fills whatever a cut stream leaves out with blank rows, and the
// header's image size may be 0, so only the stream itself tells a whole picture from half
// of one. bitsPerPixel is 8 or 4.
bool runLengthDataIsWhole(const QByteArray &data, qsizetype at, int bitsPerPixel)
{
    const qsizetype end = data.size();
    while (at + 2 <= end) {
        const auto count = quint8(data[at]);
        const auto code = quint8(data[at + 1]);
        at += 2;
        if (count > 0)
            continue; // a run of count pixels
        switch (code) {
        case 0: break; // end of line
        case 1: return true; // end of picture
        case 2: at += 2; break; // a jump: two bytes of offsets
        default: { // code pixels stored as they are, padded to a whole number of 16-bit words
            const qsizetype bytes = bitsPerPixel == 8 ? code : (code + 1) / 2;
            at += bytes + (bytes & 1);
            break;
        }
        }
    }
    return false;
}

// Checks the headers on their own before the decoder sees them: only the depths and
// compressions that Qt's reader decodes, sides within our limits, and a file at least as
// long as the headers promise, with its run-length data whole (the decoder fills what a
// cut-off file lacks with blank rows and calls it a success). Every size is bounded before it is multiplied, so nothing
// wraps.
QString checkBmpHeaders(const QByteArray &data)
{
    constexpr qsizetype FileHeader = 14;
    if (data.size() < FileHeader + 12 || !data.startsWith("BM"))
        return QStringLiteral("not a BMP file");
    const auto actual = quint64(data.size());
    const quint32 fileSize = read32(data, 2);
    const quint32 pixelsAt = read32(data, 10);
    const quint32 infoSize = read32(data, 14);
    if ((fileSize != 0 && fileSize > actual) || pixelsAt > actual)
        return QStringLiteral("the file is cut short");

    qint64 width = 0;
    qint64 height = 0;
    quint16 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (infoSize == 12) { // the old OS/2 core header: 16-bit sides, never compressed
        width = read16(data, 18);
        height = read16(data, 20);
        bitsPerPixel = read16(data, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 || infoSize == 108
               || infoSize == 124) {
        if (data.size() < FileHeader + 40)
            return QStringLiteral("the file is cut short");
        width = qint32(read32(data, 18));
        height = qint32(read32(data, 22));
        bitsPerPixel = read16(data, 28);
        compression = read32(data, 30);
        imageSize = read32(data, 34);
    } else {
        return QStringLiteral("unknown BMP header");
    }
    height = qAbs(height); // negative: stored top row first
    if (width <= 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide
        || width * height > MaxPicturePixels)
        return QStringLiteral("picture size out of range");

    constexpr std::array depths{1, 4, 8, 16, 24, 32};
    if (std::find(depths.begin(), depths.end(), bitsPerPixel) == depths.end())
        return QStringLiteral("unsupported bit depth %1").arg(bitsPerPixel);
    constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    quint64 needed = 0;
    if ((compression == Rle8 && bitsPerPixel == 8) || (compression == Rle4 && bitsPerPixel == 4)) {
        needed = imageSize; // run-length coded: the header gives the length, or 0
        if (pixelsAt <= actual && !runLengthDataIsWhole(data, qsizetype(pixelsAt), bitsPerPixel))
            return QStringLiteral("the file is cut short");
    } else if (compression == Rgb || (compression == BitFields && (bitsPerPixel == 16 || bitsPerPixel == 32))) {
        needed = quint64((width * bitsPerPixel + 31) / 32 * 4) * quint64(height); // below 2^31 by the limits
    } else {
        return QStringLiteral("unsupported compression %1 at %2 bits").arg(compression).arg(bitsPerPixel);
    }
    if (quint64(pixelsAt) + needed > actual)
        return QStringLiteral("the file is cut short");
    return {};
}

// Reads the whole file, but only a regular file and never more than MaxPictureFileBytes: a
// FIFO or a device named like a picture must not block the drill or fill its memory.
QString readRegularFile(const QString &path, QByteArray *data)
{
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opened without blocking (opening a FIFO for reading would wait for a writer), then
    // checked on the open file itself, so the name cannot be given to something else in
    // between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? QStringLiteral("no such file") : QString::fromLocal8Bit(std::strerror(errno));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QStringLiteral("not a regular file");
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
#endif
    // Read in pieces to the end, never past the limit: a file still growing is read only
    // as far as the limit allows, and no buffer of the limit's size is set aside up front.
    data->clear();
    if (file.size() <= MaxPictureFileBytes)
        data->reserve(qsizetype(file.size()));
    std::array<char, std::size_t(64) * 1024> piece{};
    for (;;) {
        const qint64 got = file.read(piece.data(), qint64(piece.size()));
        if (got < 0)
            return file.errorString();
        if (got == 0)
            return {};
        if (data->size() + got > MaxPictureFileBytes)
            return QStringLiteral("file too large");
        data->append(piece.data(), qsizetype(got));
    }
}

} // namespace

QImage decodeBmpPicture(const QByteArray &data, QString *error)
{
    QString reason = checkBmpHeaders(data);
    QImage image;
    if (reason.isEmpty()) {
        QByteArray bytes = data; // shared, not copied: QBuffer wants a mutable array
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "bmp");
        reader.setDecideFormatFromContent(false);
        if (!reader.read(&image))
            reason = reader.errorString();
    }
    if (error)
        *error = reason;
    return reason.isEmpty() ? image : QImage();
}

QImage readBmpPicture(const QString &path, QString *error)
{
    QByteArray data;
    const QString reason = readRegularFile(path, &data);
    if (reason.isEmpty())
        return decodeBmpPicture(data, error);
    if (error)
        *error = reason;
    return {};
}

} // namespace platform
