// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QMap>
#include <QString>

namespace window {

// An icon of one picture file per size (the side, in pixels), each file read only when a
// picture of about its size is first wanted. A window's icon is drawn at a few sizes, if
// at all (a web page shows none): reading all of them at the start cost a web page about
// 30 ms of its opening.
QIcon fileIcon(const QMap<int, QString> &filesBySide);

} // namespace window
