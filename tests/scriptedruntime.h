// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qtruntime.h"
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

    void ShowMessage(const QString &text, platform::MessageStyle style, const QString &title) override
    {
        messages.append({text, style, title});
        if (whileMessageOpen)
            whileMessageOpen(messages.last());
    }
    QString PromptForText(const QString &prompt, const QString &title) override
    {
        prompts.append(title + QLatin1Char('|') + prompt);
        return answers.isEmpty() ? QString() : answers.dequeue();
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
};

// The r that draws entry n (1 to 44).
inline float drawFor(int n) { return (static_cast<float>(n) - 0.5f) / 44.0f; }
