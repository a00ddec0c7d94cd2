// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

// The window's three faces. None of the Windows faces exists on Linux and fontconfig has
// no alias for them, so each face is a list, the Windows face first, then the closest
// free faces that Debian packages.
namespace window {

QStringList mingFamilies(); // 新細明體: a Ming text face
QStringList kaiFamilies(); // 標楷體: a regular-script (Kai) face
QStringList displayFamilies(); // the Ming-style display face of the program's name

QFont mingFont(qreal pointSize, bool bold);
QFont kaiFont(qreal pointSize, bool bold);
QFont displayFont(qreal pointSize);

} // namespace window
