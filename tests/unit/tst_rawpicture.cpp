// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/rawpicture.h"

#include <QImage>
#include <QTest>

#include <cstring>

// Checks that a picture written to its stored bytes is read back unchanged, and that damaged
// copies of those bytes give a null image. Qt Test calls the test function once for each row its
// _data function adds. Both functions build the 3 x 2 picture by the same formula, so they must
// change together.
class tst_RawPicture : public QObject
{
    Q_OBJECT

private slots:
    void rawPictureForms_data();
    void rawPictureForms();
};

// The stored form is read only when whole; in place where aligned, else as a copy.
void tst_RawPicture::rawPictureForms_data()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 90 * y, 7 + x + y));
    const QByteArray good = window::rawPictureData(picture);
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::newRow("whole") << good << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("header only") << good.left(window::RawPictureHeaderSize) << false;
    QTest::newRow("one byte short") << good.chopped(1) << false;
    QTest::newRow("one byte more") << good + '\0' << false;
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("other magic") << magic << false;
    // 2^31 x 2^31 pixels of 4 bytes: 2^64 bytes, which wraps to the 0 bytes that follow.
    QByteArray wrapping = good.left(window::RawPictureHeaderSize);
    // The width is in bytes 4 to 7 and the height in 8 to 11, lowest byte first.
    wrapping[4] = wrapping[5] = wrapping[6] = wrapping[8] = wrapping[9] = wrapping[10] = 0;
    wrapping[7] = wrapping[11] = char(0x80);
    QTest::newRow("sides whose bytes wrap") << wrapping << false;
    QByteArray zero = good;
    // The height, 2, fits in its lowest byte, so clearing that byte makes it 0.
    zero[8] = 0;
    QTest::newRow("no rows") << zero << false;
}

void tst_RawPicture::rawPictureForms()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QImage expected(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            expected.setPixel(x, y, qRgb(40 * x, 90 * y, 7 + x + y));
    // Once at an aligned place, once one byte off it.
    QByteArray buffer(data.size() + 8, '\0');
    for (const int offset : {0, 1}) {
        auto *start = reinterpret_cast<uchar *>(buffer.data());
        // Rounds up to a multiple of 4, then adds the offset: remainder 1 moves 3 on, remainder 0
        // none. At most 4 of the 8 spare bytes go.
        start += (alignof(quint32) - reinterpret_cast<quintptr>(start) % alignof(quint32)) % alignof(quint32) + offset;
        std::memcpy(start, data.constData(), size_t(data.size()));
        const QImage image = window::rawPicture(start, data.size());
        QCOMPARE(!image.isNull(), valid);
        if (valid) {
            QCOMPARE(image, expected);
            // An image in place borrows the buffer, so each pass drops its image before the next
            // one overwrites the bytes.
            const bool inPlace = image.constBits() == start + window::RawPictureHeaderSize;
            QCOMPARE(inPlace, offset == 0);
        }
    }
}

QTEST_MAIN(tst_RawPicture)
#include "tst_rawpicture.moc"
