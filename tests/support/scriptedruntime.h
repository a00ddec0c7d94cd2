// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/bmpreader.h"
#include "platform/runtime.h"

#include <QQueue>
#include <QStringList>

#include <functional>

// A runtime for tests: prompt answers and random draws are queued in, every message and
// prompt is written down, and pictures come from a folder the test chooses.
class ScriptedRuntime : public platform::Runtime
{
public:
    struct Message
    {
        QString text;
        platform::MessageStyle style;
        QString title;
    };

    QQueue<QString> answers; // one per prompt; an empty queue answers as Cancel does
    QQueue<float> draws; // one per NextRandom; an empty queue draws 0
    QList<Message> messages;
    QStringList prompts; // "title|prompt" for each prompt shown
    QList<float> seeds;
    QStringList loadedPaths;
    QString folder = QStringLiteral(BUILD_DIR); // where the built program's pic/ lies
    QImage picture; // when set, every radical picture is this one and no file is read
    int endCalls = 0;
    float clock = 12345.5f;
    // Runs while a message box would be open (the box is modal, events go on meanwhile).
    std::function<void(const Message &)> whileMessageOpen;
    // Boxes and prompts close before their call returns, as on the desktop; with closeLater
    // they stay open after it, as in a web page, until closeBox().
    bool closeLater = false;

    void ShowMessage(const QString &text, platform::MessageStyle style, const QString &title, Closed closed) override
    {
        messages.append({text, style, title});
        if (whileMessageOpen)
            whileMessageOpen(messages.last());
        close(std::move(closed));
    }
    void PromptForText(const QString &prompt, const QString &title, Answered answered) override
    {
        prompts.append(title + QLatin1Char('|') + prompt);
        const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
        close([answered = std::move(answered), answer] { answered(answer); });
    }
    // Closes the box that opened last; false if none is open.
    bool closeBox()
    {
        if (openBoxes.isEmpty())
            return false;
        openBoxes.takeLast()();
        return true;
    }
    float SecondsSinceMidnight() override { return clock; }
    void SeedRandom(float seed) override { seeds.append(seed); }
    float NextRandom() override { return draws.isEmpty() ? 0.0f : draws.dequeue(); }
    QImage LoadPictureFile(const QString &path, QString *error) override
    {
        loadedPaths.append(path);
        if (!picture.isNull() && !path.endsWith(QLatin1String("correct.bmp")))
            return picture;
        return platform::readBmpPicture(path, error);
    }
    QString ProgramFolder() override { return folder; }
    void EndProgram() override { ++endCalls; }

private:
    QList<Closed> openBoxes; // what follows each box still open, the oldest first

    void close(Closed closed)
    {
        if (closeLater)
            openBoxes.append(std::move(closed));
        else
            closed();
    }
};

// The r that draws entry n (1 to 44).
inline float drawFor(int n) { return (static_cast<float>(n) - 0.5f) / 44.0f; }
