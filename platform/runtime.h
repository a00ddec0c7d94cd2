// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace platform {

enum class MessageStyle {
    Plain, // an OK button, no icon
    Information, // an OK button and the information icon
};

// The runtime services the window calls besides its own controls. QtRuntime is the real
// one; tests hand the window a scripted one.
class Runtime
{
public:
    virtual ~Runtime() = default;

    // Modal; CR LF breaks a line. Without a title the box bears the application's title.
    // closed runs once the box has been closed: before the call returns where the box waits
    // in place (the desktop), after it where it cannot (a web page).
    virtual void ShowMessage(const QString &text, MessageStyle style, const QString &title,
                             std::function<void()> closed) = 0;
    // Modal, with an empty entry field; answered gets the typed text, or "" on cancel, as
    // closed above.
    virtual void PromptForText(const QString &prompt, const QString &title,
                               std::function<void(const QString &)> answered) = 0;
    // Seconds since local midnight, with fraction.
    virtual float SecondsSinceMidnight() = 0;
    virtual void SeedRandom(float seed) = 0;
    // At least 0 and below 1.
    virtual float NextRandom() = 0;
    // The BMP picture at its stored size, or a null image with the reason in *error.
    virtual QImage LoadPictureFile(const QString &path, QString *error = nullptr) = 0;
    // The folder holding the program file, without a trailing separator.
    virtual QString ProgramFolder() = 0;
    // Ends the program. Events already due may still arrive: the caller stops its own
    // timers and input first, so that none of its handlers runs after this.
    virtual void EndProgram() = 0;
};

} // namespace platform
