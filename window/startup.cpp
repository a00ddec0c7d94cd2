// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/startup.h"

#include "platform/qtruntime.h"
#include "platform/services.h"
#include "window/appinfo.h"
#include "window/fileicon.h"
#include "window/form1.h"

#include <QApplication>
#include <QMap>
#include <QTranslator>

namespace window {

int runProgram(int argc, char **argv, const std::function<void(QWidget &)> &beforeShow)
{
    char fallbackName[] = "cangjie-drill";
    char *programName = argc > 0 && argv && argv[0] ? argv[0] : fallbackName;
    // Both outlive the application, as Qt requires.
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    QApplication::setApplicationVersion(QStringLiteral(CANGJIE_DRILL_VERSION));
    platform::startServices();
    // On Wayland the desktop entry gives the window its icon.
    QApplication::setDesktopFileName(QStringLiteral(CANGJIE_DRILL_APP_ID));
    QMap<int, QString> iconFiles;
    for (const int side : {16, 32, 48, 64, 128, 256})
        iconFiles.insert(side, QStringLiteral(":/icons/%1.png").arg(side));
    QApplication::setWindowIcon(fileIcon(iconFiles));
    // The program speaks Traditional Chinese, so Qt's own words in its boxes (確定, 取消)
    // should too, whatever the desktop's language; without the file they stay English.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_zh_TW"), platform::qtTranslationsFolder()))
        QApplication::installTranslator(&qtTranslations);

    platform::QtRuntime runtime(ApplicationTitle);
    Form1 form(runtime);
    runtime.setOwner(&form);
    if (beforeShow)
        beforeShow(form);
    form.show();
    return QApplication::exec();
}

} // namespace window
