// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/conversions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

QString SpacedNumberText(qint16 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString NumberText(double value)
{
    if (value == 0.0) // also -0.0, which would otherwise read "-0"
        return QStringLiteral("0");
    // QString::number ignores the locale and, with 'g', drops trailing zeros and the point.
    return QString::number(value, 'g', 15);
}

namespace {

// The decimal number at first, as std::from_chars reads it: ec is
// std::errc::result_out_of_range where it is too large or too small for a double.
std::from_chars_result readDouble(const char *first, const char *last, double &value)
{
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    // libc++ (the web build's) has no from_chars for floating point; its C library's strtod
    // reads '.' whatever the locale.
    const std::string text(first, last);
    char *end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (errno == ERANGE)
        return {first + (end - text.c_str()), std::errc::result_out_of_range};
    value = read;
    return {first + (end - text.c_str()), end == text.c_str() ? std::errc::invalid_argument : std::errc()};
#endif
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000); }

// Folds the full-width forms an input method types into ASCII; anything else gives '\0'.
char asciiOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<char>(u);
    if (u >= 0xFF10 && u <= 0xFF19)
        return static_cast<char>('0' + (u - 0xFF10));
    switch (u) {
    case 0xFF0E: return '.';
    case 0xFF0B: return '+';
    case 0xFF0D:
    case 0x2212: return '-'; // full-width hyphen-minus, minus sign
    case 0xFF45: return 'e';
    case 0xFF25: return 'E';
    default: return '\0';
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

double TextToNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;

    std::string ascii; // the rest of the text as ASCII, up to the first character we cannot fold
    ascii.reserve(static_cast<size_t>(text.size() - i));
    for (; i < text.size(); ++i) {
        const char c = asciiOf(text.at(i));
        if (c == '\0')
            break;
        ascii.push_back(c);
    }

    // Scan the longest leading number: [sign] digits [. digits] [e [sign] digits].
    size_t p = 0;
    bool negative = false;
    if (p < ascii.size() && (ascii[p] == '+' || ascii[p] == '-'))
        negative = ascii[p++] == '-';
    const size_t mantissaStart = p;
    size_t intDigits = 0;
    while (p < ascii.size() && isDigit(ascii[p])) {
        ++p;
        ++intDigits;
    }
    size_t fracDigits = 0;
    if (p < ascii.size() && ascii[p] == '.') {
        size_t q = p + 1;
        while (q < ascii.size() && isDigit(ascii[q]))
            ++q;
        fracDigits = q - p - 1;
        if (intDigits + fracDigits > 0)
            p = q;
    }
    if (intDigits + fracDigits == 0)
        return 0.0;
    const size_t mantissaEnd = p;
    if (p < ascii.size() && (ascii[p] == 'e' || ascii[p] == 'E')) {
        size_t q = p + 1;
        if (q < ascii.size() && (ascii[q] == '+' || ascii[q] == '-'))
            ++q;
        const size_t digitsStart = q;
        while (q < ascii.size() && isDigit(ascii[q]))
            ++q;
        if (q > digitsStart)
            p = q;
    }

    const char *first = ascii.data() + mantissaStart;
    const char *last = ascii.data() + p;
    double value = 0.0;
    const auto [ptr, ec] = readDouble(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow: tell them apart by the decimal exponent of the first
        // significant digit.
        long long exponent = 0;
        if (mantissaEnd < p) {
            size_t q = mantissaEnd + 1;
            bool expNegative = false;
            if (ascii[q] == '+' || ascii[q] == '-')
                expNegative = ascii[q++] == '-';
            for (; q < p && exponent < 1'000'000'000; ++q)
                exponent = exponent * 10 + (ascii[q] - '0');
            if (expNegative)
                exponent = -exponent;
        }
        bool found = false;
        auto index = static_cast<long long>(intDigits);
        for (size_t q = mantissaStart; q < mantissaEnd; ++q) {
            if (ascii[q] == '.')
                continue;
            if (ascii[q] != '0') {
                found = true;
                break;
            }
            --index;
        }
        const long long position = index + exponent; // decimal exponent of the first non-zero digit, plus one
        value = (found && position > 0) ? std::numeric_limits<double>::max() : 0.0;
    } else if (ec != std::errc() || ptr != last) {
        return 0.0;
    }
    return negative ? -value : value;
}

QString PatternText(double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    if (!std::isfinite(value))
        return QString::number(value);

    // The 15-significant-digit form d.dddddddddddddde±x is what the half is judged on.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(ePos + 1).toInt();
    std::string digits; // the 15 significant digits
    for (qsizetype k = 0; k < ePos; ++k) {
        const QChar c = scientific.at(k);
        if (c.isDigit())
            digits.push_back(static_cast<char>(c.unicode()));
    }

    // Place digit k at decimal position exponent - k (10^(exponent-k)); keep positions down
    // to 10^-decimals, and round on the first dropped digit.
    const int keep = exponent + decimals + 1; // digits kept from the front
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        roundUp = false; // even the first digit lies more than one place below the last kept
        if (keep == 0)
            roundUp = digits[0] >= '5';
    } else {
        kept = digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), digits.size()));
        while (kept.size() < static_cast<size_t>(keep))
            kept.push_back('0');
        if (static_cast<size_t>(keep) < digits.size())
            roundUp = digits[static_cast<size_t>(keep)] >= '5';
    }
    int topExponent = exponent; // decimal exponent of kept[0]
    if (keep <= 0) {
        topExponent = -decimals;
        kept = std::string(1, '0');
    }
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9')
            kept[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++kept[static_cast<size_t>(k)];
        } else {
            kept.insert(kept.begin(), '1');
            ++topExponent;
        }
    }

    // Write the integer part (no leading zeros) and the fraction (no trailing zeros).
    std::string integer;
    std::string fraction(static_cast<size_t>(decimals), '0');
    for (size_t k = 0; k < kept.size(); ++k) {
        const int position = topExponent - static_cast<int>(k);
        if (position >= 0)
            integer.push_back(kept[k]);
        else if (-position <= decimals)
            fraction[static_cast<size_t>(-position - 1)] = kept[k];
    }
    if (topExponent >= 0) {
        // Whole-number positions below the kept digits are zeros.
        const int lowest = topExponent - static_cast<int>(kept.size()) + 1;
        for (int position = lowest - 1; position >= 0; --position)
            integer.push_back('0');
    }
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    const size_t lastNonZero = fraction.find_last_not_of('0');
    fraction = lastNonZero == std::string::npos ? std::string() : fraction.substr(0, lastNonZero + 1);

    QString text = QString::fromLatin1(integer);
    if (point >= 0)
        text += QLatin1Char('.') + QString::fromLatin1(fraction);
    else if (integer.empty())
        text = QString();
    if (value < 0 && !(integer.empty() && fraction.empty()))
        text.prepend(QLatin1Char('-'));
    return text;
}

qint16 RoundToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value); // the default rounding mode: half to even
    if (rounded >= 32767.0)
        return 32767;
    if (rounded <= -32768.0)
        return -32768;
    return static_cast<qint16>(rounded);
}

double Floor(double value) { return std::floor(value); }

} // namespace platform
