// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QMap>
#include <QString>

namespace window {

// An icon of one picture file per size (the side, in pixels), each file read only when a
// picture of about its size is first wanted: a window's icon is drawn at a few sizes, if
// at all (a web page shows none), and the opening need not wait for the others.
QIcon fileIcon(const QMap<int, QString> &filesBySide);

} // namespace window
