#include "window/startup.h"

#include <QApplication>
#include <QIcon>

namespace window {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    QApplication::setApplicationVersion(QStringLiteral(CANGJIE_DRILL_VERSION));
    // On Wayland the desktop entry gives the window its icon.
    QApplication::setDesktopFileName(QStringLiteral(CANGJIE_DRILL_APP_ID));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

} // namespace window
