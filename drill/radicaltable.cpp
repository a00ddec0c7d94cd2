// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/radicaltable.h"

#include "platform/conversions.h"

#include <algorithm>

namespace drill {

// Laid out as a table.
// clang-format off
const std::array<RadicalEntry, 44> RadicalTable{{
    {"a1", 65}, {"a2", 65}, {"b1", 66}, {"b2", 66}, {"b3", 66}, {"b4", 66}, {"c1", 67}, {"c2", 67}, {"c3", 67},
    {"d1", 68}, {"d2", 68}, {"e1", 69}, {"e2", 69}, {"e3", 69}, {"f1", 70}, {"f2", 70}, {"f3", 70}, {"f4", 70},
    {"g1", 71}, {"g2", 71}, {"a", 65},  {"b", 66},  {"c", 67},  {"d", 68},  {"e", 69},  {"f", 70},  {"g", 71},
    {"h", 72},  {"i", 73},  {"j", 74},  {"k", 75},  {"l", 76},  {"m", 77},  {"n", 78},  {"o", 79},  {"p", 80},
    {"q", 81},  {"r", 82},  {"s", 83},  {"t", 84},  {"u", 85},  {"v", 86},  {"w", 87},  {"y", 89},
}};
// clang-format on

qint16 entryNumber(float r)
{
    const auto count = static_cast<double>(RadicalTable.size());
    return platform::RoundToInt16(platform::Floor(static_cast<double>(r) * count) + 1.0);
}

const RadicalEntry &radicalEntry(qint16 n)
{
    // A generator that broke its promise (r outside [0, 1)) still lands on a real entry.
    const auto index = std::clamp<int>(n, 1, static_cast<int>(RadicalTable.size())) - 1;
    return RadicalTable[static_cast<size_t>(index)];
}

QString pictureFileName(const RadicalEntry &entry)
{
    return QString::fromLatin1(entry.pictureName) + QStringLiteral(".bmp");
}

} // namespace drill
