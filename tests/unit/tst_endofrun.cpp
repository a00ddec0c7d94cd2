// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/judging.h"
#include "window/form1.h"
#include "window/picturebox.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using window::Form1;

namespace {

// A shown window, as the end of a run needs it (the summary box, the focus); every radical
// is entry 1 (a1, key A) unless draws are queued.
struct Window : WindowFixture
{
    Window() { show(); }
};

} // namespace

class tst_EndOfRun : public QObject
{
    Q_OBJECT

private slots:
    void firstTick();
    void eachTickPullsTheFocusBack();
    void endOfRunInOrder();
    void keysAfterTheEndChangeNothing();
    void lastPictureStaysUntilTimer2();
    void speedBeyondTheSixteenBitProduct();
    void wholeShortRunOnTheRealClock();
    void runKeepsToTheClock_data();
    void runKeepsToTheClock();
    void keysRightAfterTheStartAreJudged_data();
    void keysRightAfterTheStartAreJudged();
    void closeButtonStopsTheDrill();
    void boxesThatCloseAfterTheirCall();
};

void tst_EndOfRun::firstTick()
{
    Window w;
    w.start(0);
    QCOMPARE(w.text("Label3"), QStringLiteral("---")); // the start writes no live label
    w.tick();
    QCOMPARE(w.text("Label1"), QStringLiteral("正確 :  0"));
    QCOMPARE(w.text("Label2"), QStringLiteral("錯誤 :  0"));
    QCOMPARE(w.text("Label3"), QStringLiteral("時間尚餘 : 59.9 秒"));
    QCOMPARE(w.form.state().TimeLeft, qint16(599));
    w.form.Text1_KeyDown('A', {});
    w.form.Text1_KeyDown('C', {});
    w.form.Text1_KeyDown(27, {});
    w.tick();
    QCOMPARE(w.text("Label1"), QStringLiteral("正確 :  1"));
    QCOMPARE(w.text("Label2"), QStringLiteral("錯誤 :  3"));
    QCOMPARE(w.text("Label3"), QStringLiteral("時間尚餘 : 59.8 秒"));
}

void tst_EndOfRun::eachTickPullsTheFocusBack()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.start(0);
    w.control("Command2")->setFocus();
    QVERIFY(!w.control("Text1")->hasFocus());
    w.tick();
    QVERIFY(w.control("Text1")->hasFocus());
}

// The last tick: Label3 reads 0 before the box; the frame and the start button change only
// once the box is closed.
void tst_EndOfRun::endOfRunInOrder()
{
    Window w;
    w.start(6, QStringLiteral("0.3")); // three ticks
    w.tick();
    w.form.Text1_KeyDown('A', {});
    w.form.Text1_KeyDown('A', {});
    w.form.Text1_KeyDown('B', {});
    w.tick();
    bool checked = false;
    w.runtime.whileMessageOpen = [&](const ScriptedRuntime::Message &) {
        checked = true;
        QCOMPARE(w.text("Label3"), QStringLiteral("時間尚餘 : 0 秒"));
        QCOMPARE(w.text("Label1"), QStringLiteral("正確 :  2"));
        QVERIFY(!w.timer("Timer1")->isActive());
        QVERIFY(!w.control("Command1")->isEnabled());
        QCOMPARE(w.text("Label4"), QStringLiteral("正確字數\uFF1A"));
        QCOMPARE(w.text("Label7"), QStringLiteral("使用時間\uFF1A"));
    };
    w.tick();
    QVERIFY(checked);
    QCOMPARE(w.runtime.messages.size(), 1);
    const ScriptedRuntime::Message &summary = w.runtime.messages.first();
    QCOMPARE(summary.text,
             QStringLiteral("---------- TIME OVER ----------\r\n\r\n正確 :  2\r\n\r\n錯誤 :  1\r\n\r\n"
                            "速度 : 6.667 字每秒"));
    QCOMPARE(summary.style, platform::MessageStyle::Plain);
    QCOMPARE(summary.title, QString()); // the box bears the application's title
    QCOMPARE(w.text("Label4"), QStringLiteral("正確字數\uFF1A 2"));
    QCOMPARE(w.text("Label5"), QStringLiteral("錯誤字數\uFF1A 1"));
    QCOMPARE(w.text("Label6"), QStringLiteral("平均速度\uFF1A6.667 字每秒"));
    QCOMPARE(w.text("Label7"), QStringLiteral("使用時間\uFF1A0.3 秒"));
    QVERIFY(w.control("Command1")->isEnabled());

    // The next run starts afresh while the frame keeps these results until it ends.
    w.start(0);
    QCOMPARE(w.form.state().RightCount, qint16(0));
    QCOMPARE(w.text("Label4"), QStringLiteral("正確字數\uFF1A 2"));
    QCOMPARE(w.text("Label3"), QStringLiteral("時間尚餘 : 0 秒"));
}

void tst_EndOfRun::keysAfterTheEndChangeNothing()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.start(6, QStringLiteral("0.1"));
    w.tickToTheEnd();
    auto *text1 = w.control<QLineEdit>("Text1");
    text1->setFocus();
    QTest::keyClick(w.form.windowHandle(), Qt::Key_A, {}, 0);
    QTest::keyClick(w.form.windowHandle(), Qt::Key_Escape);
    QCOMPARE(w.form.state().RightCount, qint16(0));
    QCOMPARE(w.form.state().WrongCount, qint16(0));
    QCOMPARE(text1->text(), QStringLiteral("Text1a")); // no key was judged in that run to empty it
    // No longer pulled back: Timer1 has stopped, and a tick that came all the same would
    // leave the focus where it is.
    w.control("Command2")->setFocus();
    QVERIFY(!w.timer("Timer1")->isActive());
    w.tick();
    QCoreApplication::processEvents();
    QVERIFY(w.control("Command2")->hasFocus());
}

void tst_EndOfRun::lastPictureStaysUntilTimer2()
{
    Window w;
    w.start(6, QStringLiteral("0.1"));
    w.form.Text1_KeyDown('C', {});
    w.tickToTheEnd();
    QVERIFY(w.control("Image2")->isVisible());
    QVERIFY(QMetaObject::invokeMethod(w.control<QTimer>("Timer2"), "timeout"));
    QVERIFY(!w.control("Image2")->isVisible());
}

// 3277 right keys and more: RightCount x 10 leaves 16 bits, the speed must not.
void tst_EndOfRun::speedBeyondTheSixteenBitProduct()
{
    Window w;
    w.runtime.picture = QImage(2, 2, QImage::Format_RGB32);
    w.start(0);
    for (int i = 0; i < 5000; ++i)
        w.form.Text1_KeyDown('A', {});
    w.tickToTheEnd();
    QCOMPARE(w.runtime.messages.last().text.section(QStringLiteral("\r\n"), 6), QStringLiteral("速度 : 83.333 字每秒"));
    QCOMPARE(w.text("Label6"), QStringLiteral("平均速度\uFF1A83.333 字每秒"));
}

// From the click to the closed summary on the real timers: "自訂…" with half a second.
void tst_EndOfRun::wholeShortRunOnTheRealClock()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QElapsedTimer clock;
    clock.start();
    w.start(6, QStringLiteral("0.5"));
    QCOMPARE(w.runtime.prompts.size(), 1);
    QVERIFY(w.timer("Timer1")->isActive());
    QTest::keyClick(w.form.windowHandle(), Qt::Key_A); // typed at once, before the first tick
    QCOMPARE(w.form.state().RightCount, qint16(1));
    QTRY_VERIFY_WITH_TIMEOUT(w.control("Command1")->isEnabled(), 5000);
    QVERIFY(clock.elapsed() >= 500);
    QCOMPARE(w.runtime.messages.size(), 1);
    QCOMPARE(w.text("Label3"), QStringLiteral("時間尚餘 : 0 秒"));
    QCOMPARE(w.text("Label7"), QStringLiteral("使用時間\uFF1A0.5 秒"));
    QCOMPARE(w.text("Label4"), QStringLiteral("正確字數\uFF1A 1"));
}

void tst_EndOfRun::keysRightAfterTheStartAreJudged_data()
{
    QTest::addColumn<int>("startKey");
    QTest::newRow("started with Space") << int(Qt::Key_Space);
    QTest::newRow("started with Enter") << int(Qt::Key_Return);
    QTest::newRow("started with a click") << 0;
}

// From the click (or Space on 開始) on, the drill's keys go to Text1, with no tick between:
// the first letter is judged, and a second Space is a wrong key, never a press of 離開.
void tst_EndOfRun::keysRightAfterTheStartAreJudged()
{
    QFETCH(int, startKey);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QCOMPARE(QApplication::focusWidget(), w.control("Command1"));
    // Right after the start's own handler, before any event: a tick (due 100 ms later, or
    // sooner on a loaded machine) cannot have given Text1 the focus yet.
    QWidget *focusAfterStart = nullptr;
    qint16 timeLeftAfterStart = -1;
    connect(w.control<QPushButton>("Command1"), &QPushButton::clicked, &w.form, [&] {
        focusAfterStart = QApplication::focusWidget();
        timeLeftAfterStart = w.form.state().TimeLeft;
    });
    if (startKey)
        QTest::keyClick(w.form.windowHandle(), Qt::Key(startKey));
    else
        QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
    QVERIFY(w.timer("Timer1")->isActive());
    QCOMPARE(timeLeftAfterStart, qint16(600));
    QVERIFY2(focusAfterStart == w.control("Text1"),
             focusAfterStart ? qPrintable(focusAfterStart->objectName()) : "no focus");

    QTest::keyClick(w.form.windowHandle(), Qt::Key_A);
    QCOMPARE(w.form.state().RightCount, qint16(1));
    QTest::keyClick(w.form.windowHandle(), Qt::Key(startKey ? startKey : Qt::Key_Space));
    QCOMPARE(w.form.state().WrongCount, qint16(1));
    QCOMPARE(w.runtime.endCalls, 0);
    QVERIFY(w.timer("Timer1")->isActive());
}

// The window's close button ends the drill as 離開 does, even with a tick already due: no
// tick, no key and no summary box after it.
void tst_EndOfRun::closeButtonStopsTheDrill()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.start(6, QStringLiteral("0.1")); // the next tick ends the run and opens the summary
    w.form.Text1_KeyDown('C', {}); // a wrong key: Timer2 runs too
    QVERIFY(w.control<QTimer>("Timer2")->isActive());
    // Until the tick is due, without running it: it waits for the event loop.
    while (w.timer("Timer1")->remainingTime() > 0)
        QTest::qSleep(5);
    QVERIFY(w.form.close());
    QCOMPARE(w.runtime.endCalls, 1);
    // Whatever was due runs now, if anything still could.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY(!w.timer("Timer1")->isActive());
    QVERIFY(!w.control<QTimer>("Timer2")->isActive());
    QCOMPARE(w.form.state().TimeLeft, qint16(1));
    QVERIFY(w.runtime.messages.isEmpty());
    QTest::keyClick(w.control("Text1"), Qt::Key_A);
    QCOMPARE(w.form.state().RightCount, qint16(0));
    QCOMPARE(w.form.state().WrongCount, qint16(1));
}

// A loaded machine holds the program up, and its ticks come late or not at all (a repeating
// timer more than a tick behind starts a new phase from there). The run still lasts its
// time by the clock: the ticks kept back come as soon as it runs again, never ahead of the
// clock, and the time left reads as the clock says.
void tst_EndOfRun::runKeepsToTheClock_data()
{
    QTest::addColumn<int>("holdUp"); // ms the event loop is held up, each time
    QTest::addColumn<int>("every"); // ms between the hold-ups
    QTest::newRow("three long hold-ups") << 450 << 600;
    QTest::newRow("each a tick and a half") << 150 << 200;
    QTest::newRow("many short ones") << 30 << 70;
}

void tst_EndOfRun::runKeepsToTheClock()
{
    QFETCH(int, holdUp);
    QFETCH(int, every);
    const qint16 tenths = 25;
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QElapsedTimer clock;
    qint64 endedAt = -1;
    w.runtime.whileMessageOpen = [&](const ScriptedRuntime::Message &) { endedAt = clock.elapsed(); };
    struct Sample
    {
        qint64 holdUpEnded, at;
        qint16 timeLeft;
    };
    QList<Sample> samples;
    qint64 holdUpEnded = 0;
    // Runs after the timers that fell due during a hold-up: theirs are the older times.
    QTimer sampler;
    sampler.setSingleShot(true);
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.callOnTimeout([&] { samples.append({holdUpEnded, clock.elapsed(), w.form.state().TimeLeft}); });
    QTimer busy;
    busy.callOnTimeout([&] {
        if (clock.elapsed() + holdUp > qint64(tenths) * 100 - 200)
            return busy.stop();
        QTest::qSleep(holdUp);
        holdUpEnded = clock.elapsed();
        sampler.start(1);
    });
    clock.start();
    w.start(6, QString::number(tenths / 10.0));
    const qint64 started = clock.elapsed(); // the run started between 0 and this
    busy.start(every);
    QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 10000);
    QVERIFY2(endedAt >= qint64(tenths) * 100, qPrintable(QStringLiteral("ended after %1 ms").arg(endedAt)));
    // A wake-up on a busy machine can come some milliseconds late; a tick lost costs 100.
    QVERIFY2(endedAt < started + qint64(tenths) * 100 + 80,
             qPrintable(QStringLiteral("ended after %1 ms").arg(endedAt)));
    QVERIFY(!samples.isEmpty());
    for (const Sample &sample : std::as_const(samples)) {
        const qint64 counted = tenths - sample.timeLeft;
        const qint64 dueByTheEnd = (sample.holdUpEnded - started) / 100, dueNow = sample.at / 100;
        QVERIFY2(counted >= dueByTheEnd && counted <= dueNow,
                 qPrintable(QStringLiteral("held up until %1 ms: at %2 ms, %3 ticks counted")
                                .arg(sample.holdUpEnded)
                                .arg(sample.at)
                                .arg(counted)));
    }
    QCOMPARE(w.text("Label7"), QStringLiteral("使用時間\uFF1A2.5 秒"));
}

// In a web page a box opens and its call returns; what comes after the box waits until it
// is closed, while the run goes on.
void tst_EndOfRun::boxesThatCloseAfterTheirCall()
{
    Window w;
    w.runtime.closeLater = true;
    w.start(6, QStringLiteral("0.2")); // two ticks
    QCOMPARE(w.runtime.prompts.size(), 1);
    QVERIFY(!w.timer("Timer1")->isActive());
    QVERIFY(w.control("Command1")->isEnabled());
    QVERIFY(w.runtime.closeBox());
    QVERIFY(w.timer("Timer1")->isActive());
    QCOMPARE(w.form.state().TimeLeft, qint16(2));
    QVERIFY(!w.control("Command1")->isEnabled());

    w.form.Text1_KeyDown(drill::KeyF12, {});
    QCOMPARE(w.runtime.messages.size(), 1);
    QCOMPARE(w.form.state().WrongCount, qint16(0)); // not yet judged
    w.tick(); // the run goes on under the box
    QCOMPARE(w.form.state().TimeLeft, qint16(1));
    QVERIFY(w.runtime.closeBox());
    QCOMPARE(w.form.state().WrongCount, qint16(1));

    // F12's box still open when the run ends: the summary opens over it.
    w.form.Text1_KeyDown(drill::KeyF12, {});
    w.tick();
    QVERIFY(!w.timer("Timer1")->isActive());
    QCOMPARE(w.runtime.messages.size(), 3);
    QVERIFY(w.runtime.messages.last().text.startsWith(QLatin1String("---------- TIME OVER")));
    QCOMPARE(w.text("Label5"), QStringLiteral("錯誤字數\uFF1A"));
    QVERIFY(!w.control("Command1")->isEnabled());
    QVERIFY(w.runtime.closeBox()); // the summary
    QCOMPARE(w.text("Label5"), QStringLiteral("錯誤字數\uFF1A 1"));
    QVERIFY(w.control("Command1")->isEnabled());
    QVERIFY(w.runtime.closeBox()); // F12's, after the run: not counted
    QCOMPARE(w.form.state().WrongCount, qint16(1));
    QVERIFY(!w.runtime.closeBox());
}

QTEST_MAIN(tst_EndOfRun)
#include "tst_endofrun.moc"
