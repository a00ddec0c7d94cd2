// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyplaces.h"

#include <array>

namespace platform {

namespace {

struct Place
{
    const char16_t *code;
    quint32 keycode;
};

// The four rows of the main block, as evdev numbers them (plus 8 for XKB). Laid out as a
// table.
// clang-format off
constexpr std::array<Place, 47> Places{{
    {u"Digit1", 10}, {u"Digit2", 11}, {u"Digit3", 12}, {u"Digit4", 13}, {u"Digit5", 14}, {u"Digit6", 15},
    {u"Digit7", 16}, {u"Digit8", 17}, {u"Digit9", 18}, {u"Digit0", 19}, {u"Minus", 20}, {u"Equal", 21},
    {u"KeyQ", 24}, {u"KeyW", 25}, {u"KeyE", 26}, {u"KeyR", 27}, {u"KeyT", 28}, {u"KeyY", 29},
    {u"KeyU", 30}, {u"KeyI", 31}, {u"KeyO", 32}, {u"KeyP", 33}, {u"BracketLeft", 34}, {u"BracketRight", 35},
    {u"KeyA", 38}, {u"KeyS", 39}, {u"KeyD", 40}, {u"KeyF", 41}, {u"KeyG", 42}, {u"KeyH", 43},
    {u"KeyJ", 44}, {u"KeyK", 45}, {u"KeyL", 46}, {u"Semicolon", 47}, {u"Quote", 48}, {u"Backquote", 49},
    {u"Backslash", 51}, {u"KeyZ", 52}, {u"KeyX", 53}, {u"KeyC", 54}, {u"KeyV", 55}, {u"KeyB", 56},
    {u"KeyN", 57}, {u"KeyM", 58}, {u"Comma", 59}, {u"Period", 60}, {u"Slash", 61},
}};
// clang-format on

} // namespace

quint32 xkbKeycodeOfPlace(QStringView code)
{
    for (const Place &place : Places)
        if (code == QStringView(place.code))
            return place.keycode;
    return 0;
}

} // namespace platform
