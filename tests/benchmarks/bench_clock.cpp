// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a run really takes on the real event loop. The countdown counts ticks of
// Timer1, kept to the clock (a late tick comes with those it was late for), so a run should
// last its time however busy the machine; this prints the wall time of one whole run
// against its chosen length, beside a countdown of the same ticks on a bare Qt timer: on an
// idle machine, with the other core busy, with every core busy, and with the program
// itself held up for 300 ms in every second but the last, as a loaded machine holds it up. Not a test:
// it prints figures and always succeeds.
//
//   bench_clock [seconds]      (default 10)

#include "window/form1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The event loop held up for 300 ms in every second, as a loaded machine holds the
// program up; not in the run's last half second, whose end would be held up with it.
void holdUpEverySecond(QTimer &holdUp, const QElapsedTimer &clock, int tenths)
{
    holdUp.callOnTimeout([&clock, tenths] {
        if (clock.elapsed() > qint64(tenths) * 100 - 500)
            return;
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 300) { }
    });
    holdUp.start(1000);
}

double timedRun(int tenths, bool heldUp = false)
{
    WindowFixture w;
    ScriptedRuntime &runtime = w.runtime;
    runtime.picture = QImage(2, 2, QImage::Format_RGB32);
    runtime.answers.enqueue(QString::number(tenths / 10.0));
    w.form.show();
    QElapsedTimer clock;
    qint64 endedAt = -1;
    runtime.whileMessageOpen = [&](const ScriptedRuntime::Message &) { endedAt = clock.nsecsElapsed(); };
    QTimer holdUp;
    w.combo()->setCurrentIndex(6);
    clock.start();
    w.control<QPushButton>("Command1")->click();
    if (heldUp)
        holdUpEverySecond(holdUp, clock, tenths);
    while (endedAt < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(endedAt) / 1e9;
}

// A countdown of the same ticks on a bare 100-ms Qt timer, as the drill's was before it
// was kept to the clock: the yardstick beside it.
double timedBareCountdown(int tenths, bool heldUp)
{
    QTimer timer;
    timer.setInterval(100);
    timer.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QElapsedTimer clock;
    qint64 endedAt = -1;
    timer.callOnTimeout([&] {
        if (++ticks == tenths) {
            endedAt = clock.nsecsElapsed();
            timer.stop();
        }
    });
    QTimer holdUp;
    clock.start();
    timer.start();
    if (heldUp)
        holdUpEverySecond(holdUp, clock, tenths);
    while (endedAt < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(endedAt) / 1e9;
}

void report(const char *condition, double drill, double bare, int tenths)
{
    const double chosen = tenths / 10.0;
    std::printf("%-30s %8.3f s (%+.3f %%)   bare Qt timer %8.3f s (%+.3f %%)   for a %g s run\n", condition, drill,
                (drill - chosen) / chosen * 100.0, bare, (bare - chosen) / chosen * 100.0, chosen);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int tenths = std::min(seconds * 10, 32767);

    std::printf("the drill's run (goal: within 0.2 %% of its time) beside a bare Qt timer's countdown\n");
    auto measure = [tenths](const char *condition, bool heldUp = false) {
        report(condition, timedRun(tenths, heldUp), timedBareCountdown(tenths, heldUp), tenths);
    };
    measure("idle machine:");

    // Busy threads at the program's own priority: first beside it, then on every core, so
    // that the program shares a core with one of them.
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    auto spin = [&stop] {
        volatile unsigned long long count = 0;
        while (!stop.load(std::memory_order_relaxed))
            count = count + 1;
    };
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    busy.emplace_back(spin);
    measure("one other core busy:");
    while (busy.size() < cores)
        busy.emplace_back(spin);
    measure("every core busy:");
    stop = true;
    for (std::thread &thread : busy)
        thread.join();

    measure("held up 300 ms every second:", true);
    return 0;
}
