// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

// The window's three faces. Each is a list of faces in order of preference: first the face
// the design names, as Windows has it, then the closest free faces that Debian packages,
// and last Microsoft JhengHei, which every Windows since Vista has. Windows' own faces are
// listed by their Chinese and their English names, since which of the two a Windows
// reports depends on its language.
namespace window {

QStringList mingFamilies(); // 新細明體: a Ming text face
QStringList kaiFamilies(); // 標楷體: a regular-script (Kai) face
QStringList displayFamilies(); // the Ming-style display face of the program's name

// Whether the system has a face of this name, under any of its names.
using FamilyTest = std::function<bool(const QString &)>;

// The candidates that are installed, in their order. Asking for a face that is not
// installed makes the font matching search its whole fallback chain, for every size and
// script: those are dropped. With none installed, all of them, for Qt to resolve as best
// it can.
QStringList chooseFamilies(const QStringList &candidates, const FamilyTest &isInstalled);

// Whether Qt's font database knows the face, by its name in the desktop's language or by
// any other: fontconfig names some faces by their Chinese names in a Chinese locale
// (TW-Kai is 全字庫正楷體 in zh_TW).
bool installedFamily(const QString &family);

QFont mingFont(qreal pointSize, bool bold);
QFont kaiFont(qreal pointSize, bool bold);
QFont displayFont(qreal pointSize);

} // namespace window
