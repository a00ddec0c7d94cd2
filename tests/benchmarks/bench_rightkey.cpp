// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The right-key path: judging the key, drawing the next entry, reading and decoding its
// BMP and giving it to Image3, on the real runtime, over 10,000 right keys. Prints the
// median and the 99th percentile, and their share of one 60 Hz frame.
//   bench_rightkey [keys]
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10'000;
    platform::QtRuntime runtime(window::ApplicationTitle);
    window::Form1 form(runtime);
    runtime.setOwner(&form);
    form.show();
    QCoreApplication::processEvents();
    FormDriver driver(form);
    driver.control<QPushButton>("Command1")->click();
    // Ticks would end the one-minute run before the keys are through; they are not measured.
    driver.timer("Timer1")->setInterval(24 * 3600 * 1000);

    std::vector<double> micros;
    micros.reserve(size_t(keys));
    QElapsedTimer clock;
    for (int i = 0; i < keys; ++i) {
        const qint16 key = form.state().ExpectedKey;
        clock.start();
        form.Text1_KeyDown(key, {});
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
        QCoreApplication::processEvents(); // paint, as between two real keys
    }
    if (form.state().RightCount != std::min(keys, 32767)) {
        std::fprintf(stderr, "keys were not all judged right\n");
        return 1;
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p99 = micros[micros.size() * 99 / 100];
    const double frame = 1e6 / 60.0;
    std::printf("right key to next picture, %d keys:\n", keys);
    std::printf("  median %8.0f us = %5.1f %% of a 60 Hz frame (goal: under 10 %%)\n", median, median / frame * 100);
    std::printf("  p99    %8.0f us = %5.1f %% of a 60 Hz frame\n", p99, p99 / frame * 100);
    return 0;
}
