// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

// Writes an 8-bit palette BMP with run-length compression (BI_RLE8): our pictures are
// large flat grounds with antialiased ink, which this keeps to a few kilobytes each.
// indices: one palette index per pixel, row by row from the top.
bool writeRle8Bmp(const QString &path, int width, int height, const std::vector<quint8> &indices,
                  const std::vector<QColor> &palette);
