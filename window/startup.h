// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// The program's start: the application with its name, version, desktop entry and icon,
// the real runtime and the window, shown with the focus on the start button.
namespace window {

// argc and argv as main() has them. The program reads no command line: Qt is given only
// the program's name, so that none of Qt's own options (-style, -reverse, -qwindowtitle,
// -stylesheet, ...) can change the window. beforeShow, when given, sees the window just
// before it is first shown (the start-up benchmark watches for its first paint there).
int runProgram(int argc, char **argv, const std::function<void(QWidget &)> &beforeShow = {});

} // namespace window
