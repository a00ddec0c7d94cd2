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

} // namespace platform
