// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/randomgenerator.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {

// Spreads one 64-bit number over four state words with splitMix, then steps those words once for
// every draw; a reseed folds the float's bits into two of them and steps once, leaving the other
// two to carry the earlier state on.
quint64 splitMix(quint64 &x)
{
    quint64 z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

RandomGenerator::RandomGenerator(quint64 entropy)
{
    for (auto &word : m_state)
        word = splitMix(entropy);
}

void RandomGenerator::seed(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    quint64 mix = bits;
    m_state[0] ^= splitMix(mix);
    m_state[1] ^= splitMix(mix);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
        m_state[3] = 1; // the all-zero state would repeat zeros forever
    nextBits();
}

// The top 24 bits fit a float's significand exactly, so the largest draw is 16777215/16777216 and
// rounding can't lift it to 1.
float RandomGenerator::next() { return static_cast<float>(nextBits() >> 40) * (1.0f / 16777216.0f); }

quint64 RandomGenerator::nextBits()
{
    // Taken from the state before the lines below change it.
    const quint64 result = std::rotl(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

} // namespace platform
