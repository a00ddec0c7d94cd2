// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The longest run (32767 ticks) driven fast, with 50,000 random keys, on the real runtime:
// real pictures, the real generator and real message boxes, closed as a learner would.
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

constexpr int Keys = 50'000;
constexpr int Ticks = 32'767;

// Resident memory in bytes, or -1 where the system does not tell. Memory the allocator
// keeps for reuse is handed back first, so that a transient picture buffer freed a moment
// ago does not count as growth.
qint64 residentBytes()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
#ifndef Q_OS_LINUX
    return -1;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const long pageSize = sysconf(_SC_PAGESIZE); // 4 KiB here, 16 or 64 KiB on some ARM systems
    return fields.size() > 1 && pageSize > 0 ? fields[1].toLongLong() * pageSize : -1;
#endif
}

// Answers every box the moment it opens: the prompt with a time, the others with OK.
class BoxCloser : public QObject
{
public:
    QString answer;
    QStringList titles;
    QStringList texts;

    BoxCloser()
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &BoxCloser::closeOpenBox);
        m_timer.start();
    }

private:
    void closeOpenBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *prompt = qobject_cast<QInputDialog *>(modal)) {
            titles << prompt->windowTitle();
            prompt->setTextValue(answer);
            prompt->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            titles << box->windowTitle();
            texts << box->text();
            box->accept();
        }
    }
    QTimer m_timer;
};

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// From Qt 6.8 on, each message box loads its information icon anew, and the icon's scaled
// pixmap goes into Qt's pixmap cache under a key of its own: about 11 KB a box, until the
// cache holds its limit (10 MB, some 1,100 boxes), and then nothing more. Boxes opened here
// first fill it, so that what the run measures is growth beyond that bound. (Qt 6.4 keeps
// no such pixmaps: there these boxes add nothing.)
void fillQtsPixmapCache(platform::QtRuntime &runtime)
{
    BoxCloser closer;
    const int iconBytes = 48 * 48 * 4;
    const int boxes = int(qint64(QPixmapCache::cacheLimit()) * 1024 / iconBytes) + 100;
    for (int i = 0; i < boxes; ++i) {
        bool closed = false;
        runtime.ShowMessage(QStringLiteral("—"), platform::MessageStyle::Information, QString(),
                            [&closed] { closed = true; });
        QTRY_VERIFY(closed);
    }
}
} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void longestRunWithFiftyThousandKeys();
};

void tst_Soak::longestRunWithFiftyThousandKeys()
{
    platform::QtRuntime runtime(window::ApplicationTitle);
    window::Form1 form(runtime);
    runtime.setOwner(&form);
    FormDriver driver(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *text1 = driver.text1();
    auto *timer1 = driver.timer("Timer1");
    const drill::DrillState &state = form.state();

    fillQtsPixmapCache(runtime);
    if (QTest::currentTestFailed())
        return;
    BoxCloser closer;
    closer.answer = QStringLiteral("3276.7");
    driver.startWith(6);
    QCOMPARE(closer.titles, QStringList{QStringLiteral("請輸入時間")});
    QCOMPARE(state.TimeTotal, qint16(Ticks));
    QVERIFY(timer1->isActive());
    // The test ticks by hand; the real period must not add ticks while boxes are open.
    timer1->setInterval(24 * 3600 * 1000);

    std::mt19937 random(20260412);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    int right = 0, wrong = 0, sent = 0, boxes = 0;
    qint64 residentAfterThousand = -1;
    Key last{Qt::Key_Escape, {}, {}};

    auto send = [&](const Key &k, bool repeat) {
        const int expected = state.ExpectedKey;
        int code = 0;
        if (k.key >= Qt::Key_A && k.key <= Qt::Key_Z)
            code = k.key;
        else if (k.key == Qt::Key_Escape)
            code = 27;
        else if (k.key == Qt::Key_F12)
            code = 123;
        if (code == 123)
            ++boxes;
        if (code == expected)
            right = std::min(right + 1, 32767);
        else
            wrong = std::min(wrong + (code == 27 ? 2 : 1), 32767);
        QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text, repeat);
        QCoreApplication::sendEvent(text1, &event);
        ++sent;
        QVERIFY(state.RightCount >= 0 && state.WrongCount >= 0);
        QCOMPARE(int(state.RightCount), right);
        QCOMPARE(int(state.WrongCount), wrong);
        if (sent == 1000)
            residentAfterThousand = residentBytes();
    };

    for (int tick = 0; tick < Ticks; ++tick) {
        const int keysByNow = int(qint64(Keys) * (tick + 1) / Ticks);
        while (sent < keysByNow) {
            Key k;
            const int kind = int(random() % 100);
            if (kind < 35) { // the right letter, in either case
                const int letter = state.ExpectedKey;
                const bool shift = chance(30);
                k = {Qt::Key(letter), shift ? Qt::ShiftModifier : Qt::NoModifier,
                     QString(QChar(shift ? letter : letter + 32))};
            } else if (kind < 60) {
                const int letter = 'A' + int(random() % 26);
                k = {Qt::Key(letter), {}, QString(QChar(letter + 32))};
            } else if (kind < 70) {
                k = {Qt::Key_Escape, {}, QStringLiteral("\x1b")};
            } else if (kind < 71) {
                k = {Qt::Key_F12, {}, {}};
            } else if (kind < 81) {
                static const Qt::Key modifiers[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt};
                k = {modifiers[random() % 3], {}, {}};
            } else if (kind < 91) {
                const int digit = int(random() % 10);
                k = {Qt::Key(Qt::Key_0 + digit), {}, QString::number(digit)};
            } else { // a held key: its auto-repeats, each judged on its own
                const int repeats = 2 + int(random() % 4);
                for (int r = 0; r < repeats && sent < keysByNow; ++r) {
                    send(last, true);
                    if (QTest::currentTestFailed())
                        return;
                }
                continue;
            }
            send(k, false);
            if (QTest::currentTestFailed())
                return;
            last = k;
        }
        QVERIFY(QMetaObject::invokeMethod(timer1, "timeout"));
    }

    QCOMPARE(sent, Keys);
    QVERIFY(!timer1->isActive());
    QCOMPARE(state.TimeLeft, qint16(0));
    QCOMPARE(closer.titles.count(QStringLiteral("Information")), boxes);
    QCOMPARE(closer.titles.last(), window::ApplicationTitle);
    QVERIFY(closer.texts.last().startsWith(QStringLiteral("---------- TIME OVER ----------")));
    QVERIFY(closer.texts.last().contains(QStringLiteral("正確 :  %1").arg(right)));
    QVERIFY(driver.control("Command1")->isEnabled());

    const qint64 residentAtEnd = residentBytes();
    qInfo("resident memory: %.1f MB after 1000 keys, %.1f MB at the end (%d right, %d wrong, %d boxes)",
          double(residentAfterThousand) / 1e6, double(residentAtEnd) / 1e6, right, wrong, boxes);
    // 49,000 keys after the first reading, each of them leaking even 48 bytes, would pass
    // 2 MB; one decoded radical (690 x 882 at 32 bits) is 2.4 MB, so a picture kept per
    // right key fails at once. Below it lie the allocator's and the font cache's own
    // swings, measured at under 1 MB over this run.
    if (residentAtEnd > 0)
        QVERIFY2(residentAtEnd - residentAfterThousand < qint64(2) * 1024 * 1024, "resident memory grew");
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
