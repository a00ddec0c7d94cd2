// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

// What the program needs of the system it runs on beyond Qt itself. On the desktop Qt and
// the window system do all of it; a web page needs more (fonts, keys by their place, the
// end of the program).
namespace platform {

// The font of Qt's own boxes and prompt in a web page: the face a Chinese Linux desktop has,
// at Qt for WebAssembly's own size (the desktop's boxes take the system's font).
inline const QString WebBoxFace = QStringLiteral("Noto Sans CJK TC");
inline QFont webBoxFont(QFont font)
{
    font.setFamilies({WebBoxFace});
    font.setPointSizeF(12);
    return font;
}

// Once the application object exists, before any window or font is made.
void startServices();

// The folder of Qt's own translations (the words of its boxes' buttons).
QString qtTranslationsFolder();

// Shows a box modal to the whole program, deletes it once it has been closed, then calls
// closed with its result. On the desktop the box waits in place (its own event loop), and
// closed runs before this returns. A web page has no such loop without asyncify, which
// makes the whole program larger and slower to start: there the box opens, this returns,
// and closed runs when the box closes.
void openModal(QDialog *box, const std::function<void(int result)> &closed);

// The program has asked to end and its window has stopped taking input.
void programEnding();

} // namespace platform
