// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A touch that lands beside every control goes to the nearest within a fingertip's reach;
// a list opened by a touch has items a fingertip tall.
#include "platform/fingerreach.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two buttons as small as 開始 and 離開 on a phone held upright, 9 pixels apart, and a list.
struct SmallWindow
{
    QWidget window;
    QPushButton *first = new QPushButton(QStringLiteral("開始"), &window);
    QPushButton *second = new QPushButton(QStringLiteral("離開"), &window);
    QComboBox *list = new QComboBox(&window);
    SmallWindow()
    {
        window.resize(300, 300);
        first->setGeometry(20, 170, 57, 15);
        second->setGeometry(20, 194, 57, 15);
        list->setGeometry(150, 40, 60, 8);
        list->addItems({QStringLiteral("一分鐘"), QStringLiteral("兩分鐘"), QStringLiteral("自訂…")});
        window.show();
    }
};

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

void tap(QWidget &window, const QPoint &at)
{
    QTest::touchEvent(&window, touchScreen()).press(0, at, &window);
    QTest::touchEvent(&window, touchScreen()).release(0, at, &window);
    QCoreApplication::processEvents();
}

} // namespace

class tst_FingerReach : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qApp->installEventFilter(new platform::FingerReach(qApp)); }
    void touchGoesToTheNearestControl_data();
    void touchGoesToTheNearestControl();
    void mouseStaysWhereItIs();
    void disabledControlIsPassedOver();
    void listOpenedByATouchHasTallItems();
};

void tst_FingerReach::touchGoesToTheNearestControl_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("clicked"); // 1: 開始, 2: 離開, 0: neither
    QTest::newRow("on 開始") << QPoint(40, 177) << 1;
    QTest::newRow("in the gap, nearer 開始") << QPoint(40, 187) << 1;
    QTest::newRow("in the gap, nearer 離開") << QPoint(40, 192) << 2;
    QTest::newRow("below 離開, within reach") << QPoint(50, 225) << 2;
    QTest::newRow("left of 開始, within reach") << QPoint(2, 177) << 1;
    QTest::newRow("beyond reach") << QPoint(50, 250) << 0;
    QTest::newRow("as near to both") << QPoint(40, 189) << 0;
}

void tst_FingerReach::touchGoesToTheNearestControl()
{
    QFETCH(QPoint, at);
    QFETCH(int, clicked);
    SmallWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy first(w.first, &QPushButton::clicked), second(w.second, &QPushButton::clicked);
    tap(w.window, at);
    QCOMPARE(first.size(), clicked == 1 ? 1 : 0);
    QCOMPARE(second.size(), clicked == 2 ? 1 : 0);
}

void tst_FingerReach::mouseStaysWhereItIs()
{
    SmallWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy first(w.first, &QPushButton::clicked), second(w.second, &QPushButton::clicked);
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 177));
    QCOMPARE(first.size(), 1);
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 187), 1000);
    QCOMPARE(first.size() + second.size(), 1);
}

void tst_FingerReach::disabledControlIsPassedOver()
{
    SmallWindow w;
    w.first->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy second(w.second, &QPushButton::clicked);
    tap(w.window, QPoint(40, 190));
    QCOMPARE(second.size(), 1);
}

void tst_FingerReach::listOpenedByATouchHasTallItems()
{
    SmallWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QAbstractItemView *view = w.list->view();
    const int designed = view->sizeHintForRow(0);
    QVERIFY(designed < platform::FingerReach::ItemHeight);
    // Under Wine with no window manager, the first popup that Qt 6.8 opens in a program
    // closes as it opens, by the mouse and by a touch alike; the ones after it stay. Opened
    // once and left to Wine for a moment, the list then opens here as a learner's does.
    w.list->showPopup();
    QTest::qWait(500);
    w.list->hidePopup();
    QTRY_VERIFY(!view->window()->isVisible());

    QTest::touchEvent(&w.window, touchScreen()).press(0, QPoint(180, 44), &w.window);
    QTest::touchEvent(&w.window, touchScreen()).release(0, QPoint(180, 44), &w.window);
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->sizeHintForRow(0) >= platform::FingerReach::ItemHeight);
    QVERIFY(view->visualRect(view->model()->index(2, 0)).height() >= platform::FingerReach::ItemHeight);
    w.list->hidePopup();

    // Opened by the mouse, the list is as designed.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, QPoint(180, 44), 1000);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->sizeHintForRow(0), designed);
    w.list->hidePopup();
}

QTEST_MAIN(tst_FingerReach)
#include "tst_fingerreach.moc"
