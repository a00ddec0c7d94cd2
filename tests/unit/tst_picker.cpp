// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "brokenpictures.h"
#include "drill/radicaltable.h"
#include "platform/bmpreader.h"
#include "platform/qtruntime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <limits>
#include <map>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

// Checks the path from a random number to a picture on screen: entryNumber turns a draw into an
// entry from 1 to 44, the table gives that entry's key and picture name, and readBmpPicture reads
// the file. The reader is tried on the shipped pictures, on broken files it must refuse, and on
// whole run-length files it must accept. A last test compares the draws of two runtimes given the
// same seeds. The tests share no state, and files they write go into temporary folders.
class tst_Picker : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void noEntryForXOrZ();
    void keyShares_data();
    void keyShares();
    void entryNumber_data();
    void entryNumber();
    void shippedPictures_data();
    void shippedPictures();
    void unreadablePicture_data();
    void unreadablePicture();
    void wholeRunLengthPictures_data();
    void wholeRunLengthPictures();
    void runtimeStartsFromEntropy();
};

// The whole table, entry by entry.
void tst_Picker::table_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("key");
    const char *auxiliary[] = {"a1", "a2", "b1", "b2", "b3", "b4", "c1", "c2", "c3", "d1",
                               "d2", "e1", "e2", "e3", "f1", "f2", "f3", "f4", "g1", "g2"};
    int n = 1;
    for (const char *name : auxiliary) {
        // The key comes from the first letter of the name alone: "c3" gives 'c' - 'a' + 'A', which
        // is 67, the code for C.
        QTest::addRow("%d %s", n, name) << n << QString::fromLatin1(name) << int(name[0] - 'a' + 'A');
        ++n;
    }
    // The plain letters follow the 20 auxiliary shapes, so a is entry 21 and b is 22. Leaving out
    // x puts w at 43 and y at 44, and the loop stops before z.
    for (char c = 'a'; c <= 'y'; ++c) {
        if (c == 'x')
            continue;
        QTest::addRow("%d %c", n, c) << n << QString(QLatin1Char(c)) << int(c - 'a' + 'A');
        ++n;
    }
    QCOMPARE(n - 1, 44);
}

void tst_Picker::table()
{
    QFETCH(int, entry);
    QFETCH(QString, picture);
    QFETCH(int, key);
    const drill::RadicalEntry &e = drill::radicalEntry(qint16(entry));
    QCOMPARE(QString::fromLatin1(e.pictureName), picture);
    QCOMPARE(int(e.keyCode), key);
    QCOMPARE(drill::pictureFileName(e), picture + QStringLiteral(".bmp"));
}

void tst_Picker::noEntryForXOrZ()
{
    for (const auto &entry : drill::RadicalTable) {
        // 65 to 89 are the codes for A to Y, so the upper bound already rules out Z and only X
        // (88) needs a check of its own.
        QVERIFY(entry.keyCode >= 65 && entry.keyCode <= 89);
        QVERIFY(entry.keyCode != 88);
    }
}

void tst_Picker::keyShares_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("entries");
    // The key's plain letter plus its auxiliary shapes: a, a1 and a2. If each entry is equally
    // likely, the share is also the key's chance of coming up, here 3 in 44.
    QTest::newRow("A") << 'A' << 3;
    QTest::newRow("B") << 'B' << 5;
    QTest::newRow("C") << 'C' << 4;
    QTest::newRow("D") << 'D' << 3;
    QTest::newRow("E") << 'E' << 4;
    QTest::newRow("F") << 'F' << 5;
    QTest::newRow("G") << 'G' << 3;
    QTest::newRow("H") << 'H' << 1;
    QTest::newRow("W") << 'W' << 1;
    QTest::newRow("X") << 'X' << 0;
    QTest::newRow("Y") << 'Y' << 1;
    QTest::newRow("Z") << 'Z' << 0;
}

void tst_Picker::keyShares()
{
    QFETCH(char, key);
    QFETCH(int, entries);
    int count = 0;
    for (const auto &entry : drill::RadicalTable)
        count += entry.keyCode == key;
    QCOMPARE(count, entries);
}

void tst_Picker::entryNumber_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("entry");
    QTest::newRow("zero draws the first") << 0.0f << 1;
    // The largest float below 1/44 must still give entry 1, while 1/44 itself gives entry 2: each
    // entry owns its lower boundary.
    QTest::newRow("just below a boundary") << std::nextafter(1.0f / 44.0f, 0.0f) << 1;
    QTest::newRow("on a boundary") << 1.0f / 44.0f << 2;
    // 0.5 x 44 is 22 whole entries passed over, so the draw lands on number 23.
    QTest::newRow("half") << 0.5f << 23;
    // Rounding in float arithmetic must not carry this draw up to 45, which would lie past the end
    // of the table.
    QTest::newRow("largest draw gives the last") << std::nextafter(1.0f, 0.0f) << 44;
}

void tst_Picker::entryNumber()
{
    QFETCH(float, r);
    QFETCH(int, entry);
    QCOMPARE(int(drill::entryNumber(r)), entry);
}

void tst_Picker::shippedPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    for (const auto &entry : drill::RadicalTable)
        QTest::newRow(entry.pictureName) << drill::pictureFileName(entry) << QSize(690, 882);
    QTest::newRow("correct") << QStringLiteral("correct.bmp") << QSize(386, 338);
    QTest::newRow("incorrect") << QStringLiteral("incorrect.bmp") << QSize(386, 338);
}

// Every picture lies beside the built program, reads as a BMP, and has ink on a light
// ground (so a blank or inverted file would show).
void tst_Picker::shippedPictures()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QString error;
    const QImage image = platform::readBmpPicture(QStringLiteral(BUILD_DIR "/pic/") + file, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), size);
    // A pixel near the corner stands for the ground and must be light.
    QVERIFY(qGray(image.pixel(2, 2)) > 200);
    int ink = 0;
    // Looks at every second pixel of every second row, a quarter of the picture. For a radical
    // that is 345 x 441 samples, of which more than 200 must be dark.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += qGray(image.pixel(x, y)) < 160;
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    // The limit is 65536 bytes. Even at one bit per pixel an uncompressed 690 x 882 picture needs
    // 88 bytes a row, 77616 in all, so a radical picture has to be stored compressed.
    QVERIFY(QFile(QStringLiteral(SOURCE_DIR "/pic/") + file).size() < qint64(64) * 1024);
}

void tst_Picker::unreadablePicture_data() { addBrokenPictureRows(QStringLiteral(SOURCE_DIR "/pic/a.bmp")); }

namespace {

// Reads the picture on another thread. A read that has not come back after a while is
// waiting for something (a FIFO's writer): the test then opens the FIFO for writing itself
// so the read can end, and reports it.
QImage readWithoutWaiting(const QString &path, PictureKind kind, QString *error, bool *waited)
{
    // launch::async forces a real thread; a deferred call would never become ready and would look
    // like a read that waits. The thread writes through the caller's error pointer, so it must
    // have finished before this function returns, which get() below ensures.
    auto reading = std::async(std::launch::async, [path, error] { return platform::readBmpPicture(path, error); });
    *waited = reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
#ifdef Q_OS_UNIX
    if (*waited && kind == PictureKind::Fifo) {
        // O_NONBLOCK makes the open fail at once if nobody is reading, so the test cannot hang
        // here in turn. If the reader is waiting, the open releases it, and closing then gives it
        // the end of the file.
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
#else
    Q_UNUSED(kind);
#endif
    return reading.get();
}

} // namespace

void tst_Picker::unreadablePicture()
{
    QFETCH(QByteArray, content);
    QFETCH(PictureKind, kind);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QVERIFY(makeBrokenPicture(path, kind, content));
    QString error;
    bool waited = false;
    const QImage image = readWithoutWaiting(path, kind, &error, &waited);
    QVERIFY2(!waited, "the read waited (for a writer?) instead of refusing at once");
    QVERIFY2(image.isNull(), qPrintable(QStringLiteral("read as %1 x %2").arg(image.width()).arg(image.height())));
    // Only the start of the message is fixed by the test data, so the reader may add details after
    // it.
    QVERIFY2(error.startsWith(refusal), qPrintable(QStringLiteral("refused as \"%1\"").arg(error)));
}

// Run-length data in the forms other programs write (pixels stored as they are, odd
// counts padded) reads whole, pixel for pixel: the check for the end mark refuses no
// whole picture.
void tst_Picker::wholeRunLengthPictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("indices"); // palette indices, top row first
    QTest::newRow("4 bits, stored and run")
        << brokenpictures::runLength4Picture(true) << QList<int>{7, 7, 7, 7, 7, 1, 2, 3, 4, 5};
    // 3 x 2 at 8 bits: the bottom row stored as it is (3 bytes, padded), the top row a run.
    QByteArray rle8 = brokenpictures::runLength4Picture(true);
    // Turns the 4-bit file into an 8-bit one by changing header fields in place: the width at
    // offset 18, the bits per pixel at 28 and the compression at 30, where 1 means 8-bit
    // run-length.
    rle8 = brokenpictures::put32(rle8, 18, 3);
    rle8 = brokenpictures::put16(rle8, 28, 8);
    rle8 = brokenpictures::put32(rle8, 30, 1);
    // File header, info header and 16 palette entries of 4 bytes: the pixel data starts at byte
    // 118.
    const qsizetype pixelsAt = 14 + 40 + 16 * 4;
    const QByteArray pixels = QByteArray::fromHex("0003090a0b000000"
                                                  "03040000"
                                                  "0001");
    // The old pixel data is cut off and the new put in its place, with its length written at
    // offset 34. The file size at offset 2 has to come after this, when the total is final.
    rle8 = brokenpictures::put32(rle8.left(pixelsAt) + pixels, 34, quint32(pixels.size()));
    rle8 = brokenpictures::put32(rle8, 2, quint32(rle8.size()));
    // BMP stores the bottom row first, so the run of 4s that comes last in the data is the top row
    // and leads the expected list.
    QTest::newRow("8 bits, stored and run") << rle8 << QList<int>{4, 4, 4, 9, 10, 11};
}

void tst_Picker::wholeRunLengthPictures()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, indices);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    QVERIFY(makeBrokenPicture(path, PictureKind::File, content));
    QString error;
    const QImage image = platform::readBmpPicture(path, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.width() * image.height(), indices.size());
    for (int i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        // Index i counts along the rows: in the 3 x 2 picture i = 4 is column 1 of row 1. Its
        // palette index 10 must come out as red 160, green 95, blue 80.
        QCOMPARE(image.pixel(i % image.width(), i / image.width()), qRgb(index * 16, 255 - index * 16, index * 8));
    }
}

// Two program starts at the same time of day must not draw the same sequence.
void tst_Picker::runtimeStartsFromEntropy()
{
    platform::QtRuntime first(QStringLiteral("t")), second(QStringLiteral("t"));
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        first.SeedRandom(43200.0f);
        second.SeedRandom(43200.0f);
        // Two independent draws agree about once in 44, so 50 rounds give one or two matches by
        // chance, while identical sequences would give 50. The limit of 10 lies well clear of
        // both.
        same += drill::entryNumber(first.NextRandom()) == drill::entryNumber(second.NextRandom());
    }
    QVERIFY2(same < 10, qPrintable(QString::number(same)));
}

QTEST_MAIN(tst_Picker)
#include "tst_picker.moc"
