// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keycode.h"

#include <QKeyEvent>
#include <QTest>

using window::NativeKeys;
using window::virtualKeyCode;

// Checks how a key event's parts are turned into one Windows-style key code, the number the drill
// judges. The table covers three sources: the code Windows supplies itself, X11 keycodes combined
// with what the key types, and events with no native data. A second test goes through every
// keycode from 0 to 255 to prove one rule: a key that types no letter never yields a letter's
// code. NativeKeys is declared as a meta type so that it can be a column of the table.
Q_DECLARE_METATYPE(NativeKeys)

class tst_KeyCode : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void noLetterCodeWithoutALetter();
};

void tst_KeyCode::mapping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<NativeKeys>("native");
    QTest::addColumn<int>("code");
    // The columns stand in the order of virtualKeyCode()'s arguments, with the expected code last.
    const auto none = Qt::KeyboardModifiers();
    const auto xkb = NativeKeys::XkbKeycode;
    // X11 keycodes: a 38, b 56, q 24, m 58, 1 10, 0 19, ; 47.
    QTest::newRow("letter") << int(Qt::Key_A) << none << 38u << 0x61u << xkb << 65;
    QTest::newRow("letter with Shift") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 38u << 0x41u
                                       << xkb << 65;
    QTest::newRow("letter with Caps Lock") << int(Qt::Key_B) << none << 56u << 0x42u << xkb << 66;
    QTest::newRow("letter with Ctrl") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << 24u << 0x71u
                                      << xkb << 81;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 52u << 0x7Au << xkb << 90;
    // A Latin letter goes by what is typed, not by where the key sits: keycode 24 is Q on a US
    // keyboard, but the key types A here, so the result is 65 and not 81.
    QTest::newRow("AZERTY A on the US Q place types A") << int(Qt::Key_A) << none << 24u << 0x61u << xkb << 65;
    // A letter from another script has no code of its own, so the place of the key decides: alpha
    // on keycode 38 gives 65, the A of a US keyboard.
    QTest::newRow("Greek alpha on the A place") << 0x391 << none << 38u << 0x7E1u << xkb << 65;
    QTest::newRow("Greek beta with Shift")
        << 0x392 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 56u << 0x7C2u << xkb << 66;
    QTest::newRow("Cyrillic ef on the A place") << 0x424 << none << 38u << 0x6C6u << xkb << 65;
    QTest::newRow("Cyrillic ve on the D place") << 0x412 << none << 40u << 0x6D7u << xkb << 68;
    // The place alone would give M (77) here. The key types a comma, so the comma's code 188 must
    // win, or the drill would take it for a letter.
    QTest::newRow("AZERTY comma on the US M place") << int(Qt::Key_Comma) << none << 58u << 0x2Cu << xkb << 188;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 9u << 0xFF1Bu << xkb << 27;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 96u << 0xFFC9u << xkb << 123;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 67u << 0xFFBEu << xkb << 112;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 50u << 0xFFE1u
                                 << xkb << 16;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << 37u << 0xFFE3u
                                << xkb << 17;
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << 64u << 0xFFE9u << xkb
                               << 18;
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << 66u << 0xFFE5u << xkb << 20;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << 36u << 0xFF0Du << xkb << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 65u << 0x20u << xkb << 32;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 22u << 0xFF08u << xkb << 8;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 113u << 0xFF51u << xkb << 37;
    QTest::newRow("digit") << int(Qt::Key_1) << none << 10u << 0x31u << xkb << 49;
    QTest::newRow("zero") << int(Qt::Key_0) << none << 19u << 0x30u << xkb << 48;
    // Digits go by the key's place as well: keycode 10 stays 49 whether it types 1 or an
    // exclamation mark, and keycode 11 gives 50 even where it types an accented letter.
    QTest::newRow("Shift and digit types a sign")
        << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 10u << 0x21u << xkb << 49;
    QTest::newRow("AZERTY digit key types e acute") << 0xC9 << none << 11u << 0xE9u << xkb << 50;
    QTest::newRow("semicolon") << int(Qt::Key_Semicolon) << none << 47u << 0x3Bu << xkb << 186;
    // The keypad modifier tells this 5 from the one in the top row: keypad digits start at 96, so
    // 5 gives 101 instead of 53.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 84u << 0xFFB5u
                                  << xkb << 101;
    QTest::newRow("key without a code") << int(Qt::Key_unknown) << none << 0u << 0u << xkb << 0;
    QTest::newRow("no native data: letter") << int(Qt::Key_Y) << none << 0u << 0u << NativeKeys::Unknown << 89;
    // With neither a place nor a Latin letter to go by, the answer is 0, which the drill judges as
    // wrong. The shifted sign below can still be traced to its digit key, 2 (50).
    QTest::newRow("no native data: Greek letter") << 0x391 << none << 0u << 0u << NativeKeys::Unknown << 0;
    QTest::newRow("no native data: shifted sign") << int(Qt::Key_At) << none << 0u << 0u << NativeKeys::Unknown << 50;
    // On Windows the virtual key is passed through as it is, so the Greek letter and the scan code
    // 30 have no influence on the result.
    QTest::newRow("Windows gives the code itself")
        << 0x391 << none << 30u << 65u << NativeKeys::WindowsVirtualKey << 65;
    QTest::newRow("Windows F12") << int(Qt::Key_F12) << none << 88u << 123u << NativeKeys::WindowsVirtualKey << 123;
}

void tst_KeyCode::mapping()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, virtualKey);
    QFETCH(NativeKeys, native);
    QFETCH(int, code);
    QCOMPARE(int(virtualKeyCode(key, modifiers, scanCode, virtualKey, native)), code);
}

// Whatever the layout, a key that does not type a letter is never judged as one.
void tst_KeyCode::noLetterCodeWithoutALetter()
{
    // Punctuation, function and modifier keys, an unknown key and no key at all are each tried at
    // all 256 places, letter places included. A comma at keycode 58, for one, must not come out as
    // M.
    for (int key : {int(Qt::Key_Comma), int(Qt::Key_Period), int(Qt::Key_Semicolon), int(Qt::Key_Exclam),
                    int(Qt::Key_Escape), int(Qt::Key_F12), int(Qt::Key_Shift), int(Qt::Key_unknown), 0}) {
        for (quint32 scanCode = 0; scanCode < 256; ++scanCode) {
            const int code = virtualKeyCode(key, {}, scanCode, 0, NativeKeys::XkbKeycode);
            // The message names both the key and the place, since a failure inside two loops would
            // otherwise not tell which pair broke the rule.
            QVERIFY2(code < 'A' || code > 'Z', qPrintable(QStringLiteral("key %1 at %2").arg(key).arg(scanCode)));
        }
    }
}

// The mapping takes plain numbers and not real key events, so no window system is needed to run
// it.
QTEST_GUILESS_MAIN(tst_KeyCode)
#include "tst_keycode.moc"
