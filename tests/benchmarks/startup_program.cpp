// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, exactly as main() runs it, reporting its first paint.
#include "firstpaint.h"
#include "window/startup.h"

#include <QWidget>

int main(int argc, char *argv[])
{
    return window::runProgram(argc, argv, [](QWidget &form) { new FirstPaint(&form); });
}
