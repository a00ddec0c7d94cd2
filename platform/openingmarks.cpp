// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/openingmarks.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace platform {

namespace {

// How far the opening has come, as the page marks its own steps (for the benchmark): the
// window shown, and its first painting done. Gone once the window has been painted.
class OpeningMarks final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!receiver->isWidgetType() || !static_cast<QWidget *>(receiver)->isWindow())
            return false;
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            mark("window-shown");
        } else if (event->type() == QEvent::Paint && shown) {
            // After the painting, once the event loop has its turn again.
            QTimer::singleShot(0, this, [this] {
                mark("window-painted");
                deleteLater();
            });
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    static void mark(const char *name)
    {
        // The page names and keeps the marks (Module.drillMark).
        const emscripten::val page = emscripten::val::module_property("drillMark");
        if (!page.isUndefined())
            page(std::string(name));
    }

    bool shown = false;
};

} // namespace

void markOpening() { qApp->installEventFilter(new OpeningMarks(qApp)); }

} // namespace platform
