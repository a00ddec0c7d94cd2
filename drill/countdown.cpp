// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/countdown.h"

#include "platform/conversions.h"

namespace drill {

using platform::NumberText;
using platform::SpacedNumberText;

namespace {

// The divisor is a double so the tenth survives: 599 gives 59.9, where dividing by the integer 10
// would give 59.
double seconds(qint16 tenths) { return tenths / 10.0; }

} // namespace

QString liveRightText(qint16 rightCount) { return QStringLiteral("正確 : ") + SpacedNumberText(rightCount); }

QString liveWrongText(qint16 wrongCount) { return QStringLiteral("錯誤 : ") + SpacedNumberText(wrongCount); }

QString liveTimeText(qint16 timeLeft)
{
    return QStringLiteral("時間尚餘 : ") + NumberText(seconds(timeLeft)) + QStringLiteral(" 秒");
}

double shownSpeed(qint16 rightCount, qint16 timeTotal)
{
    // timeTotal must not be 0, which startRun ensures by replacing anything below 1. The factor 10
    // turns tenths into seconds: 45 keys in 600 tenths give 450 / 600 = 0.75.
    const double speed = static_cast<double>(rightCount) * 10.0 / static_cast<double>(timeTotal);
    // Rounds by way of text: 2.0 / 3 becomes ".667" and is read back as 0.667. A speed of zero
    // becomes ".", which TextToNumber reads as 0.
    return platform::TextToNumber(platform::PatternText(speed, QStringLiteral("#.###")));
}

QString summaryText(qint16 rightCount, qint16 wrongCount, double shownSpeed)
{
    const QString crlf = QStringLiteral("\r\n");
    // The speed is printed as passed in, so it must already be rounded; NumberText alone would
    // show up to 15 digits.
    return QStringLiteral("---------- TIME OVER ----------") + crlf + crlf + liveRightText(rightCount) + crlf + crlf
        + liveWrongText(wrongCount) + crlf + crlf + QStringLiteral("速度 : ") + NumberText(shownSpeed)
        + QStringLiteral(" 字每秒");
}

// No blank after the colon, since SpacedNumberText brings its own.
QString resultRightText(qint16 rightCount) { return QStringLiteral("正確字數\uFF1A") + SpacedNumberText(rightCount); }

QString resultWrongText(qint16 wrongCount) { return QStringLiteral("錯誤字數\uFF1A") + SpacedNumberText(wrongCount); }

QString resultSpeedText(double shownSpeed)
{
    return QStringLiteral("平均速度\uFF1A") + NumberText(shownSpeed) + QStringLiteral(" 字每秒");
}

QString resultTimeText(qint16 timeTotal)
{
    return QStringLiteral("使用時間\uFF1A") + NumberText(seconds(timeTotal)) + QStringLiteral(" 秒");
}

} // namespace drill
