// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/randomgenerator.h"
#include "platform/runtime.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// The runtime services on Qt: QMessageBox, QInputDialog, QImageReader, the system clock.
class QtRuntime final : public Runtime
{
public:
    // applicationTitle: what a box without a title of its own bears.
    explicit QtRuntime(QString applicationTitle);

    // The window the boxes belong to (they open over it and block it).
    void setOwner(QWidget *owner) { m_owner = owner; }

    void ShowMessage(const QString &text, MessageStyle style, const QString &title, Closed closed) override;
    void PromptForText(const QString &prompt, const QString &title, Answered answered) override;
    float SecondsSinceMidnight() override;
    void SeedRandom(float seed) override;
    float NextRandom() override;
    QImage LoadPictureFile(const QString &path, QString *error = nullptr) override;
    QString ProgramFolder() override;
    void EndProgram() override;

private:
    QString m_applicationTitle;
    QPointer<QWidget> m_owner;
    RandomGenerator m_random;
};

// The longest picture file read: far above any picture we ship (about 12 KiB), room for
// the largest picture decoded (32 Mi pixels of 32 bits) with its headers and palette, far
// below what could exhaust memory.
constexpr qint64 MaxPictureFileBytes = 129LL * 1024 * 1024;

// Reads a BMP picture from a regular file, refusing anything the decoder would read wrong
// or too big: headers that claim a size, depth or compression no picture of ours has,
// files shorter than their headers promise, run-length data without its end mark, files
// over MaxPictureFileBytes, FIFOs, devices and folders. The reason for a refusal goes to
// *error, starting with one of: "no such file", "not a regular file", "file too large",
// "not a BMP file", "the file is cut short", "picture size out of range", "unsupported
// bit depth", "unsupported compression", "unknown BMP header" (or the system's or the
// decoder's own words).
QImage readBmpPicture(const QString &path, QString *error);

} // namespace platform
