// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/startup.h"

int main(int argc, char *argv[]) { return window::runProgram(argc, argv); }
