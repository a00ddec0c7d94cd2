// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, given a command line full of Qt's options: the program
// reads no command line, so none of them may change its window.
#include "window/appinfo.h"
#include "window/startup.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

class tst_Startup : public QObject
{
    Q_OBJECT

public:
    explicit tst_Startup(QWidget &form)
        : m_form(form)
    {
    }

private slots:
    void qtOptionsChangeNothing();

private:
    QWidget &m_form;
};

void tst_Startup::qtOptionsChangeNothing()
{
    QVERIFY(QTest::qWaitForWindowExposed(&m_form));
#ifdef Q_OS_WIN
    // The native platform and its own default style, whatever "-platform" and "-style" say.
    const QString platform = QStringLiteral("windows"), style = QStringLiteral("windowsvista");
#else
    const QString platform = QStringLiteral("offscreen"), style = QStringLiteral("fusion");
#endif
    QCOMPARE(QGuiApplication::platformName(), platform);
    QCOMPARE(QApplication::arguments().size(), 1);
    QCOMPARE(m_form.windowTitle(), window::ApplicationTitle);
    QCOMPARE(m_form.windowHandle()->title(), window::ApplicationTitle);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(!m_form.isRightToLeft());
    QVERIFY(qApp->styleSheet().isEmpty());
    QCOMPARE(QApplication::style()->name(), style); // the platform's default, not "windows"
    QCOMPARE(m_form.size(), QSize(1002, 727));
    QVERIFY(m_form.pos() != QPoint(300, 200));
    auto *command1 = m_form.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(command1);
    QCOMPARE(command1->mapTo(&m_form, QPoint(0, 0)), QPoint(56, 472)); // not mirrored
}

int main(int, char **argv)
{
    QTemporaryFile stylesheet;
    if (!stylesheet.open() || stylesheet.write("QWidget { background: red; }") < 0 || !stylesheet.flush())
        return 1;
    const QByteArray stylesheetPath = QFile::encodeName(stylesheet.fileName());
    // Options that Qt itself would read from the command line, were it given one.
    std::vector<const char *> options{argv[0],
                                      "-reverse",
                                      "-style",
                                      "windows",
                                      "-stylesheet",
                                      stylesheetPath.constData(),
                                      "-qwindowtitle",
                                      "Something else",
                                      "-qwindowgeometry",
                                      "1002x727+300+200",
                                      "-platform",
                                      "minimal",
                                      "-widgetcount",
                                      "-session",
                                      "abc"};
    std::vector<char *> arguments;
    arguments.reserve(options.size() + 1);
    for (const char *option : options)
        arguments.push_back(const_cast<char *>(option));
    arguments.push_back(nullptr);
    int status = 1;
    // The real start-up, on whatever platform the environment names (offscreen here; the
    // native one on Windows).
    const int exitCode = window::runProgram(int(arguments.size() - 1), arguments.data(), [&status](QWidget &form) {
        // Once the event loop runs, as a learner's first event would.
        auto *timer = new QTimer(&form);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &form, [&status, &form] {
            tst_Startup test(form);
            status = QTest::qExec(&test);
            QCoreApplication::exit(0);
        });
        timer->start(0);
    });
    return exitCode == 0 ? status : exitCode;
}

#include "tst_startup.moc"
