// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the text and number services and the duration a prompt answer gives.
// The input is read twice: as the text a learner types, and its first 8 bytes as a double.
//   fuzz_conversions [corpus] -max_total_time=SECONDS
#include "drill/drillstate.h"
#include "drill/practicetime.h"
#include "platform/conversions.h"

#include <QRegularExpression>
#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace platform;

namespace {

void check(bool holds, const char *property, const QString &input)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\ninput: %s\n", property, qUtf8Printable(input));
    std::abort();
}

// Full-width forms of the ASCII digits, point and signs, as a Chinese input method types them.
QString fullWidth(const QString &ascii)
{
    QString out = ascii;
    for (QChar &c : out) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0xFF10 + (c.unicode() - '0'));
        else if (c == QLatin1Char('.'))
            c = QChar(0xFF0E);
        else if (c == QLatin1Char(' '))
            c = QChar(0x3000);
    }
    return out;
}

void checkNumber(double value, const QString &input)
{
    if (!std::isfinite(value))
        return;
    const QString text = NumberText(value);
    const double back = TextToNumber(text);
    if (std::fabs(value) >= DBL_MIN)
        check(std::fabs(back - value) <= std::fabs(value) * 1e-14, "NumberText reads back to 15 digits", input);

    static const QRegularExpression patternShape(QStringLiteral("^-?[0-9]*\\.[0-9]{0,3}$"));
    const QString pattern = PatternText(value, QStringLiteral("#.###"));
    check(patternShape.match(pattern).hasMatch(), "PatternText has the shape of #.###", input);
    if (std::fabs(value) < 1e15)
        check(std::fabs(TextToNumber(pattern) - value) <= 0.0005 + std::fabs(value) * 1e-14,
              "PatternText is within half a thousandth", input);

    const qint16 rounded = RoundToInt16(value);
    if (value >= 32767.0 || value <= -32768.0)
        check(rounded == (value > 0 ? 32767 : -32768), "RoundToInt16 holds at its limits", input);
    else
        check(std::fabs(rounded - value) <= 0.5, "RoundToInt16 is the nearest integer", input);
    const double floor = Floor(value);
    check(floor <= value && floor == std::trunc(floor) && (floor + 1.0 > value || floor == value), "Floor", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const double value = TextToNumber(text);
    check(std::isfinite(value), "TextToNumber gives a finite number", text);
    checkNumber(value, text);

    drill::DrillState state;
    state.startRun(drill::durationFromAnswer(text));
    check(state.Duration >= 1 && state.Duration <= 32767, "a duration lies within 1 to 32767", text);
    check(state.TimeLeft == state.Duration && state.TimeTotal == state.Duration, "the run starts full", text);

    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        check(TextToNumber(fullWidth(text)) == value, "full-width digits read like ASCII ones", text);

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkNumber(raw, QStringLiteral("double bits of ") + text.toUtf8().toHex());
    }
    return 0;
}
