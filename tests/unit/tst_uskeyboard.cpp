// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The US keyboard's places, read both ways: a key's place as a web page names it, and the
// key a place types as the program counts it.
#include "platform/uskeyboard.h"

#include <QTest>

class tst_UsKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void keyPlaces_data();
    void keyPlaces();
    void virtualKeys_data();
    void virtualKeys();
    void bothWays();
};

void tst_UsKeyboard::keyPlaces_data()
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

void tst_UsKeyboard::keyPlaces()
{
    QFETCH(QString, code);
    QFETCH(quint32, keycode);
    QCOMPARE(platform::xkbKeycodeOfPlace(code), keycode);
}

void tst_UsKeyboard::virtualKeys_data()
{
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("A") << 38u << int('A');
    QTest::newRow("Q") << 24u << int('Q');
    QTest::newRow("M") << 58u << int('M');
    QTest::newRow("Z") << 52u << int('Z');
    QTest::newRow("1") << 10u << int('1');
    QTest::newRow("0") << 19u << int('0');
    QTest::newRow(";") << 47u << 186;
    QTest::newRow("/") << 61u << 191;
    QTest::newRow("Escape: outside the rows") << 9u << 0;
    QTest::newRow("Space") << 65u << 0;
    QTest::newRow("none") << 0u << 0;
    QTest::newRow("far past the table") << 100000u << 0;
}

void tst_UsKeyboard::virtualKeys()
{
    QFETCH(quint32, keycode);
    QFETCH(int, virtualKey);
    QCOMPARE(int(platform::usVirtualKeyAt(keycode)), virtualKey);
}

// Every letter and digit a web page names comes back as that key: the two lookups read one
// table.
void tst_UsKeyboard::bothWays()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        QCOMPARE(
            int(platform::usVirtualKeyAt(platform::xkbKeycodeOfPlace(QStringLiteral("Key") + QLatin1Char(letter)))),
            int(letter));
    for (char digit = '0'; digit <= '9'; ++digit)
        QCOMPARE(
            int(platform::usVirtualKeyAt(platform::xkbKeycodeOfPlace(QStringLiteral("Digit") + QLatin1Char(digit)))),
            int(digit));
}

QTEST_MAIN(tst_UsKeyboard)
#include "tst_uskeyboard.moc"
