// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// Call before a top-level window goes (hidden, closed or destroyed). On Wayland, Qt 6.4
// asks the compositor to answer every frame a window shows, and handles the answer on a
// thread of its own; a window that goes while an answer is being handled has it freed
// twice or delivered to a deleted window, and the program aborts. This waits, briefly and
// taking no input, until the window's last frame has been answered. Elsewhere it returns
// at once.
void waitForLastFrame(QWidget &window);

// A box (QMessageBox, QInputDialog) that waits for its window's last frame before it closes.
template<typename Box> class LastFrameBox : public Box
{
public:
    using Box::Box;

    void done(int result) override
    {
        waitForLastFrame(*this);
        Box::done(result);
    }
};

} // namespace platform
