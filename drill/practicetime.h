// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The practice times offered in the list, and the duration each choice gives.
namespace drill {

// The list's items, in index order ("自訂…" ends with U+2026).
QStringList practiceTimeItems();

// Index of "自訂…", which asks for a number of seconds.
constexpr int CustomTimeIndex = 6;

inline const QString CustomTimePrompt = QStringLiteral("請輸入時間單位 (秒)：");
inline const QString CustomTimeTitle = QStringLiteral("請輸入時間");

// Tenths of a second for a preset index: minutes times 600. No choice (-1), "自訂…" and any
// index the list does not have give one minute.
qint16 presetDuration(int index);

// Tenths of a second for a prompt answer: the leading number of seconds times 10, rounded
// half to even. Too large holds at 32767; too negative at -32768, which the start of a run
// turns into one minute like any answer below one tenth.
qint16 durationFromAnswer(const QString &answer);

} // namespace drill
