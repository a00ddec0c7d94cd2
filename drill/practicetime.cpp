// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/practicetime.h"

#include "drill/drillstate.h"
#include "platform/conversions.h"

#include <array>

namespace drill {

QStringList practiceTimeItems()
{
    // The order must match presets in presetDuration, with the custom item at CustomTimeIndex.
    return {QStringLiteral("一分鐘"),   QStringLiteral("五分鐘"),   QStringLiteral("十分鐘"),
            QStringLiteral("十五分鐘"), QStringLiteral("二十分鐘"), QStringLiteral("三十分鐘"),
            QStringLiteral("自訂…")};
}

qint16 presetDuration(int index)
{
    static constexpr std::array<qint16, 6> presets{600, 3000, 6000, 9000, 12000, 18000};
    // Tested before the cast, which would turn -1 into a huge index. CustomTimeIndex equals the
    // array's size, so it ends here too.
    if (index < 0 || index >= static_cast<int>(presets.size()))
        return DefaultDuration;
    return presets[static_cast<size_t>(index)];
}

qint16 durationFromAnswer(const QString &answer)
{
    // "1.25" gives 12.5, then 12. Text without a leading number gives 0.
    return platform::RoundToInt16(platform::TextToNumber(answer) * 10.0);
}

} // namespace drill
