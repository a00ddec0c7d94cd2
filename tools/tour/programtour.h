// SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tour {

// Called with each window while it is on screen, and what it is: "window" (as it opens),
// "list" (the time list's popup), "prompt" (the custom-time prompt), "prompt menu" (its
// field's menu), "run" (a run under way, without pictures: their placeholder), "summary",
// "results" (the window after the summary) or "information" (F12's box).
using Seen = std::function<void(QWidget &window, const QString &what)>;

// Takes the program through every screen it can show, with its real runtime and boxes, on
// the current platform: the window, its list, the custom-time prompt answered with one
// second, that run to its end, the summary and F12's box. The program's pictures are not
// beside this tool, so the run shows their placeholder. Needs a QApplication.
void tourProgram(const Seen &seen);

} // namespace tour
