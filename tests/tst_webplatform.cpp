// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program needs in a web page and can be checked anywhere: a key's place as the
// page names it.
#include "platform/uskeyboard.h"

#include <QTest>

class tst_WebPlatform : public QObject
{
    Q_OBJECT

private slots:
    void keyPlaces_data();
    void keyPlaces();
};

void tst_WebPlatform::keyPlaces_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<quint32>("keycode");
    // The same numbers as X11 gives the keys (see window/keycode.cpp).
    QTest::newRow("KeyA") << "KeyA" << 38u;
    QTest::newRow("KeyQ") << "KeyQ" << 24u;
    QTest::newRow("KeyM") << "KeyM" << 58u;
    QTest::newRow("KeyZ") << "KeyZ" << 52u;
    QTest::newRow("Digit1") << "Digit1" << 10u;
    QTest::newRow("Digit0") << "Digit0" << 19u;
    QTest::newRow("Semicolon") << "Semicolon" << 47u;
    QTest::newRow("Slash") << "Slash" << 61u;
    QTest::newRow("Escape: no place of ours") << "Escape" << 0u;
    QTest::newRow("Numpad1") << "Numpad1" << 0u;
    QTest::newRow("lower case is another name") << "keya" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void tst_WebPlatform::keyPlaces()
{
    QFETCH(QString, code);
    QFETCH(quint32, keycode);
    QCOMPARE(platform::xkbKeycodeOfPlace(code), keycode);
}

QTEST_MAIN(tst_WebPlatform)
#include "tst_webplatform.moc"
