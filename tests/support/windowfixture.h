// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scriptedruntime.h"
#include "window/form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// What a window test does to the window, whichever runtime it runs on: find a control of
// the design, start a run, press a key, tick, show it.
class FormDriver
{
public:
    explicit FormDriver(window::Form1 &form)
        : m_form(form)
    {
    }

    // A control of the design by its name; a missing one ends the test program.
    template<typename T = QWidget> T *control(const char *name) const
    {
        auto *widget = m_form.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QTimer *timer(const char *name) const { return control<QTimer>(name); }
    QComboBox *combo() const { return control<QComboBox>("Combo1"); }
    QLineEdit *text1() const { return control<QLineEdit>("Text1"); }
    QString text(const char *label) const { return control<QLabel>(label)->text(); }
    const drill::DrillState &state() const { return m_form.state(); }

    // 開始 clicked with the list's entry index chosen.
    void startWith(int index)
    {
        combo()->setCurrentIndex(index);
        control<QPushButton>("Command1")->click();
    }
    // A key as the window system hands it to Text1, which holds the focus during a run.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(text1(), &event);
    }
    // One tenth of a second of the countdown (Timer1).
    void tick() { QVERIFY(QMetaObject::invokeMethod(timer("Timer1"), "timeout")); }
    void tickToTheEnd()
    {
        while (timer("Timer1")->isActive())
            tick();
    }
    void show()
    {
        m_form.show();
        m_form.activateWindow();
    }

private:
    window::Form1 &m_form;
};

// The window over a scripted runtime whose pictures lie beside the built program.
struct ScriptedWindow
{
    ScriptedRuntime runtime;
    window::Form1 form{runtime};
};

struct WindowFixture : ScriptedWindow, FormDriver
{
    WindowFixture()
        : FormDriver(form)
    {
    }

    // 開始 clicked with the list's entry index chosen; answer: what the 自訂… prompt is
    // answered with (none: the answers the test queued itself, or Cancel).
    void start(int index, std::optional<QString> answer = std::nullopt)
    {
        if (answer)
            runtime.answers.enqueue(*answer);
        startWith(index);
    }
};

// A window whose picture folder is empty: each draw shows the placeholder, unless the test
// puts a file there.
struct WithoutPictures : WindowFixture
{
    QTemporaryDir folder;
    WithoutPictures()
    {
        if (!folder.isValid() || !QDir(folder.path()).mkdir(QStringLiteral("pic")))
            qFatal("no empty picture folder");
        runtime.folder = folder.path();
    }
};
