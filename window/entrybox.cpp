#include "window/entrybox.h"

#include <QKeyEvent>

namespace window {

EntryBox::EntryBox(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void EntryBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event);
    QLineEdit::keyPressEvent(event);
}

} // namespace window
