// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for start-up: a bare Qt 6 window of the same size, one label, one button.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1002, 727);
    auto *label = new QLabel(QStringLiteral("Label"), &window);
    label->setGeometry(56, 368, 169, 49);
    auto *button = new QPushButton(QStringLiteral("Button"), &window);
    button->setGeometry(56, 472, 153, 41);
    new FirstPaint(&window);
    window.show();
    return QApplication::exec();
}
