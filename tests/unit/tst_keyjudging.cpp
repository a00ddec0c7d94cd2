// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picturebox.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <utility>

using window::Form1;
using window::PictureBox;

namespace {

// A window with a run under way, the radical shown being entry 22 ("b", key B).
struct Run : WindowFixture
{
    // Passing false leaves the window as it was built, with no run started and the paths loaded
    // during construction still in the list for a test to check.
    explicit Run(bool started = true)
    {
        if (!started)
            return;
        // The draws must be queued before the click, because starting a run takes the first one
        // for the radical shown. Entry 22 makes B the expected key; the next radical is then entry
        // 1 (key A), and the one after it entry 44 (key Y).
        runtime.draws << drawFor(22) << drawFor(1) << drawFor(44);
        control<QPushButton>("Command1")->click();
        // Forgets the pictures loaded so far, so a test's count of loaded paths covers only what
        // its own keys cause.
        runtime.loadedPaths.clear();
    }
    PictureBox *image(const char *name) const { return control<PictureBox>(name); }
};

} // namespace

// Sends key presses to a window with a scripted runtime and checks how each one is judged. A right
// key counts one and moves to the next queued draw, a wrong key counts one and keeps the radical,
// and Escape counts two wrong and moves on. The feedback pictures and the Timer2 that hides them
// are checked along with the counts. Each test builds its own window, so nothing carries over
// between tests. Two tests call Text1_KeyDown directly, which bypasses the entry box and its
// events.
class tst_KeyJudging : public QObject
{
    Q_OBJECT

private slots:
    void feedbackPicturesLoadedAndHidden();
    void rightKey_data();
    void rightKey();
    void wrongKey_data();
    void wrongKey();
    void escapeSkipsForTwoWrongKeys();
    void escapeLeavesAVisiblePicture();
    void heldEscapeJudgesEveryRepeat();
    void f12DuringARun();
    void f12AfterTheRunEndedWhileItsBoxWasOpen();
    void keysBetweenRuns_data();
    void keysBetweenRuns();
    void entryBoxHoldsOnlyTheLatestCharacter();
    void bothPicturesWithinOnePeriod();
    void countsHoldAtTheTop();
    void missingFeedbackPicture();
};

void tst_KeyJudging::feedbackPicturesLoadedAndHidden()
{
    Run run(false);
    // The list is compared in order and as a whole: the correct picture is read first, and no
    // radical picture is loaded before a run starts.
    QCOMPARE(
        run.runtime.loadedPaths,
        (QStringList{QStringLiteral(BUILD_DIR "/pic/correct.bmp"), QStringLiteral(BUILD_DIR "/pic/incorrect.bmp")}));
    QCOMPARE(run.image("Image1")->picture().size(), QSize(386, 338));
    QCOMPARE(run.image("Image2")->picture().size(), QSize(386, 338));
    QVERIFY(run.image("Image1")->isHidden());
    QVERIFY(run.image("Image2")->isHidden());
    QVERIFY(!run.timer("Timer2")->isActive());
}

void tst_KeyJudging::rightKey_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << Qt::KeyboardModifiers() << "b";
    QTest::newRow("with Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << "B";
    // Qt has no modifier flag for Caps Lock, so this row differs from the plain one only in its
    // text. With the Shift row it shows that the case of the typed character does not affect the
    // judging.
    QTest::newRow("with Caps Lock") << Qt::KeyboardModifiers() << "B";
}

void tst_KeyJudging::rightKey()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    Run run;
    // Confirms the starting point: if the first draw had not been entry 22, the B pressed next
    // would be a wrong key.
    QCOMPARE(run.state().ExpectedKey, qint16('B'));
    run.press(Qt::Key_B, modifiers, text);
    QCOMPARE(run.state().RightCount, qint16(1));
    QCOMPARE(run.state().WrongCount, qint16(0));
    // isVisibleTo asks whether the picture would show if the form did, so the check does not
    // depend on the form being on screen, as isVisible would.
    QVERIFY(run.image("Image1")->isVisibleTo(&run.form));
    QVERIFY(run.image("Image2")->isHidden());
    QVERIFY(run.timer("Timer2")->isActive());
    QCOMPARE(run.state().ExpectedKey, qint16('A')); // the next radical: entry 1, "a1"
    // Exactly one picture has been loaded since the run started, so a right key loads the next
    // radical and does not read the old one again.
    QCOMPARE(run.runtime.loadedPaths, QStringList{QStringLiteral(BUILD_DIR "/pic/a1.bmp")});
    QCOMPARE(run.text1()->text(), text);
}

void tst_KeyJudging::wrongKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("another letter") << int(Qt::Key_C) << Qt::KeyboardModifiers() << "c";
    QTest::newRow("X") << int(Qt::Key_X) << Qt::KeyboardModifiers() << "x";
    // A modifier pressed alone carries no text but is still judged as a wrong key, so typing a
    // capital with Shift held would cost a wrong count first.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
    QTest::newRow("digit") << int(Qt::Key_2) << Qt::KeyboardModifiers() << "2";
    QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << " ";
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "\r";
}

void tst_KeyJudging::wrongKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    Run run;
    run.press(Qt::Key(key), modifiers, text);
    QCOMPARE(run.state().RightCount, qint16(0));
    QCOMPARE(run.state().WrongCount, qint16(1));
    QVERIFY(run.image("Image2")->isVisibleTo(&run.form));
    QVERIFY(run.image("Image1")->isHidden());
    QVERIFY(run.timer("Timer2")->isActive());
    QCOMPARE(run.state().ExpectedKey, qint16('B')); // the same radical again
    // No load at all means the picture on show stays in place rather than being read again. Had a
    // draw been taken, the expected key would be A.
    QVERIFY(run.runtime.loadedPaths.isEmpty());
}

void tst_KeyJudging::escapeSkipsForTwoWrongKeys()
{
    Run run;
    run.press(Qt::Key_Escape);
    QCOMPARE(run.state().WrongCount, qint16(2));
    QCOMPARE(run.state().RightCount, qint16(0));
    QCOMPARE(run.state().ExpectedKey, qint16('A'));
    QCOMPARE(run.runtime.loadedPaths.size(), 1);
    // A skip gives no feedback: neither picture appears and the hiding timer is not started,
    // although the wrong count has risen by two.
    QVERIFY(run.image("Image1")->isHidden());
    QVERIFY(run.image("Image2")->isHidden());
    QVERIFY(!run.timer("Timer2")->isActive());
}

void tst_KeyJudging::escapeLeavesAVisiblePicture()
{
    Run run;
    run.press(Qt::Key_C, {}, QStringLiteral("c"));
    QVERIFY(run.image("Image2")->isVisibleTo(&run.form));
    run.press(Qt::Key_Escape);
    // One for the wrong C plus two for the skip. The picture put up by C stays, and its timer runs
    // on to hide it.
    QCOMPARE(run.state().WrongCount, qint16(3));
    QVERIFY(run.image("Image2")->isVisibleTo(&run.form));
    QVERIFY(run.timer("Timer2")->isActive());
}

void tst_KeyJudging::heldEscapeJudgesEveryRepeat()
{
    Run run;
    for (int i = 0; i < 3; ++i) {
        // The first event is an ordinary press and the next two are marked as auto-repeat. Sending
        // them straight to the entry box delivers each before the loop goes on.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, {}, QString(), /*autorep*/ i > 0);
        QCoreApplication::sendEvent(run.text1(), &repeat);
    }
    // Three presses at two wrong counts each. They load entry 1, then entry 44, then one more
    // picture after the queued draws have run out.
    QCOMPARE(run.state().WrongCount, qint16(6));
    QCOMPARE(run.runtime.loadedPaths.size(), 3);
}

void tst_KeyJudging::f12DuringARun()
{
    Run run;
    run.press(Qt::Key_F12);
    QCOMPARE(run.runtime.messages.size(), 1);
    QCOMPARE(run.runtime.messages[0].text, QStringLiteral("Program Last Modified at 2006/4/4 14:10 by Dorvinek"));
    QCOMPARE(run.runtime.messages[0].title, QStringLiteral("Information"));
    QCOMPARE(run.runtime.messages[0].style, platform::MessageStyle::Information);
    // F12 opens its box and is then judged like any other wrong key, so it costs one count and
    // leaves the radical unchanged.
    QCOMPARE(run.state().WrongCount, qint16(1));
    QVERIFY(run.image("Image2")->isVisibleTo(&run.form));
    QCOMPARE(run.state().ExpectedKey, qint16('B'));
}

void tst_KeyJudging::f12AfterTheRunEndedWhileItsBoxWasOpen()
{
    Run run;
    bool ended = false;
    // The hook runs for each message box, including the summary that tickToTheEnd itself opens.
    // Setting the flag through std::exchange before ticking stops that nested call from ticking
    // again.
    run.runtime.whileMessageOpen = [&](const auto &) {
        if (!std::exchange(ended, true))
            run.tickToTheEnd(); // its summary opens over F12's box
    };
    run.press(Qt::Key_F12);
    QCOMPARE(run.runtime.messages.size(), 2);
    QCOMPARE(run.runtime.messages[0].title, QStringLiteral("Information"));
    // The run was still going when F12 was pressed but had ended by the time its box closed, so
    // the key is not counted. In a run that is still going the same key costs one.
    QCOMPARE(run.state().WrongCount, qint16(0));
    QVERIFY(run.image("Image2")->isHidden());
}

void tst_KeyJudging::keysBetweenRuns_data()
{
    QTest::addColumn<bool>("afterARun");
    QTest::newRow("before the first run") << false;
    QTest::newRow("after a run") << true;
}

void tst_KeyJudging::keysBetweenRuns()
{
    QFETCH(bool, afterARun);
    Run run(afterARun);
    if (afterARun) {
        // The run ends without a key having been judged, so the zero counts expected below hold in
        // both rows.
        run.tickToTheEnd();
        run.runtime.messages.clear(); // the summary's
    }
    // The text and the expected key are taken here rather than assumed, since a finished run may
    // leave other values than a new window has.
    const QString before = run.text1()->text();
    const qint16 expected = run.state().ExpectedKey;
    run.press(Qt::Key_B, {}, QStringLiteral("b"));
    run.press(Qt::Key_A, {}, QStringLiteral("a"));
    run.press(Qt::Key_Escape);
    run.press(Qt::Key_Shift, Qt::ShiftModifier);
    run.press(Qt::Key_F12);
    QCOMPARE(run.runtime.messages.size(), 1); // F12's box comes at any time
    QCOMPARE(run.state().RightCount, qint16(0));
    QCOMPARE(run.state().WrongCount, qint16(0));
    QCOMPARE(run.state().ExpectedKey, expected);
    // Between runs b and a are both kept, one after the other; during a run the second would have
    // replaced the first. Escape, Shift and F12 add nothing.
    QCOMPARE(run.text1()->text(), before + QStringLiteral("ba")); // the box keeps what is typed
    QVERIFY(run.image("Image1")->isHidden());
    QVERIFY(run.image("Image2")->isHidden());
    QVERIFY(!run.timer("Timer2")->isActive());
}

void tst_KeyJudging::entryBoxHoldsOnlyTheLatestCharacter()
{
    Run run;
    // Text already in the box must vanish with the first key as well, not only characters typed
    // during the run.
    run.text1()->setText(QStringLiteral("left over"));
    const QString typed = QStringLiteral("qwbzx");
    for (const QChar c : typed) {
        // Qt numbers its letter keys in alphabetical order, so the distance from 'a' gives the
        // key: 'q' is 16 on from 'a', which makes Key_A + 16, or Key_Q.
        run.press(Qt::Key(Qt::Key_A + (c.unicode() - 'a')), {}, QString(c));
        QCOMPARE(run.text1()->text(), QString(c));
    }
    // Escape brings no character of its own, so the box ends up empty instead of keeping the x.
    run.press(Qt::Key_Escape);
    QCOMPARE(run.text1()->text(), QString());
}

// A wrong and a right key within one period leave both pictures up, the correct one on
// top; the next tick of Timer2 hides both and stops it.
void tst_KeyJudging::bothPicturesWithinOnePeriod()
{
    Run run;
    // This test uses isVisible and compares what is drawn, so the form really has to be on screen
    // first.
    run.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.form));
    run.press(Qt::Key_C, {}, QStringLiteral("c"));
    run.press(Qt::Key_B, {}, QStringLiteral("b"));
    QVERIFY(run.image("Image1")->isVisible());
    QVERIFY(run.image("Image2")->isVisible());
    // Grabbing the form draws its children in stacking order, so the crop shows whichever picture
    // is on top. Both sides are converted to one format so that the comparison is about pixels
    // alone.
    auto shot = [](QWidget *w, const QRect &r) { return w->grab(r).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage seen = shot(&run.form, run.image("Image1")->geometry());
    const QImage correct = shot(run.image("Image1"), run.image("Image1")->rect());
    const QImage incorrect = shot(run.image("Image2"), run.image("Image2")->rect());
    QCOMPARE(seen, correct);
    // Without this check the comparison above would also pass if the two pictures looked the same.
    QVERIFY(seen != incorrect);

    // Emits the signal at once instead of waiting for the interval. The timer itself is untouched
    // by this, so it is inactive afterwards only if the slot stops it.
    QVERIFY(QMetaObject::invokeMethod(run.timer("Timer2"), "timeout")); // one tick of Timer2
    QVERIFY(run.image("Image1")->isHidden());
    QVERIFY(run.image("Image2")->isHidden());
    QVERIFY(!run.timer("Timer2")->isActive());
}

void tst_KeyJudging::countsHoldAtTheTop()
{
    Run run;
    run.runtime.picture = QImage(2, 2, QImage::Format_RGB32); // no file reading in this loop
    run.runtime.draws.clear(); // every draw: entry 1, key A
    // Leaves the B radical for entry 1, so that A is right from here on. It also puts the wrong
    // count at 2, which the sums below start from.
    run.press(Qt::Key_Escape);
    QCOMPARE(run.state().ExpectedKey, qint16('A'));
    // One press more than a qint16 can hold: the last must leave the count at 32767 instead of
    // wrapping to a negative number.
    for (int i = 0; i < 32768; ++i)
        run.form.Text1_KeyDown('A', {});
    QCOMPARE(run.state().RightCount, qint16(32767));
    // 2 from the skip plus 32764 gives 32766, one below the top, so that the next step of two
    // would pass it.
    for (int i = 0; i < 32764; ++i)
        run.form.Text1_KeyDown('C', {});
    QCOMPARE(run.state().WrongCount, qint16(32766));
    // 27 is the code for Escape. Its two counts would make 32768, so only one of them fits.
    run.form.Text1_KeyDown(27, {});
    QCOMPARE(run.state().WrongCount, qint16(32767));
    run.form.Text1_KeyDown(27, {});
    run.form.Text1_KeyDown('C', {});
    QCOMPARE(run.state().WrongCount, qint16(32767));
    QVERIFY(run.timer("Timer1")->isActive()); // the run goes on
}

void tst_KeyJudging::missingFeedbackPicture()
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("pic"));
    QFile::copy(QStringLiteral(BUILD_DIR "/pic/correct.bmp"), folder.filePath(QStringLiteral("pic/correct.bmp")));
    // The picture for b is the only radical needed: the one draw is entry 22, and the wrong key
    // below does not move on.
    QFile::copy(QStringLiteral(BUILD_DIR "/pic/b.bmp"), folder.filePath(QStringLiteral("pic/b.bmp")));
    ScriptedRuntime runtime;
    runtime.folder = folder.path();
    // Must be set before the window is made, as the warning comes during construction. The test
    // also fails if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pic/incorrect\\.bmp")));
    Form1 form(runtime); // the folder is read as the window is made
    FormDriver driver(form);
    auto *image2 = driver.control<PictureBox>("Image2");
    QVERIFY(image2->picture().isNull());
    QVERIFY(!image2->showsPlaceholder()); // it simply never shows
    QVERIFY(!driver.control<PictureBox>("Image1")->picture().isNull());
    runtime.draws << drawFor(22);
    driver.control<QPushButton>("Command1")->click();
    // A wrong key would normally put up the missing picture; with none loaded, it must still be
    // judged and counted.
    form.Text1_KeyDown('C', {});
    QCOMPARE(form.state().WrongCount, qint16(1));
}

QTEST_MAIN(tst_KeyJudging)
#include "tst_keyjudging.moc"
