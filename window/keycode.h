// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

class QKeyEvent;

namespace window {

// What the platform's native key fields hold.
enum class NativeKeys {
    XkbKeycode, // X11 and Wayland: nativeScanCode is the XKB keycode (evdev code + 8)
    WindowsVirtualKey, // Windows: nativeVirtualKey already is the virtual-key code
    Unknown, // only Qt's key is trusted
};

NativeKeys nativeKeysOfThisPlatform();

// The virtual-key code the drill judges a key by, as desktop systems define it: letter
// keys give 65 to 90 whatever Shift and Caps Lock say, digits 48 to 57, Esc 27, F12 123,
// Shift 16, Ctrl 17, Alt 18. On a layout whose letter keys type no Latin letter (Greek,
// Cyrillic, ...) a letter key gives the letter at its place on the US layout. A key that
// types no letter never gives 65 to 90; a key without a code gives 0.
qint16 virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                      NativeKeys native);
qint16 virtualKeyCode(const QKeyEvent &event);

} // namespace window
