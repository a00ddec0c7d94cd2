// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the program needs of the system it runs on beyond Qt itself. On the desktop Qt and
// the window system do all of it; a web page needs more (fonts, keys by their place, the
// end of the program).
namespace platform {

// Once the application object exists, before any window or font is made.
void startServices();

// The folder of Qt's own translations (the words of its boxes' buttons).
QString qtTranslationsFolder();

// The program has asked to end and its window has stopped taking input.
void programEnding();

} // namespace platform
