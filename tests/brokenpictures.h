#pragma once

#include <QByteArray>
#include <QFile>
#include <QTest>

// Rows of picture files that cannot be shown, made from a shipped picture: columns
// "content" (the file's bytes) and "exists" (false: no file at all).
inline void addBrokenPictureRows(const QString &shippedPicture)
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QFile shipped(shippedPicture);
    if (!shipped.open(QIODevice::ReadOnly))
        QFAIL(qPrintable(QStringLiteral("no picture %1").arg(shippedPicture)));
    const QByteArray whole = shipped.readAll();
    // A header claiming a picture far beyond any memory (width at 18, height at 22).
    auto claiming = [&whole](const char(&side)[4]) {
        QByteArray huge = whole;
        huge.replace(18, 4, side, 4);
        huge.replace(22, 4, side, 4);
        return huge;
    };
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("not a picture") << QByteArray("just some text\n") << true;
    QTest::newRow("not a BMP") << QByteArray("GIF89a and then nothing") << true;
    QTest::newRow("headers only") << whole.left(54 + 64) << true;
    QTest::newRow("truncated") << whole.left(whole.size() / 3) << true;
    QTest::newRow("enormous in its header") << claiming({char(0x60), char(0xEA), 0, 0}) << true; // 60000
    QTest::newRow("beyond 32 bits of pixels") << claiming({0, 0, 0, 0x40}) << true; // 2^30
}
