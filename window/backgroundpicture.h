// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

namespace window {

// The window's background, built into the program as the pixels it is drawn with (see
// rawpicture.h). Stored uncompressed (on the desktop), the picture is the program file's
// own bytes: the first paint waits for no decoding and it costs no memory of its own.
// Stored compressed (in a web page, for a smaller download), it is unpacked once, and the
// picture uses the unpacked bytes in place, which this keeps for as long as it lives.
class BackgroundPicture
{
public:
    BackgroundPicture();
    Q_DISABLE_COPY_MOVE(BackgroundPicture)

    // Null where the program holds no readable background.
    const QImage &picture() const { return m_picture; }

private:
    QByteArray m_unpacked;
    QImage m_picture;
};

} // namespace window
