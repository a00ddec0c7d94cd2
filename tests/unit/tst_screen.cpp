// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on a real X server (Xvfb, started by run-with-xvfb): what a learner
// sees on screen and where the keyboard focus really goes.
#include "paintcounter.h"
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>

#include <imm.h>
#endif

using window::Form1;

class tst_Screen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabGoesRoundTheFocusableControls();
    void entryBoxIsInvisibleEvenWithTheFocus();
    void boxesGoBeforeTheDrillGoesOn_data();
    void boxesGoBeforeTheDrillGoesOn();
#ifdef X_SERVER_KEYS
    void keysInjectedAtTheXServer();
#endif
#ifdef Q_OS_WIN
    void inputMethodContextFollowsTheFocus();
#endif
};

namespace {

bool showActive(Form1 &form)
{
    form.show();
    form.activateWindow(); // there is no window manager to do it
    return QTest::qWaitForWindowActive(&form);
}

// The focused control's name; a lost focus is a failed comparison, not a crash.
QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(no focus)");
}

} // namespace

void tst_Screen::initTestCase()
{
    // A real window system: an X server here, Windows itself in the Windows build.
#ifdef Q_OS_WIN
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
#else
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
#endif
}

void tst_Screen::tabGoesRoundTheFocusableControls()
{
    WindowFixture w;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited,
             (QStringList{QStringLiteral("Command2"), QStringLiteral("Combo1"), QStringLiteral("Text1"),
                          QStringLiteral("Command1")}));
}

// The entry box lies under the results frame: the screen over its rectangle looks the same
// whether the box is there with the focus (and a blinking cursor) or not there at all.
void tst_Screen::entryBoxIsInvisibleEvenWithTheFocus()
{
    WindowFixture w;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    auto *text1 = w.text1();
    text1->setFocus();
    QTRY_VERIFY(text1->hasFocus());
    const QRect r = text1->geometry().adjusted(-4, -4, 4, 4);
    auto shot = [&] {
        const QPoint corner = form.mapToGlobal(r.topLeft());
        return form.screen()->grabWindow(0, corner.x(), corner.y(), r.width(), r.height()).toImage();
    };
    QList<QImage> withBox;
    for (int i = 0; i < 4; ++i) { // across the cursor's blink
        QTest::qWait(250);
        withBox << shot();
    }
    if (qEnvironmentVariableIsSet("SCREENSHOT"))
        form.screen()
            ->grabWindow(0, form.geometry().x(), form.geometry().y(), form.width(), form.height())
            .save(qEnvironmentVariable("SCREENSHOT"));
    // Hidden, then grabbed once the frame over it has been painted again and the window
    // has gone to the X server.
    auto *frame2 = w.control("Frame2");
    PaintCounter framePaints(frame2);
    text1->hide();
    QTRY_VERIFY(framePaints.count > 0);
    QApplication::sync();
    const QImage withoutBox = shot();
    for (const QImage &image : withBox)
        QCOMPARE(image, withoutBox);

    // The same comparison does see the box where it is not covered.
    text1->show();
    text1->raise();
    PaintCounter boxPaints(text1);
    QTRY_VERIFY(boxPaints.count > 0);
    QApplication::sync();
    QVERIFY(shot() != withoutBox);
}

#ifdef X_SERVER_KEYS // xdotool talks to an X server; the Windows build has none of its own
namespace {

// Presses keys the way a keyboard does: through the X server's XTest extension.
bool xdotoolKeys(const QStringList &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys)
        == 0;
}

} // namespace

// Shift, Caps Lock, Esc and F12 from the X server reach the judging as designed: every
// radical here is entry 1 (a1, key A).
void tst_Screen::keysInjectedAtTheXServer()
{
    WindowFixture w;
    Form1 &form = w.form;
    QVERIFY(showActive(form));
    w.control<QPushButton>("Command1")->click();
    auto *text1 = w.text1();
    // Given by the start itself, not by the first tick 100 ms later: checked before any
    // event could run.
    const drill::DrillState &state = form.state();
    QCOMPARE(focusName(), QStringLiteral("Text1"));
    QCOMPARE(state.TimeLeft, state.TimeTotal);
    QCOMPARE(state.ExpectedKey, qint16('A'));

    QVERIFY(xdotoolKeys({QStringLiteral("shift+a")}));
    QTRY_COMPARE(state.RightCount, qint16(1));
    QCOMPARE(state.WrongCount, qint16(1)); // Shift went down by itself first: a key like any other

    // Caps Lock going down is a key like any other (a wrong one); the letter it shifts is right.
    QVERIFY(xdotoolKeys({QStringLiteral("Caps_Lock"), QStringLiteral("a"), QStringLiteral("Caps_Lock")}));
    QTRY_COMPARE(state.RightCount, qint16(2));
    QTRY_COMPARE(state.WrongCount, qint16(3));
    QCOMPARE(text1->text(), QString());

    QVERIFY(xdotoolKeys({QStringLiteral("Escape")}));
    QTRY_COMPARE(state.WrongCount, qint16(5));

    QVERIFY(xdotoolKeys({QStringLiteral("F12")}));
    QTRY_COMPARE(state.WrongCount, qint16(6));
    QCOMPARE(w.runtime.messages.size(), 1);
    QCOMPARE(w.runtime.messages[0].title, QStringLiteral("Information"));

    QVERIFY(xdotoolKeys({QStringLiteral("c")}));
    QTRY_COMPARE(state.WrongCount, qint16(7));
    QCOMPARE(text1->text(), QStringLiteral("c"));
    QCOMPARE(state.RightCount, qint16(2));
}
#endif

#ifdef Q_OS_WIN
namespace {

// Whether Windows gives the window an input method context: an input method (the
// Changjie input method of a learner) composes only in a window that has one.
bool hasInputContext(const QWidget *widget)
{
    const auto hwnd = reinterpret_cast<HWND>(widget->window()->winId());
    const HIMC context = ImmGetContext(hwnd);
    if (context)
        ImmReleaseContext(hwnd, context);
    return context != nullptr;
}

} // namespace

// Qt takes the window's input method context away while the focused control does not take
// input methods: none while Text1 has the focus, one in the custom-time prompt's text box,
// and none again once the run has begun.
void tst_Screen::inputMethodContextFollowsTheFocus()
{
    platform::QtRuntime runtime(window::ApplicationTitle); // the real prompt
    Form1 form(runtime);
    runtime.setOwner(&form);
    const FormDriver driver(form);
    QVERIFY(showActive(form));
    auto *text1 = driver.text1();
    text1->setFocus();
    QTRY_COMPARE(focusName(), QStringLiteral("Text1"));
    QTRY_VERIFY(!hasInputContext(&form));

    driver.combo()->setCurrentIndex(6); // 自訂…
    int promptContext = -1; // unknown until the prompt's text box has the focus
    QTimer whilePromptOpen;
    whilePromptOpen.setInterval(20);
    connect(&whilePromptOpen, &QTimer::timeout, &form, [&] {
        auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        auto *box = prompt ? prompt->findChild<QLineEdit *>() : nullptr;
        if (!box || !box->hasFocus())
            return;
        promptContext = hasInputContext(prompt);
        prompt->setTextValue(QStringLiteral("30"));
        prompt->accept();
        whilePromptOpen.stop();
    });
    whilePromptOpen.start();
    QMetaObject::invokeMethod(&form, &Form1::Command1_Click); // returns once the prompt has closed
    QCOMPARE(promptContext, 1);
    QCOMPARE(form.state().TimeTotal, qint16(300));

    QTRY_COMPARE(focusName(), QStringLiteral("Text1"));
    QTRY_VERIFY(!hasInputContext(&form));
}
#endif

// The real boxes wait in place, and are gone (deleted, not only hidden) by the time what
// follows them runs: on Wayland, Qt 6.4 could hang at the program's end when a box went
// only after the drill's next steps.
void tst_Screen::boxesGoBeforeTheDrillGoesOn_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::newRow("message box") << false;
    QTest::newRow("prompt") << true;
}

void tst_Screen::boxesGoBeforeTheDrillGoesOn()
{
    QFETCH(bool, prompt);
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    platform::QtRuntime runtime(window::ApplicationTitle);
    runtime.setOwner(&owner);
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, &owner, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (auto *input = qobject_cast<QInputDialog *>(box))
            input->setTextValue(QStringLiteral("7"));
        box->accept();
        closer.stop();
    });
    closer.start();

    int followed = 0;
    QString answer;
    qsizetype boxesLeft = -1;
    const auto boxes = [&owner] { return owner.findChildren<QDialog *>().size(); };
    if (prompt) {
        runtime.PromptForText(QStringLiteral("prompt"), QStringLiteral("title"), [&](const QString &typed) {
            ++followed;
            answer = typed;
            boxesLeft = boxes();
        });
    } else {
        runtime.ShowMessage(QStringLiteral("text"), platform::MessageStyle::Plain, {}, [&] {
            ++followed;
            boxesLeft = boxes();
        });
    }
    QCOMPARE(followed, 1); // before the call returned
    QCOMPARE(boxesLeft, 0);
    if (prompt)
        QCOMPARE(answer, QStringLiteral("7"));
}

QTEST_MAIN(tst_Screen)
#include "tst_screen.moc"
