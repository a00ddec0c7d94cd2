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

    // What follows a box, run once it has been closed: before the call returns where the box
    // waits in place (the desktop), after it where it cannot (a web page).
    using Closed = std::function<void()>;
    using Answered = std::function<void(const QString &answer)>;

    // Modal; CR LF breaks a line. Without a title the box bears the application's title.
    virtual void ShowMessage(const QString &text, MessageStyle style, const QString &title, Closed closed) = 0;
    // Modal, with an empty entry field; answered gets the typed text, or "" on cancel.
    virtual void PromptForText(const QString &prompt, const QString &title, Answered answered) = 0;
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
