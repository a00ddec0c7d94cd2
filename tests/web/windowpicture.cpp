// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For the browser's tests: the window as the desktop program draws it, with the faces the
// web page ships.
//   windowpicture FONTS OUT.png FACTOR [NAME=TEXT ...]
// registers every font in FONTS, lays the window out at FACTOR, gives the labels NAME
// (object names: Label1, Label4, ...) their TEXT and saves the window as OUT.png.
#include "scriptedruntime.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QDir fonts(QString::fromLocal8Bit(argv[1]));
    for (const QString &name : fonts.entryList(QDir::Files))
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0) {
            std::fprintf(stderr, "windowpicture: cannot load %s\n", qPrintable(name));
            return 1;
        }
    ScriptedRuntime runtime;
    window::Form1 form(runtime);
    form.setLayoutFactor(QString::fromLocal8Bit(argv[3]).toDouble());
    for (int i = 4; i < argc; ++i) {
        const QString setting = QString::fromUtf8(argv[i]);
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        auto *label = form.findChild<QLabel *>(setting.left(equals));
        if (equals < 0 || !label) {
            std::fprintf(stderr, "windowpicture: no label for %s\n", argv[i]);
            return 2;
        }
        label->setText(setting.mid(equals + 1));
    }
    return form.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
