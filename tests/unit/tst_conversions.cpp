// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/conversions.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace platform;

// Checks the number and text conversions of the platform namespace against tables of inputs and
// expected results. Qt Test runs a slot once for each row of the slot named after it with _data
// added, so the column names and types there must match what the test fetches. Rows share no state
// and can be added or reordered freely. The last pair sends one conversion's output through
// another, so it tests that the two agree, not the exact text.
class tst_Conversions : public QObject
{
    Q_OBJECT

private slots:
    void spacedNumberText_data();
    void spacedNumberText();
    void numberText_data();
    void numberText();
    void textToNumber_data();
    void textToNumber();
    void patternText_data();
    void patternText();
    void roundToInt16_data();
    void roundToInt16();
    void floor_data();
    void floor();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
};

void tst_Conversions::spacedNumberText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("count") << 45 << " 45";
    QTest::newRow("zero") << 0 << " 0";
    // The first place holds either a blank or the minus sign, so 45 and -3 both get one character
    // before their digits.
    QTest::newRow("negative takes the blank's place") << -3 << "-3";
    QTest::newRow("largest") << 32767 << " 32767";
    QTest::newRow("smallest") << -32768 << "-32768";
}

void tst_Conversions::spacedNumberText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The column holds int but the function is given a qint16, so rows must stay within -32768 to
    // 32767 or the cast changes the value under test.
    QCOMPARE(SpacedNumberText(static_cast<qint16>(value)), text);
}

void tst_Conversions::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenths") << 299.9 << "299.9";
    QTest::newRow("whole number has no point") << 60.0 << "60";
    QTest::newRow("zero before the point") << 0.1 << "0.1";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero equals zero yet carries a sign bit, which must not show up as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("no trailing zeros") << 0.75 << "0.75";
    QTest::newRow("speed") << 0.008 << "0.008";
    QTest::newRow("time used") << 2.5 << "2.5";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
    // The sum is stored as about 0.30000000000000004; at 15 significant digits the tail rounds
    // away and the trailing zeros are dropped, leaving 0.3.
    QTest::newRow("binary fraction hidden at 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("longest run") << 3276.7 << "3276.7";
    QTest::newRow("negative") << -12.5 << "-12.5";
}

void tst_Conversions::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), text);
}

void tst_Conversions::textToNumber_data()
{
    const double max = std::numeric_limits<double>::max();
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "30" << 30.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("blanks skipped") << "   12" << 12.0;
    QTest::newRow("tab skipped") << "\t7" << 7.0;
    QTest::newRow("letters after the number") << "12abc" << 12.0;
    QTest::newRow("unit after a blank") << "30 秒" << 30.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // Blanks are skipped only ahead of the sign; one after it ends the number before any digit, so
    // the result is 0.
    QTest::newRow("blank after sign") << "- 5" << 0.0;
    QTest::newRow("second point ends it") << "3.5.6" << 3.5;
    QTest::newRow("comma ends it") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // An exponent counts only if it has a digit: here the e is left unread like any other letter
    // and the 1 stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("hex is not read") << "0x10" << 0.0;
    QTest::newRow("inf is not a number") << "inf" << 0.0;
    QTest::newRow("infinity is not a number") << "Infinity" << 0.0;
    QTest::newRow("negative inf") << "-inf" << 0.0;
    QTest::newRow("nan is not a number") << "nan" << 0.0;
    // Overflow must give the largest finite double, not infinity, and keep its sign.
    QTest::newRow("overflow holds at the largest") << "1e999" << max;
    QTest::newRow("negative overflow") << "-1e999" << -max;
    QTest::newRow("underflow reads as zero") << "1e-999" << 0.0;
    // Overflow can't be judged by the exponent alone: a zero mantissa stays zero, and in the next
    // row 0.0001 times 1e310 is 1e306, which still fits.
    QTest::newRow("zero with a huge exponent") << "0e999" << 0.0;
    QTest::newRow("small mantissa huge exponent") << "0.0001e310" << 1e306;
    QTest::newRow("full-width digits") << QStringLiteral("３０") << 30.0;
    QTest::newRow("full-width point") << QStringLiteral("１．５") << 1.5;
    QTest::newRow("full-width blank") << QStringLiteral("\u3000２") << 2.0;
    QTest::newRow("full-width minus") << QStringLiteral("－５") << -5.0;
    QTest::newRow("mixed widths") << QStringLiteral("1２.５") << 12.5;
    QTest::newRow("full-width letters end it") << QStringLiteral("１２ａｂ") << 12.0;
}

void tst_Conversions::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, but where 0 is expected the result must
    // be exactly zero.
    QCOMPARE(TextToNumber(text), value);
}

void tst_Conversions::patternText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("three quarters") << 0.75 << ".75";
    QTest::newRow("whole number keeps the point") << 2.0 << "2.";
    QTest::newRow("rounds up") << 37.0 / 60.0 << ".617";
    QTest::newRow("two thirds") << 200.0 / 300.0 << ".667";
    QTest::newRow("half rounds up") << 0.0075 << ".008";
    // The half is judged on the decimal digits, not on the stored binary fraction, and goes up:
    // 0.0025 gives .003, where half to even would give .002.
    QTest::newRow("half judged on 15 digits") << 0.0025 << ".003";
    QTest::newRow("half above one") << 1.0005 << "1.001";
    QTest::newRow("just below half") << 0.00749999 << ".007";
    // The pattern's # places show no needless zero, but the point is always written, so zero
    // leaves the point alone.
    QTest::newRow("zero has no digit") << 0.0 << ".";
    QTest::newRow("below half a digit") << 0.0004 << ".";
    QTest::newRow("half of the last digit") << 0.0005 << ".001";
    // Rounding has to come before the units are split off: 0.9995 becomes 1.000, whose decimals
    // then vanish, giving "1." and not ".1000".
    QTest::newRow("carry into the units") << 0.9995 << "1.";
    QTest::newRow("carry into a new digit") << 9.9996 << "10.";
    QTest::newRow("all three decimals") << 123.456 << "123.456";
    // The single # before the point does not limit the whole part; all four digits appear, while
    // the decimals are cut to three by rounding.
    QTest::newRow("more decimals than the pattern") << 1234.5678 << "1234.568";
    QTest::newRow("large whole number") << 32767.0 << "32767.";
    QTest::newRow("negative") << -0.75 << "-.75";
}

void tst_Conversions::patternText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PatternText(value, QStringLiteral("#.###")), text);
}

void tst_Conversions::roundToInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("result");
    // Unlike PatternText, ties here go to the even neighbour: 12.5 gives 12 and 7.5 gives 8.
    QTest::newRow("half to even, down") << 12.5 << 12;
    QTest::newRow("half to even, up") << 7.5 << 8;
    QTest::newRow("half of zero") << 0.5 << 0;
    QTest::newRow("one and a half") << 1.5 << 2;
    QTest::newRow("negative half") << -0.5 << 0;
    QTest::newRow("negative one and a half") << -1.5 << -2;
    QTest::newRow("nearest") << 24.6 << 25;
    QTest::newRow("largest") << 32767.0 << 32767;
    // Half to even would give 32768, one more than a qint16 holds, so the limit must apply before
    // narrowing.
    QTest::newRow("half above the largest holds") << 32767.5 << 32767;
    QTest::newRow("far above holds") << 1e12 << 32767;
    QTest::newRow("smallest") << -32768.0 << -32768;
    QTest::newRow("far below holds") << -1e12 << -32768;
    QTest::newRow("infinity holds") << std::numeric_limits<double>::infinity() << 32767;
    // NaN compares false with both limits, so clamping by comparison alone would not catch it; the
    // expected result is 0.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void tst_Conversions::roundToInt16()
{
    QFETCH(double, value);
    QFETCH(int, result);
    QCOMPARE(int(RoundToInt16(value)), result);
}

void tst_Conversions::floor_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("result");
    QTest::newRow("just below a whole number") << 43.999 << 43.0;
    QTest::newRow("whole number") << 22.0 << 22.0;
    // Rounding goes towards minus infinity; cutting off the decimals would give 0 instead.
    QTest::newRow("negative") << -0.5 << -1.0;
}

void tst_Conversions::floor()
{
    QFETCH(double, value);
    QFETCH(double, result);
    QCOMPARE(Floor(value), result);
}

void tst_Conversions::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("speed") << 0.617;
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("large") << 1.234567890123e200;
    QTest::newRow("tiny") << 4.9e-300;
    QTest::newRow("negative") << -299.9;
}

// What NumberText writes, TextToNumber reads back to the same 15 significant digits.
void tst_Conversions::numberTextReadsBack()
{
    QFETCH(double, value);
    const double back = TextToNumber(NumberText(value));
    // Fifteen digits can't restore every double, so equality would be too strict: 1/3 comes back
    // as 0.333333333333333, about 3.3e-16 off, against an allowance of about 3.3e-15. The
    // allowance scales with the value, which lets one rule serve both 1e200 and 1e-300.
    QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, qPrintable(NumberText(value)));
}

// Only a core application is created, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
