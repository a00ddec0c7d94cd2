// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's name as the learner sees it: the window caption and the title of the
// boxes. The two halves also stand in large type on the window.
namespace window {

inline const QString NameFirstHalf = QStringLiteral("倉頡字母");
inline const QString NameSecondHalf = QStringLiteral("鍵位練習");
inline const QString ApplicationTitle = NameFirstHalf + NameSecondHalf;
inline const QString CreditLine = QStringLiteral("Ambreloc2009");

} // namespace window
