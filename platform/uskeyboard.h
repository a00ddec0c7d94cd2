// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <QtGlobal>

// The rows of digits and letters of a US keyboard, by the places of their keys, so that the
// program counts a key by its place whatever the layout types there (Greek, Russian, ...).
namespace platform {

// The virtual-key code of the key at an XKB keycode (as X11 and Wayland give it: evdev's
// number plus 8) on the US layout: 'A' for the key at A's place, 186 for ';'. 0 for a
// keycode outside those rows.
qint16 usVirtualKeyAt(quint32 xkbKeycode);

// The XKB keycode of the key at a place as a web page names it (KeyboardEvent.code:
// "KeyA", "Digit1", "Semicolon", ...). 0 for a place outside those rows.
quint32 xkbKeycodeOfPlace(QStringView code);

} // namespace platform
