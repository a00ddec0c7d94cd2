// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace drill {

// One shape to type: the picture file's name (without ".bmp") and the virtual-key code of
// the letter key that types it.
struct RadicalEntry
{
    const char *pictureName;
    qint16 keyCode;
};

// The 24 letter radicals A to W and Y, and the 20 auxiliary shapes of A to G; no X, no Z.
extern const std::array<RadicalEntry, 44> RadicalTable;

// Entry number 1 to 44 for a random draw r, 0 <= r < 1: Floor(r * 44) + 1.
qint16 entryNumber(float r);

// Entry number n, 1 to 44.
const RadicalEntry &radicalEntry(qint16 n);

// "a1.bmp" and so on: the file of an entry inside the picture folder.
QString pictureFileName(const RadicalEntry &entry);

} // namespace drill
