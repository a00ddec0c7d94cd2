// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/run.h"
#include "platform/runtime.h"
#include "window/backgroundpicture.h"
#include "window/designlayout.h"
#include "window/scaledpicture.h"

#include <QImage>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace window {

class EntryBox;
class PictureBox;

// The drill's one window: builds the controls where the design puts them, turns their
// events into the drill's handlers and shows the outcome. Every control carries its design
// name as its object name ("Command1", "Label8(0)", "Timer1", ...).
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(platform::Runtime &runtime, QWidget *parent = nullptr);

    const drill::DrillState &state() const { return m_run.state(); }

    // The factor by which the window is laid out (1: as designed); see window/screenfit.h.
    // A ScreenFitter keeps it fitted to its screen.
    qreal layoutFactor() const { return m_layout.factor(); }
    // Lays out every control, font and picture at the factor (0 < factor <= 1).
    void setLayoutFactor(qreal factor);

public slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void ChangeText();
    void Text1_KeyDown(qint16 keyCode, Qt::KeyboardModifiers shift);
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    QImage loadPicture(const QString &fileName);
    void stopDrill();
    void showRadical(qint16 entry);
    // The parts of the handlers that come after a box, once it has been closed.
    void beginRun(qint16 duration);
    void judgeKey(qint16 keyCode);
    void showResults(const drill::Summary &summary);

    platform::Runtime &m_runtime;
    drill::Run m_run;
    BackgroundPicture m_background;
    ScaledPicture m_scaledBackground; // at the layout factor, where it is not 1
    DesignLayout m_layout;

    QComboBox *m_combo1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label7 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    EntryBox *m_text1 = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    PictureBox *m_image1 = nullptr;
    PictureBox *m_image2 = nullptr;
    PictureBox *m_image3 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
};

} // namespace window
