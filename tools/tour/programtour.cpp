// SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/tour/programtour.h"

#include "drill/judging.h"
#include "drill/practicetime.h"
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace tour {

namespace {

// Shows each box the program opens to `seen`, then answers it: the prompt with one second,
// every other box with its OK. The boxes wait in place (their own event loop), and this
// looks for a new one at every turn of that loop.
class BoxAnswerer final : public QObject
{
public:
    explicit BoxAnswerer(const Seen &seen)
        : m_seen(seen)
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::look);
        m_timer.start();
    }

    // The next box to come, by what it is.
    void expect(const QString &what) { m_expected = what; }
    bool allAnswered() const { return m_expected.isEmpty(); }

private:
    void look()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (m_expected.isEmpty() || !box || !box->isVisible())
            return;
        const QString what = std::exchange(m_expected, QString());
        m_seen(*box, what);
        if (auto *prompt = qobject_cast<QInputDialog *>(box)) {
            if (auto *field = prompt->findChild<QLineEdit *>()) {
                const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
                menu->popup(field->mapToGlobal(field->rect().center()));
                m_seen(*menu, QStringLiteral("prompt menu"));
                menu->close();
            }
            prompt->setTextValue(QStringLiteral("1"));
            prompt->accept();
        } else if (auto *message = qobject_cast<QMessageBox *>(box)) {
            message->accept();
        }
    }

    const Seen &m_seen;
    QString m_expected;
    QTimer m_timer;
};

} // namespace

void tourProgram(const Seen &seen)
{
    platform::QtRuntime runtime(window::ApplicationTitle);
    window::Form1 form(runtime);
    runtime.setOwner(&form);
    form.show();
    seen(form, QStringLiteral("window"));

    auto *list = form.findChild<QComboBox *>(QStringLiteral("Combo1"));
    list->showPopup();
    seen(*list->view()->window(), QStringLiteral("list"));
    list->hidePopup();
    list->setCurrentIndex(drill::CustomTimeIndex);

    BoxAnswerer boxes(seen);
    // What opens the box, then whether it opened (and was answered) before it returned.
    const auto through = [&boxes](const QString &box, const std::function<void()> &opening) {
        boxes.expect(box);
        opening();
        if (!boxes.allAnswered())
            qFatal("tour: the program opened no %s box", qPrintable(box));
    };
    through(QStringLiteral("prompt"), [&form] { form.Command1_Click(); }); // a run of ten tenths
    for (int tick = 1; tick < form.state().TimeTotal; ++tick)
        form.Timer1_Timer();
    seen(form, QStringLiteral("run"));
    through(QStringLiteral("summary"), [&form] { form.Timer1_Timer(); });
    seen(form, QStringLiteral("results"));
    through(QStringLiteral("information"), [&form] { form.Text1_KeyDown(drill::KeyF12, Qt::NoModifier); });
}

} // namespace tour
