// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, given a command line full of Qt's options: the program
// reads no command line, so none of them may change its window.
#include "designfile.h"
#include "window/appinfo.h"
#include "window/fileicon.h"
#include "window/startup.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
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
    void windowIconOfEachSize_data();
    void windowIconOfEachSize();
    void iconFileReadWhenDrawn();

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
    QCOMPARE(m_form.size(), designSize());
    QVERIFY(m_form.pos() != QPoint(300, 200));
    auto *command1 = m_form.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(command1);
    QCOMPARE(command1->mapTo(&m_form, QPoint(0, 0)), QPoint(56, 472)); // not mirrored
}

void tst_Startup::windowIconOfEachSize_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("drawnFrom"); // the icon file it is drawn from
    QTest::addColumn<int>("shown");
    QTest::newRow("a file's own size") << 32 << 32 << 32;
    QTest::newRow("the largest") << 256 << 256 << 256;
    QTest::newRow("between two: the larger, made smaller") << 40 << 48 << 40;
    QTest::newRow("below the smallest") << 12 << 16 << 12;
    QTest::newRow("above the largest: not enlarged") << 300 << 256 << 256;
}

void tst_Startup::windowIconOfEachSize()
{
    QFETCH(int, wanted);
    QFETCH(int, drawnFrom);
    QFETCH(int, shown);
    const QIcon icon = m_form.windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const QImage picture = icon.pixmap(QSize(wanted, wanted), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(shown, shown));
    const QImage file(QStringLiteral(":/icons/%1.png").arg(drawnFrom));
    QVERIFY(!file.isNull());
    // Premultiplied, as a pixmap keeps it.
    QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             QPixmap::fromImage(file)
                 .scaled(shown, shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_Startup::iconFileReadWhenDrawn()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString small = folder.filePath(QStringLiteral("16.png")), large = folder.filePath(QStringLiteral("64.png"));
    const QIcon icon = window::fileIcon({{16, small}, {64, large}});
    // The files are there only after the icon was made: it reads each when first drawn.
    QImage red(16, 16, QImage::Format_ARGB32), blue(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    QVERIFY(red.save(small) && blue.save(large));
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(icon.pixmap(QSize(64, 64), 1.0).toImage().pixelColor(32, 32), QColor(Qt::blue));
    // Drawn into a rectangle, at a display's double density: from the larger file.
    QImage canvas(64, 64, QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(2);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(0, 0, 32, 32));
    }
    QCOMPARE(canvas.pixelColor(32, 32), QColor(Qt::blue));
    // A disabled icon is drawn as the style draws one, greyed.
    const QColor disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().pixelColor(8, 8);
    QVERIFY2(disabled != QColor(Qt::red) && disabled.isValid(), qPrintable(disabled.name()));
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
