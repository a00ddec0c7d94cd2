// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the countdown and of the results: the live labels written at every tick,
// the summary box and the results frame written when a run ends.
namespace drill {

QString liveRightText(qint16 rightCount); // "正確 :  45"
QString liveWrongText(qint16 wrongCount); // "錯誤 :  3"
QString liveTimeText(qint16 timeLeft); // "時間尚餘 : 59.9 秒"; timeLeft in tenths

// Right keys per second, rounded to three decimals (a half away from zero): 0.75, 2, 0.008.
// The product right x 10 is taken in double precision, so any count gives the true speed.
double shownSpeed(qint16 rightCount, qint16 timeTotal);

// The seven lines of the summary box, joined by CR LF.
QString summaryText(qint16 rightCount, qint16 wrongCount, double shownSpeed);

QString resultRightText(qint16 rightCount); // "正確字數： 45"
QString resultWrongText(qint16 wrongCount); // "錯誤字數： 3"
QString resultSpeedText(double shownSpeed); // "平均速度：0.75 字每秒"
QString resultTimeText(qint16 timeTotal); // "使用時間：60 秒"

} // namespace drill
