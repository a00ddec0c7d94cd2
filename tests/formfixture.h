// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scriptedruntime.h"
#include "window/form1.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// A window over a runtime whose pictures lie beside the built program.
struct Fixture
{
    ScriptedRuntime runtime;
    window::Form1 form{runtime};

    template<typename T = QWidget> T *control(const char *name) const
    {
        auto *widget = form.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QTimer *timer(const char *name) const { return control<QTimer>(name); }
    QComboBox *combo() const { return control<QComboBox>("Combo1"); }
    void start(int index)
    {
        combo()->setCurrentIndex(index);
        control<QPushButton>("Command1")->click();
    }
};

// A window whose picture folder is empty: each draw shows the placeholder, unless the test
// puts a file there.
struct WithoutPictures : Fixture
{
    QTemporaryDir folder;
    WithoutPictures()
    {
        if (!folder.isValid() || !QDir(folder.path()).mkdir(QStringLiteral("pic")))
            qFatal("no empty picture folder");
        runtime.folder = folder.path();
    }
};
