// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Whether the program runs on Wayland itself ("wayland", "wayland-egl", ...), not on
// Xwayland: there no client knows where its window is, and Qt 6.4 answers frames on a
// thread of its own.
bool onWayland();

} // namespace platform
