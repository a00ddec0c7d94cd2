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

// Input methods ask the focused control whether it takes them. QLineEdit says yes whenever
// it is enabled, whatever the widget attribute says, and IBus or Fcitx would then take the
// drill's letter keys (and Esc) to compose Chinese characters: say no.
QVariant EntryBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void EntryBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(virtualKeyCode(*event), event->modifiers());
    QLineEdit::keyPressEvent(event);
}

// A line edit asks for the device's own keyboard (the software input panel) at every key
// release, whatever it says to input methods: on a touch screen a web page's text field
// would then take the focus from the window, and a phone's or a tablet's keyboard would
// slide up over it, as a Windows tablet's touch keyboard would. The drill's keys want none.
void EntryBox::keyReleaseEvent(QKeyEvent *event) { event->accept(); }

} // namespace window
