// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "drill/countdown.h"
#include "drill/practicetime.h"
#include "drill/radicaltable.h"
#include "platform/tickclock.h"
#include "window/appinfo.h"
#include "window/controls.h"
#include "window/entrybox.h"
#include "window/fonts.h"
#include "window/nameplatelabel.h"
#include "window/picturebox.h"
#include "window/screenfit.h"
#include "window/screenfitter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace window {

namespace {

const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);

// Text fonts of the design: 新細明體 18 pt bold for buttons and counts, 標楷體 14.25 pt
// bold for the hints, the display face at 36 and 48 pt for the name and credit line.
QFont countFont() { return mingFont(18, true); }
QFont hintFont() { return kaiFont(14.25, true); }

} // namespace

Form1::Form1(platform::Runtime &runtime, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
    , m_runtime(runtime)
    // Reseeding from the time of day mixes into the generator; it does not restart it.
    , m_run([&runtime] {
        runtime.SeedRandom(runtime.SecondsSinceMidnight());
        return runtime.NextRandom();
    })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle);
    setFixedSize(DesignSize);
    setFont(mingFont(9, false));

    createControls();
    m_layout.record(this, {m_frame2});
    // The window's own: it fits the window to its screen from the first show on.
    new ScreenFitter(this, [this](qreal factor) { setLayoutFactor(factor); });
    Form_Load();
    m_command1->setFocus(Qt::OtherFocusReason);
}

void Form1::setLayoutFactor(qreal factor)
{
    if (!m_layout.apply(factor))
        return;
    m_image3->setPlaceholderScale(m_layout.factor());
    m_scaledBackground.clear();
    update();
}

void Form1::createControls()
{
    // Created bottom first: a later sibling lies above an earlier one. Labels and pictures
    // lie on the window's surface, the list, frame, buttons and entry box above them.
    m_label1 = overlayLabel(this, "Label1", QStringLiteral("---"), countFont(), Yellow, Qt::AlignLeft,
                            {784, 488, 153, 41});
    m_label2 = overlayLabel(this, "Label2", QStringLiteral("---"), countFont(), Yellow, Qt::AlignLeft,
                            {776, 544, 153, 41});
    m_label3 = overlayLabel(this, "Label3", QStringLiteral("---"), countFont(), Yellow, Qt::AlignLeft,
                            {776, 608, 281, 49});
    overlayLabel(this, "Label9(0)", QStringLiteral("請選擇練習時間 (預設為一分鐘)"), hintFont(), Yellow, Qt::AlignLeft,
                 {56, 368, 169, 49});
    // The radical's name must not give its key away.
    m_image3 = pictureBox(this, "Image3", QStringLiteral("倉頡字形"), {272, 64, 345, 441});
    m_image2 = pictureBox(this, "Image2", QStringLiteral("答錯"), {784, 192, 193, 169});
    m_image1 = pictureBox(this, "Image1", QStringLiteral("答對"), {784, 192, 193, 169});
    overlayLabel(this, "Label8(0)", NameFirstHalf, displayFont(36), Blue, Qt::AlignLeft, {640, 16, 321, 49});
    overlayLabel(this, "Label9(1)", QStringLiteral("按\"Esc\"會跳至下一個倉頡字母,但每次會以錯兩個計算。"), hintFont(),
                 Yellow, Qt::AlignRight, {56, 264, 185, 73});
    overlayLabel<NameplateLabel>(this, "Label8(1)", CreditLine, displayFont(48), Yellow, Qt::AlignRight,
                                 {32, 24, 209, 129});
    overlayLabel(this, "Label8(2)", NameSecondHalf, displayFont(36), Blue, Qt::AlignHCenter, {616, 64, 385, 57});

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    // The countdown counts ticks: each comes on time by the clock, and the ones a busy
    // machine or a hidden browser tab kept back come as soon as the program runs again,
    // so a run lasts its time.
    m_timer1->setTimerType(Qt::PreciseTimer);
    platform::keepToTheClock(m_timer1);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);

    m_text1 = new EntryBox(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setText(QStringLiteral("Text1"));
    m_text1->setGeometry(584, 656, 105, 19);

    m_command1 = pushButton(this, "Command1", QStringLiteral("開始"), countFont(), {56, 472, 153, 41});
    m_command2 = pushButton(this, "Command2", QStringLiteral("離開"), countFont(), {56, 536, 145, 41});

    // The frame is opaque and lies above Text1, which it hides completely while Text1
    // still takes the focus and the drill's keys.
    m_frame2 = new QGroupBox(QStringLiteral("成績"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setAutoFillBackground(true);
    m_frame2->setFocusPolicy(Qt::NoFocus);
    m_frame2->setGeometry(56, 600, 689, 113);
    m_label4 = resultLabel(m_frame2, "Label4", QStringLiteral("正確字數："), countFont(), {16, 24, 289, 33});
    m_label5 = resultLabel(m_frame2, "Label5", QStringLiteral("錯誤字數："), countFont(), {16, 64, 289, 33});
    m_label6 = resultLabel(m_frame2, "Label6", QStringLiteral("平均速度："), countFont(), {344, 24, 289, 33});
    m_label7 = resultLabel(m_frame2, "Label7", QStringLiteral("使用時間："), countFont(), {344, 64, 289, 33});

    m_combo1 = new TimeList(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(false);
    m_combo1->addItems(drill::practiceTimeItems());
    m_combo1->setCurrentIndex(-1); // nothing chosen: one minute
    m_combo1->setFocusPolicy(Qt::StrongFocus);
    m_combo1->setGeometry(56, 416, 161, 20);

    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_combo1);
    setTabOrder(m_combo1, m_text1);

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_text1, &EntryBox::keyDown, this, &Form1::Text1_KeyDown);
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(m_timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::paintEvent(QPaintEvent *)
{
    // Natural size from the top-left corner (at the layout factor, in the screen's pixels);
    // the parts beyond the client area are cut off.
    QPainter painter(this);
    const QImage *background = &m_background.picture();
    const qreal factor = m_layout.factor();
    if (factor != 1 && !background->isNull()) {
        const qreal ratio = devicePixelRatioF();
        background = &m_scaledBackground.scaled(*background, (QSizeF(background->size()) * factor * ratio).toSize(),
                                                ratio);
    }
    const QSizeF drawn = background->deviceIndependentSize();
    if (drawn.width() < width() || drawn.height() < height())
        painter.fillRect(rect(), QColor(12, 16, 28)); // where the picture does not reach
    painter.drawImage(QPointF(0, 0), *background);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The close button ends the program as 離開 does, with nothing of the drill after it.
    stopDrill();
    QWidget::closeEvent(event);
    m_runtime.EndProgram();
}

// Stops everything that could still run a handler: both timers, and the keys and clicks
// already on their way (a disabled window takes none).
void Form1::stopDrill()
{
    m_run.stop();
    m_timer1->stop();
    m_timer2->stop();
    setEnabled(false);
}

// pic/<fileName> beside the program. One that cannot be read comes back null and is
// reported on standard error by its name, for whoever looks after the folder.
QImage Form1::loadPicture(const QString &fileName)
{
    QString error;
    QImage picture = m_runtime.LoadPictureFile(m_runtime.ProgramFolder() + QStringLiteral("/pic/") + fileName, &error);
    if (picture.isNull())
        qWarning("cangjie-drill: cannot load the picture pic/%s: %s", qUtf8Printable(fileName), qUtf8Printable(error));
    return picture;
}

void Form1::Form_Load()
{
    // Read once: showing and hiding them later costs no file access.
    for (auto [box, file] : {std::pair{m_image1, "correct.bmp"}, std::pair{m_image2, "incorrect.bmp"}}) {
        const QImage picture = loadPicture(QLatin1String(file));
        if (!picture.isNull()) // without it the window still opens; this picture never shows
            box->setPicture(picture);
    }
    m_image1->setVisible(false);
    m_image2->setVisible(false);
}

void Form1::Command1_Click()
{
    const int index = m_combo1->currentIndex();
    if (index != drill::CustomTimeIndex) {
        beginRun(drill::presetDuration(index));
        return;
    }
    m_runtime.PromptForText(drill::CustomTimePrompt, drill::CustomTimeTitle,
                            [this](const QString &answer) { beginRun(drill::durationFromAnswer(answer)); });
}

void Form1::beginRun(qint16 duration)
{
    // From here to the first radical no other event runs, so the first tick and the first
    // key already find the new run.
    const drill::StartOutcome started = m_run.start(duration);
    m_timer1->start(); // Timer1 runs exactly while the run is active
    // The keys of the run go to Text1 from the first one on. Disabling the focused start
    // button would otherwise pass the focus to 離開 until the first tick, and a second
    // Space there would end the program.
    m_text1->setFocus(Qt::OtherFocusReason);
    m_command1->setEnabled(false);
    showRadical(started.radical);
}

void Form1::Command2_Click()
{
    stopDrill();
    m_runtime.EndProgram();
}

void Form1::ChangeText() { showRadical(m_run.drawRadical()); }

void Form1::showRadical(qint16 entry)
{
    // Read anew at every draw: learners may replace a picture while the program runs.
    const QImage picture = loadPicture(drill::pictureFileName(drill::radicalEntry(entry)));
    if (picture.isNull())
        m_image3->showPlaceholder(); // says only that it is missing: its name would tell the key
    else
        m_image3->setPicture(picture);
}

// Runs before the entry box inserts the typed character, so during a run the box never
// holds more than the latest one. Upper and lower case judge alike: the shift state is
// not read.
void Form1::Text1_KeyDown(qint16 keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != drill::KeyF12) {
        judgeKey(keyCode);
        return;
    }
    m_runtime.ShowMessage(QString::fromLatin1(drill::InformationText), platform::MessageStyle::Information,
                          QString::fromLatin1(drill::InformationTitle), [this, keyCode] { judgeKey(keyCode); });
}

void Form1::judgeKey(qint16 keyCode)
{
    // After F12's box has closed, a run that ended meanwhile does not count the F12.
    const drill::KeyOutcome outcome = m_run.key(keyCode);
    if (!outcome.judged)
        return;
    m_text1->setText(QString());
    // A right key flashes Image1, a wrong one Image2; an Esc flashes neither. Each restart
    // of Timer2 restarts its period: a flashed picture stays up to a second.
    if (outcome.judgement != drill::Judgement::Skip) {
        (outcome.judgement == drill::Judgement::Right ? m_image1 : m_image2)->setVisible(true);
        m_timer2->start();
    }
    if (outcome.nextRadical)
        showRadical(*outcome.nextRadical);
}

void Form1::Timer1_Timer()
{
    if (!m_run.isActive())
        return; // a tick outside a run (only a caller other than Timer1 could bring one)
    // The keys of the run go back to Text1, but not from a button held down: a button that
    // loses the focus is let go of without a click, and 離開 would not end the program.
    const auto *held = qobject_cast<const QAbstractButton *>(focusWidget());
    if (!held || !held->isDown())
        m_text1->setFocus(Qt::OtherFocusReason);
    const drill::TickOutcome outcome = m_run.tick();
    m_label1->setText(drill::liveRightText(outcome.counts.right));
    m_label2->setText(drill::liveWrongText(outcome.counts.wrong));
    m_label3->setText(drill::liveTimeText(outcome.timeLeft));
    if (!outcome.end)
        return;

    // The run is over: no more ticks, no more keys judged. The results frame and the start
    // button wait until the learner has closed the summary.
    m_timer1->stop();
    m_runtime.ShowMessage(outcome.end->text, platform::MessageStyle::Plain, {},
                          [this, summary = *outcome.end] { showResults(summary); });
}

void Form1::showResults(const drill::Summary &summary)
{
    m_label4->setText(drill::resultRightText(summary.counts.right));
    m_label5->setText(drill::resultWrongText(summary.counts.wrong));
    m_label6->setText(drill::resultSpeedText(summary.speed));
    m_label7->setText(drill::resultTimeText(summary.timeTotal));
    m_command1->setEnabled(true);
}

void Form1::Timer2_Timer()
{
    m_image1->setVisible(false);
    m_image2->setVisible(false);
    m_timer2->stop();
}

} // namespace window
