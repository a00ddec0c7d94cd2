# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What every kind of test shares: the sanitizers' settings, the X server wrapper and the
# Python package of the tests of the built program (tests/support/drilltest).
set(TESTS_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RUN_WITH_XVFB ${TESTS_SUPPORT_DIR}/run-with-xvfb)
# PYTHONDONTWRITEBYTECODE: nothing written into the source tree.
set(PYTHON_TEST_ENV "PYTHONDONTWRITEBYTECODE=1" "PYTHONPATH=${TESTS_SUPPORT_DIR}")

# Sanitizer runs stop at the first fault and report every leak, but for leaks inside
# system libraries listed with their reasons in lsan.supp.
set(SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${TESTS_SUPPORT_DIR}/../sanitizers/lsan.supp:print_suppressions=0")
# The built program on a real desktop, with the accessibility bridge and input methods on,
# unwinds slowly: Qt and the input-method plugins are built without frame pointers, and
# only a whole stack names the library or function a leak of theirs is suppressed by. An
# assertion that fails in a system library prints its stack too.
string(REPLACE "detect_leaks=1:" "detect_leaks=1:fast_unwind_on_malloc=0:handle_abort=1:" PROGRAM_SANITIZER_ENV
       "${SANITIZER_ENV}")
# The scripts that drive the built program (the settings do nothing outside a sanitizer
# build).
set(PROGRAM_TEST_ENV ${PYTHON_TEST_ENV} ${PROGRAM_SANITIZER_ENV})

# Learners' small screens, as size:dpi:scale: 1920 x 1080 at 1.5, 1600 x 900 at 1.25 and
# 1366 x 768 at 1.
set(SMALL_SCREENS "1920x1080:144:1.5" "1600x900:120:1.25" "1366x768:96:1")
