// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// In a web page: marks the program's window shown and first painted among the page's own
// marks of its opening (performance.mark, through Module.drillMark), which the benchmark
// reads. Once the application object exists.
void markOpening();

} // namespace platform
