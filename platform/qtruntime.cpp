// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qtruntime.h"

#include "platform/bmpreader.h"
#include "platform/lastframe.h"
#include "platform/services.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTime>

#include <memory>

namespace platform {

QtRuntime::QtRuntime(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
    , m_random(QRandomGenerator::system()->generate64())
{
}

void QtRuntime::ShowMessage(const QString &text, MessageStyle style, const QString &title, Closed closed)
{
    const QString caption = title.isEmpty() ? m_applicationTitle : title;
    auto *box = new LastFrameBox<QMessageBox>(
        style == MessageStyle::Information ? QMessageBox::Information : QMessageBox::NoIcon, caption,
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), QMessageBox::Ok, m_owner);
    openModal(box, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
}

void QtRuntime::PromptForText(const QString &prompt, const QString &title, Answered answered)
{
    auto *dialog = new LastFrameBox<QInputDialog>(m_owner);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(QString());
    // A number of seconds: a device's own keyboard comes up with its digits.
    dialog->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Read as it closes: the prompt is gone by the time the answer is handed on.
    auto answer = std::make_shared<QString>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        if (result == QDialog::Accepted)
            *answer = dialog->textValue();
    });
    openModal(dialog, [answered = std::move(answered), answer](int) {
        if (answered)
            answered(*answer);
    });
}

float QtRuntime::SecondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtRuntime::SeedRandom(float seed) { m_random.seed(seed); }

float QtRuntime::NextRandom() { return m_random.next(); }

QImage QtRuntime::LoadPictureFile(const QString &path, QString *error) { return readBmpPicture(path, error); }

QString QtRuntime::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

void QtRuntime::EndProgram()
{
    // Leaves the event loop once the events already due are through; the window has
    // stopped its timers and input before calling this, so none of them is the drill's.
    if (m_owner)
        waitForLastFrame(*m_owner->window());
    programEnding();
    QCoreApplication::exit(0);
}

} // namespace platform
