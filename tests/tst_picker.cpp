// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "brokenpictures.h"
#include "drill/radicaltable.h"
#include "platform/qtruntime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <map>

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
        QTest::addRow("%d %s", n, name) << n << QString::fromLatin1(name) << int(name[0] - 'a' + 'A');
        ++n;
    }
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
        QVERIFY(entry.keyCode >= 65 && entry.keyCode <= 89);
        QVERIFY(entry.keyCode != 88);
    }
}

void tst_Picker::keyShares_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("entries");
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
    QTest::newRow("just below a boundary") << std::nextafter(1.0f / 44.0f, 0.0f) << 1;
    QTest::newRow("on a boundary") << 1.0f / 44.0f << 2;
    QTest::newRow("half") << 0.5f << 23;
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
    QVERIFY(qGray(image.pixel(2, 2)) > 200);
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += qGray(image.pixel(x, y)) < 160;
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    QVERIFY(QFile(QStringLiteral(SOURCE_DIR "/pic/") + file).size() < qint64(64) * 1024);
}

void tst_Picker::unreadablePicture_data() { addBrokenPictureRows(QStringLiteral(SOURCE_DIR "/pic/a.bmp")); }

void tst_Picker::unreadablePicture()
{
    QFETCH(QByteArray, content);
    QFETCH(PictureKind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QVERIFY(makeBrokenPicture(path, kind, content));
    QString error;
    const QImage image = platform::readBmpPicture(path, &error);
    QVERIFY2(image.isNull(), qPrintable(QStringLiteral("read as %1 x %2").arg(image.width()).arg(image.height())));
    QVERIFY(!error.isEmpty());
}

// Two program starts at the same time of day must not draw the same sequence.
void tst_Picker::runtimeStartsFromEntropy()
{
    platform::QtRuntime first(QStringLiteral("t")), second(QStringLiteral("t"));
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        first.SeedRandom(43200.0f);
        second.SeedRandom(43200.0f);
        same += drill::entryNumber(first.NextRandom()) == drill::entryNumber(second.NextRandom());
    }
    QVERIFY2(same < 10, qPrintable(QString::number(same)));
}

QTEST_MAIN(tst_Picker)
#include "tst_picker.moc"
