// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QPointer>
#ifdef Q_OS_WIN
#include <QApplication>
#include <QStyle>
#endif

namespace platform {

// The system's fonts, keys and focus are Qt's and the window system's own doing.
void startServices()
{
#ifdef Q_OS_WIN
    // From Qt 6.8 on, Windows 11 gets a style of its own (rounded controls in the system's
    // accent colour), which the window's design was not drawn for: the window keeps the
    // style it has on every other Windows.
    if (QApplication::style()->name() == QLatin1String("windows11"))
        QApplication::setStyle(QStringLiteral("windowsvista"));
#endif
}

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void openModal(QDialog *box, const std::function<void(int result)> &closed)
{
    const QPointer<QDialog> open(box);
    const int result = box->exec();
    if (!open)
        return; // gone with the window it belonged to
    // Gone before the drill goes on: on Wayland, Qt 6.4 may still handle a frame answer for
    // a box deleted later, after the window it belonged to.
    delete box;
    if (closed)
        closed(result);
}

void programEnding() { }

} // namespace platform
