#include "window/startup.h"

#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"

#include <QApplication>
#include <QIcon>

namespace window {

int runProgram(int &argc, char **argv, const std::function<void(QWidget &)> &beforeShow)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    QApplication::setApplicationVersion(QStringLiteral(CANGJIE_DRILL_VERSION));
    // On Wayland the desktop entry gives the window its icon.
    QApplication::setDesktopFileName(QStringLiteral(CANGJIE_DRILL_APP_ID));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    platform::QtRuntime runtime(ApplicationTitle);
    Form1 form(runtime);
    runtime.setOwner(&form);
    if (beforeShow)
        beforeShow(form);
    form.show();
    return QApplication::exec();
}

} // namespace window
