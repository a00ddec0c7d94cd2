// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and memory: launches the program's start-up and a bare Qt window in turn,
// each until its first paint, and prints the medians and their ratio.
//   bench_startup [runs]      (default 9 of each, alternating)
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Runs two sibling programs from its own folder, one process at a time, and compares their
// medians. Each child must print three fields: the word painted, a clock reading in nanoseconds
// and a byte count. A launch that fails or prints anything else ends the whole benchmark with exit
// code 1, so no figures come from an incomplete set.
struct Start
{
    double milliseconds;
    double residentMb;
};

Start launch(const QString &program)
{
    QProcess process;
    // Read before the start, so creating the process counts too. The child's reading must come
    // from this same clock, or the difference means nothing.
    const auto spawned = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, {});
    // False when the program cannot start and also when it still runs after 60 seconds, so a child
    // has to end by itself once it has painted.
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not start and paint: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3 || fields[0] != "painted") {
        std::fprintf(stderr, "%s: unexpected output\n", qPrintable(program));
        std::exit(1);
    }
    // Subtracted as integers before the division: 5,250,000,000 less 5,000,000,000 gives 250 ms.
    const double ns = double(fields[1].toLongLong()
                             - std::chrono::duration_cast<std::chrono::nanoseconds>(spawned).count());
    return {ns / 1e6, double(fields[2].toLongLong()) / 1e6};
}

// Sorts its own copy. An even count averages the middle two, so 1, 2, 3, 10 gives 2.5; the list
// must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An argument below 7, or one that atoi reads as 0, becomes 7.
    const int runs = argc > 1 ? std::max(7, std::atoi(argv[1])) : 9;
    const QString dir = QCoreApplication::applicationDirPath();
    std::vector<double> programMs, bareMs, programMb, bareMb;
    launch(dir + QStringLiteral("/startup_program")); // warm the file cache for both
    launch(dir + QStringLiteral("/startup_bare"));
    for (int i = 0; i < runs; ++i) {
        const Start program = launch(dir + QStringLiteral("/startup_program"));
        const Start bare = launch(dir + QStringLiteral("/startup_bare"));
        programMs.push_back(program.milliseconds);
        bareMs.push_back(bare.milliseconds);
        programMb.push_back(program.residentMb);
        bareMb.push_back(bare.residentMb);
    }
    const double p = median(programMs), b = median(bareMs);
    std::printf("start-up to first paint, median of %d alternating runs:\n", runs);
    std::printf("  cangjie-drill %8.1f ms\n  bare window   %8.1f ms\n  ratio         %8.2fx (goal: within 1.2x)\n", p,
                b, p / b);
    std::printf("resident memory at first paint, median:\n");
    std::printf("  cangjie-drill %8.1f MB\n  bare window   %8.1f MB\n", median(programMb), median(bareMb));
    return 0;
}
