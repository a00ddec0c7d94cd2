// SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Included ahead of every test program. Qt 6.8's QTRY_* macros put their timeout's count
// (a long) into an int without a cast, inside the macro, so -Wconversion reports Qt's
// narrowing at each of our QTRY_* lines, and -Werror fails the build. The same macro with
// that narrowing written out; what a test passes to it is warned about as before.
#pragma once

#include <QtTest/qtestcase.h>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeoutAsGiven) \
    const auto qt_test_timeoutAsMs = [&] { \
        using namespace std::chrono_literals; \
        return std::chrono::milliseconds{timeoutAsGiven}; \
    }(); \
    const int qt_test_step = static_cast<int>(qt_test_timeoutAsMs.count() < 350 ? qt_test_timeoutAsMs.count() / 7 + 1 \
                                                                                : 50); \
    const int qt_test_timeoutValue = static_cast<int>(qt_test_timeoutAsMs.count()); \
    {QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step)} QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, \
                                                                                       qt_test_step)
#endif
