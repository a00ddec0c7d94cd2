// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt program of the same size does to open its window: the yardstick that the
// start-up figures are measured against. Stays open until it is ended.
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
    window.show();
    return QApplication::exec();
}
