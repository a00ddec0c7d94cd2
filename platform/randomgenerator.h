// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <array>

namespace platform {

// The drill's pseudo-random generator (xoshiro256**), started once from a real entropy
// source. Reseeding mixes the given number into the running state instead of replacing
// it, so two reseeds with the same time of day (two keys within one clock tick) still
// give independent draws.
class RandomGenerator
{
public:
    explicit RandomGenerator(quint64 entropy);

    void seed(float value);
    // At least 0 and below 1, in steps of 2^-24 (every float in that grid is exact).
    float next();

private:
    quint64 nextBits();

    std::array<quint64, 4> m_state{};
};

} // namespace platform
