// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/controls.h"

#include "platform/lastframe.h"
#include "window/picturebox.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace window {

QLabel *resultLabel(QWidget *frame, const char *name, const QString &text, const QFont &font, const QRect &geometry)
{
    auto *label = new QLabel(text, frame);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

PictureBox *pictureBox(QWidget *parent, const char *name, const QString &accessibleName, const QRect &geometry)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setGeometry(geometry);
    return box;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(font);
    // Outside a dialog, auto-default only means that a focused button takes Enter as it
    // takes Space, so a learner can do without the mouse.
    button->setAutoDefault(true);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(geometry);
    return button;
}

void TimeList::hidePopup()
{
    if (view()->isVisible())
        platform::waitForLastFrame(*view()->window());
    QComboBox::hidePopup();
}

} // namespace window
