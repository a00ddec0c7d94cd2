// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a run really takes on the real event loop. The countdown counts ticks of
// Timer1 and reads no clock, so every late tick lengthens the run; this prints the wall
// time of one whole run against its chosen length, first on an idle machine, then with
// the other core kept busy. Not a test: it prints figures and always succeeds.
//
//   bench_clock [seconds]      (default 60, the one-minute run)

#include "scriptedruntime.h"
#include "window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

double timedRun(int tenths)
{
    ScriptedRuntime runtime;
    runtime.picture = QImage(2, 2, QImage::Format_RGB32);
    runtime.answers.enqueue(QString::number(tenths / 10.0));
    window::Form1 form(runtime);
    form.show();
    QElapsedTimer clock;
    qint64 endedAt = -1;
    runtime.whileMessageOpen = [&](const ScriptedRuntime::Message &) { endedAt = clock.nsecsElapsed(); };
    form.findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(6);
    clock.start();
    form.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    while (endedAt < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(endedAt) / 1e9;
}

void report(const char *condition, double seconds, int tenths)
{
    const double chosen = tenths / 10.0;
    std::printf("%-26s %9.3f s for a %g s run: %+.3f %% (goal: within 0.2 %%)\n", condition, seconds, chosen,
                (seconds - chosen) / chosen * 100.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int tenths = std::min(seconds * 10, 32767);

    report("idle machine:", timedRun(tenths), tenths);

    std::atomic<bool> stop{false};
    std::thread busy([&stop] {
        volatile unsigned long long spin = 0;
        while (!stop.load(std::memory_order_relaxed))
            spin = spin + 1;
    });
    report("other core busy:", timedRun(tenths), tenths);
    stop = true;
    busy.join();
    return 0;
}
