// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For the browser's tests: the window as the desktop program draws it, with the faces the
// web page ships.
//   windowpicture FONTS OUT.png FACTOR [NAME=TEXT ...]
// registers every font in FONTS, lays the window out at FACTOR, gives the labels NAME
// (object names: Label1, Label4, ...) their TEXT and saves the window as OUT.png.
//   windowpicture FONTS FOLDER/ FACTOR NAME=TEXT ...
// saves one picture for each label text instead, FOLDER/1.png, 2.png, ..., each with
// only that label changed.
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
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool each = out.endsWith(QLatin1Char('/'));
    for (int i = 4; i < argc; ++i) {
        const QString setting = QString::fromUtf8(argv[i]);
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        auto *label = form.findChild<QLabel *>(setting.left(equals));
        if (equals < 0 || !label) {
            std::fprintf(stderr, "windowpicture: no label for %s\n", argv[i]);
            return 2;
        }
        const QString before = label->text();
        label->setText(setting.mid(equals + 1));
        if (each) {
            if (!form.grab().save(out + QString::number(i - 3) + QStringLiteral(".png")))
                return 1;
            label->setText(before);
        }
    }
    return each || form.grab().save(out) ? 0 : 1;
}
