// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/uskeyboard.h"

#include <array>

namespace platform {

namespace {

// One constant table ties each key's keycode, page name and virtual-key code together, and the two
// lookups scan it from either side. Chained, they turn a page's name into a virtual key:
// "Semicolon" gives 47, and 47 gives 186.
struct Key
{
    // Unique but with gaps (22, 23, 36, 37 and 50 are absent), so it cannot serve as an index into
    // the table.
    quint32 xkbKeycode;
    const char16_t *place;
    qint16 virtualKey;
};

// Row by row, left to right. Laid out as a table.
// clang-format off
constexpr std::array<Key, 47> UsKeys{{
    {10, u"Digit1", '1'}, {11, u"Digit2", '2'}, {12, u"Digit3", '3'}, {13, u"Digit4", '4'}, {14, u"Digit5", '5'},
    {15, u"Digit6", '6'}, {16, u"Digit7", '7'}, {17, u"Digit8", '8'}, {18, u"Digit9", '9'}, {19, u"Digit0", '0'},
    {20, u"Minus", 189}, {21, u"Equal", 187},
    {24, u"KeyQ", 'Q'}, {25, u"KeyW", 'W'}, {26, u"KeyE", 'E'}, {27, u"KeyR", 'R'}, {28, u"KeyT", 'T'},
    {29, u"KeyY", 'Y'}, {30, u"KeyU", 'U'}, {31, u"KeyI", 'I'}, {32, u"KeyO", 'O'}, {33, u"KeyP", 'P'},
    {34, u"BracketLeft", 219}, {35, u"BracketRight", 221},
    {38, u"KeyA", 'A'}, {39, u"KeyS", 'S'}, {40, u"KeyD", 'D'}, {41, u"KeyF", 'F'}, {42, u"KeyG", 'G'},
    {43, u"KeyH", 'H'}, {44, u"KeyJ", 'J'}, {45, u"KeyK", 'K'}, {46, u"KeyL", 'L'},
    {47, u"Semicolon", 186}, {48, u"Quote", 222}, {49, u"Backquote", 192}, {51, u"Backslash", 220},
    {52, u"KeyZ", 'Z'}, {53, u"KeyX", 'X'}, {54, u"KeyC", 'C'}, {55, u"KeyV", 'V'}, {56, u"KeyB", 'B'},
    {57, u"KeyN", 'N'}, {58, u"KeyM", 'M'}, {59, u"Comma", 188}, {60, u"Period", 190}, {61, u"Slash", 191},
}};
// clang-format on

} // namespace

qint16 usVirtualKeyAt(quint32 xkbKeycode)
{
    for (const Key &key : UsKeys)
        if (key.xkbKeycode == xkbKeycode)
            return key.virtualKey;
    // No entry has virtual key 0, so 0 can only mean that nothing matched.
    return 0;
}

quint32 xkbKeycodeOfPlace(QStringView code)
{
    // The match is exact and case-sensitive: "KeyA" gives 38, "keya" gives 0.
    for (const Key &key : UsKeys)
        if (code == QStringView(key.place))
            return key.xkbKeycode;
    // KeyPlaces relies on this 0 to let a key through unreplaced.
    return 0;
}

} // namespace platform
