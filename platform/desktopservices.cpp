// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services.h"

#include <QLibraryInfo>

namespace platform {

// The system's fonts, keys and focus are Qt's and the window system's own doing.
void startServices() { }

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void programEnding() { }

} // namespace platform
