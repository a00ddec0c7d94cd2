// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Judging one key of a run, and the counts it feeds.
namespace drill {

constexpr qint16 KeyEscape = 27;
constexpr qint16 KeyF12 = 123;
constexpr qint16 MaxCount = 32767;

inline const char InformationText[] = "Program Last Modified at 2006/4/4 14:10 by Dorvinek";
inline const char InformationTitle[] = "Information";

enum class Judgement {
    Right, // the letter of the radical shown: one right key, next radical
    Skip, // Esc: two wrong keys, next radical
    Wrong, // any other key: one wrong key, the same radical again
};

// F12's information box is shown before judging; F12 itself then judges as Wrong.
Judgement judge(qint16 keyCode, qint16 expectedKey);

// The count after adding keys; it holds at 32767 rather than wrap to a negative value.
qint16 addToCount(qint16 count, int keys);

} // namespace drill
