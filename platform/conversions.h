// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Number and text conversions of the drill. Pure functions: no locale, no state.
// "." is always the decimal point, whatever the user's locale says.
namespace platform {

// One blank, then the digits; "-" takes the blank's place for a negative count (" 45", "-3").
QString SpacedNumberText(qint16 value);

// Shortest decimal form with at most 15 significant digits: no blank, no trailing zeros,
// no point for whole numbers, "0" before the point below 1 ("299.9", "60", "0.1", "0").
QString NumberText(double value);

// The number at the start of the text after blanks (sign, digits, point, exponent);
// 0 when there is none. Full-width digits, point and blanks read like their ASCII forms.
// "inf" and "nan" are not numbers; a value beyond the double range reads as ±DBL_MAX.
double TextToNumber(const QString &text);

// Formats with a pattern of '#' digits and an optional '.', as "#.###": rounded to the
// pattern's decimals, a half away from zero judged on the 15-digit decimal form; no
// leading zero, no trailing zeros, the point always there ("2.", ".75", "." for zero).
QString PatternText(double value, const QString &pattern);

// Nearest integer, a half to the even neighbour (12.5 -> 12, 7.5 -> 8). Results beyond
// the 16-bit range hold at -32768 or 32767; NaN gives 0.
qint16 RoundToInt16(double value);

// Largest whole number not above the value.
double Floor(double value);

} // namespace platform
