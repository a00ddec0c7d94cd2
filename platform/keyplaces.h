// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <QtGlobal>

namespace platform {

// The XKB keycode of the key at a place of the keyboard, as a web page names the place
// (KeyboardEvent.code: "KeyA", "Digit1", "Semicolon", ...), so that the program counts a
// key by its place in the browser as it does on X11 and Wayland. 0 for a place outside
// the rows of digits and letters.
quint32 xkbKeycodeOfPlace(QStringView code);

} // namespace platform
