// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/entrybox.h"

#include "window/keycode.h"

#include <QKeyEvent>

namespace window {

EntryBox::EntryBox(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void EntryBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(virtualKeyCode(*event), event->modifiers());
    QLineEdit::keyPressEvent(event);
}

} // namespace window
