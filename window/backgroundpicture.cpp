// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/backgroundpicture.h"

#include "window/rawpicture.h"

#include <QResource>

namespace window {

BackgroundPicture::BackgroundPicture()
{
    const QResource resource(QStringLiteral(":/background.rgb32"));
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        m_picture = rawPicture(resource.data(), static_cast<qsizetype>(resource.size()));
        return;
    }
    m_unpacked = resource.uncompressedData();
    const auto *data = reinterpret_cast<const uchar *>(m_unpacked.constData());
    m_picture = rawPicture(data, m_unpacked.size());
    if (m_picture.constBits() != data + RawPictureHeaderSize)
        m_unpacked.clear(); // the picture has a copy of its own
}

} // namespace window
