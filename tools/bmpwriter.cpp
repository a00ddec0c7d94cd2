// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bmpwriter.h"

#include <QFile>

namespace {

// Low byte first by shifting, so the host's byte order does not matter: 0x1234 goes out as 34 12.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}

} // namespace

bool writeRle8Bmp(const QString &path, int width, int height, const std::vector<quint8> &indices,
                  const std::vector<QColor> &palette)
{
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) { // BMP rows run from the bottom up
        // Widened before multiplying, so a large picture cannot overflow int here; indices must
        // hold at least width times height entries.
        const quint8 *row = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        int x = 0;
        while (x < width) {
            int run = 1;
            // The bound is tested before row[x + run] is read, and a run stops at 255 because its
            // count is one byte: 600 equal pixels become runs of 255, 255 and 90.
            while (x + run < width && run < 255 && row[x + run] == row[x])
                ++run;
            pixels.append(char(run));
            pixels.append(char(row[x]));
            x += run;
        }
        // A count of 0 marks an escape, which no run can produce since run starts at 1.
        pixels.append('\0'); // end of line
        pixels.append('\0');
    }
    pixels.append('\0'); // end of bitmap
    pixels.append('\1');

    const quint32 paletteBytes = static_cast<quint32>(palette.size() * 4);
    // With two colours the pixels start at 14 + 40 + 8 = 62.
    const quint32 offset = 14 + 40 + paletteBytes;
    QByteArray out;
    out.append("BM");
    put32(out, offset + static_cast<quint32>(pixels.size()));
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<quint32>(width));
    // A positive height declares rows stored from the bottom up, as the loop above wrote them.
    put32(out, static_cast<quint32>(height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 1); // BI_RLE8
    put32(out, static_cast<quint32>(pixels.size()));
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, static_cast<quint32>(palette.size()));
    put32(out, static_cast<quint32>(palette.size()));
    for (const QColor &c : palette) {
        out.append(char(c.blue()));
        out.append(char(c.green()));
        out.append(char(c.red()));
        out.append('\0');
    }
    out.append(pixels);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(out) == out.size();
}
