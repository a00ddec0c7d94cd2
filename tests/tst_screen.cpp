// The real window on a real X server (Xvfb, started by run-with-xvfb): what a learner
// sees on screen and where the keyboard focus really goes.
#include "scriptedruntime.h"
#include "window/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using window::Form1;

class tst_Screen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabGoesRoundTheFocusableControls();
    void entryBoxIsInvisibleEvenWithTheFocus();
};

void tst_Screen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_Screen::tabGoesRoundTheFocusableControls()
{
    ScriptedRuntime runtime;
    Form1 form(runtime);
    form.show();
    form.activateWindow(); // there is no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{QStringLiteral("Command2"), QStringLiteral("Combo1"), QStringLiteral("Text1"),
                                   QStringLiteral("Command1")}));
}

// The entry box lies under the results frame: the screen over its rectangle looks the same
// whether the box is there with the focus (and a blinking cursor) or not there at all.
void tst_Screen::entryBoxIsInvisibleEvenWithTheFocus()
{
    ScriptedRuntime runtime;
    Form1 form(runtime);
    form.show();
    form.activateWindow(); // there is no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *text1 = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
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
        form.screen()->grabWindow(0, form.geometry().x(), form.geometry().y(), form.width(), form.height())
            .save(qEnvironmentVariable("SCREENSHOT"));
    text1->hide();
    QTest::qWait(100);
    const QImage withoutBox = shot();
    for (const QImage &image : withBox)
        QCOMPARE(image, withoutBox);
}

QTEST_MAIN(tst_Screen)
#include "tst_screen.moc"
