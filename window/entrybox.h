// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace window {

// The hidden key entry box. Every key-down is handed to the form before the line edit
// inserts the typed character, and input methods are off so a Cangjie input method that
// the learner has switched on cannot swallow the drill's letter keys.
class EntryBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryBox(QWidget *parent = nullptr);

signals:
    // The virtual-key code of the key and the modifiers held with it.
    void keyDown(qint16 keyCode, Qt::KeyboardModifiers modifiers);

public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace window
