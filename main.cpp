#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    QApplication::setApplicationVersion(QStringLiteral(CANGJIE_DRILL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(APP_ID)); // the desktop entry gives the icon on Wayland
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    platform::QtRuntime runtime(window::ApplicationTitle);
    window::Form1 form(runtime);
    runtime.setOwner(&form);
    form.show();
    return app.exec();
}
