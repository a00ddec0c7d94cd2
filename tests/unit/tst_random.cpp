// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/radicaltable.h"
#include "platform/randomgenerator.h"

#include <QTest>

#include <array>

using platform::RandomGenerator;

namespace {

// Chi-square of counts against equal shares.
double chiSquare(const std::array<int, 44> &counts, int total)
{
    const double expected = double(total) / 44.0;
    double sum = 0;
    for (const int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

// 43 degrees of freedom: the upper 0.1 % point is 77.4. A fixed entropy seed keeps the
// test repeatable, so this bound cannot flake.
constexpr double ChiSquareLimit = 77.4;
constexpr int Draws = 440'000;

} // namespace

class tst_Random : public QObject
{
    Q_OBJECT

private slots:
    void drawsStayBelowOne();
    void entriesAreUniformWhenReseededEachDraw();
    void reseedWithinOneClockTickStaysIndependent();
    void differentEntropyGivesDifferentDraws();
};

void tst_Random::drawsStayBelowOne()
{
    RandomGenerator generator(1);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const float r = generator.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    QVERIFY(lowest < 1e-5f);
    QVERIFY(highest > 1.0f - 1e-5f);
}

// As the window does it: reseed from the clock before every draw, the clock moving on.
void tst_Random::entriesAreUniformWhenReseededEachDraw()
{
    RandomGenerator generator(20260401);
    std::array<int, 44> counts{};
    float clock = 36000.0f;
    for (int i = 0; i < Draws; ++i) {
        clock += 0.25f;
        generator.seed(clock);
        const qint16 n = drill::entryNumber(generator.next());
        QVERIFY(n >= 1 && n <= 44);
        ++counts[size_t(n - 1)];
    }
    const double chi = chiSquare(counts, Draws);
    QVERIFY2(chi < ChiSquareLimit, qPrintable(QString::number(chi)));
}

// Two keys within one tick of the clock reseed with the same time: the second draw must
// not repeat the first. The difference of the two entries is uniform when they are
// independent, and always 0 when a reseed restarts the generator.
void tst_Random::reseedWithinOneClockTickStaysIndependent()
{
    RandomGenerator generator(77);
    std::array<int, 44> differences{};
    float clock = 50000.0f;
    for (int i = 0; i < Draws; ++i) {
        clock += 0.5f;
        generator.seed(clock);
        const int first = drill::entryNumber(generator.next());
        generator.seed(clock);
        const int second = drill::entryNumber(generator.next());
        ++differences[size_t((second - first + 44) % 44)];
    }
    const double chi = chiSquare(differences, Draws);
    QVERIFY2(chi < ChiSquareLimit, qPrintable(QString::number(chi)));
}

void tst_Random::differentEntropyGivesDifferentDraws()
{
    RandomGenerator a(1), b(2);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        a.seed(600.0f);
        b.seed(600.0f);
        same += a.next() == b.next();
    }
    QVERIFY(same < 5);
}

QTEST_GUILESS_MAIN(tst_Random)
#include "tst_random.moc"
