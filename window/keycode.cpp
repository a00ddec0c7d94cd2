// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keycode.h"

#include "platform/uskeyboard.h"
#include "platform/windowsystem.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace window {

namespace {

// Virtual-key codes of the keys that type no character.
qint16 codeOfSpecialKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<qint16>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

// Keys of the number pad, which Qt reports with the keypad modifier.
qint16 codeOfKeypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<qint16>(96 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

bool isLetterCode(qint16 code) { return code >= 'A' && code <= 'Z'; }

// The key of an ASCII character on the US layout, shifted or not.
qint16 codeOfCharacter(int key)
{
    if (key >= '0' && key <= '9')
        return static_cast<qint16>(key);
    switch (key) {
    case ')': return '0';
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ';':
    case ':': return 186;
    case '=':
    case '+': return 187;
    case ',':
    case '<': return 188;
    case '-':
    case '_': return 189;
    case '.':
    case '>': return 190;
    case '/':
    case '?': return 191;
    case '`':
    case '~': return 192;
    case '[':
    case '{': return 219;
    case '\\':
    case '|': return 220;
    case ']':
    case '}': return 221;
    case '\'':
    case '"': return 222;
    default: return 0;
    }
}

} // namespace

NativeKeys nativeKeysOfThisPlatform()
{
    const QString name = QGuiApplication::platformName();
    // In a web page the platform layer hands over the key's place as its XKB keycode.
    if (name == u"xcb" || platform::onWayland() || name == u"wasm")
        return NativeKeys::XkbKeycode;
    if (name == u"windows")
        return NativeKeys::WindowsVirtualKey;
    return NativeKeys::Unknown;
}

qint16 virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                      NativeKeys native)
{
    if (native == NativeKeys::WindowsVirtualKey && nativeVirtualKey > 0 && nativeVirtualKey < 255)
        return static_cast<qint16>(nativeVirtualKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) // Qt gives the capital whatever Shift and Caps Lock say
        return static_cast<qint16>(qtKey);
    if (modifiers & Qt::KeypadModifier)
        if (const qint16 code = codeOfKeypadKey(qtKey))
            return code;
    if (const qint16 code = codeOfSpecialKey(qtKey))
        return code;
    if (native == NativeKeys::XkbKeycode) {
        if (const qint16 code = platform::usVirtualKeyAt(nativeScanCode)) {
            // A letter key counts by its US place only when it types a letter (Greek α, Cyrillic
            // ф, ...); where it types a digit or a sign, that is what counts, never a letter.
            const bool typesLetter = qtKey > 0 && qtKey <= 0x10FFFF && QChar::isLetter(char32_t(qtKey));
            if (!isLetterCode(code) || typesLetter)
                return code;
        }
    }
    return codeOfCharacter(qtKey);
}

qint16 virtualKeyCode(const QKeyEvent &event)
{
    static const NativeKeys native = nativeKeysOfThisPlatform(); // the platform never changes
    return virtualKeyCode(event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(), native);
}

} // namespace window
