// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program in a web page (Qt for WebAssembly). The page is index.html beside the
// program; what it offers the program is Module.drillKeyPlace (the place of the key being
// handled) and Module.drillEnded() (the program has ended).

#include "platform/fingerreach.h"
#include "platform/openingmarks.h"
#include "platform/services.h"
#include "platform/uskeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>

namespace platform {

namespace {

// Qt for WebAssembly names a key by what it types (α on a Greek layout), with no native
// code. The page remembers the place of the key being handled (KeyboardEvent.code, by a
// listener that runs before Qt's, and forgets it once the key has been through); this
// hands each key to the window again with that place as its XKB keycode, as X11 and
// Wayland give it. Keys reach a top-level window before it passes them to its focus
// widget: that is where they are replaced. Where Qt hands one key of the page to the
// program twice (on Android, once from the page and once from the canvas), the place is
// used by the first and the second is dropped.
class KeyPlaces final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !receiver->isWindowType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->nativeScanCode() != 0)
            return false; // one of ours
        const emscripten::val place = emscripten::val::module_property("drillKeyPlace");
        if (place.isNull())
            return true; // this key of the page has been handed on already
        if (!place.isString() || place.as<std::string>().empty())
            return false;
        EM_ASM({ Module.drillKeyPlace = null; }); // taken
        const quint32 keycode = xkbKeycodeOfPlace(QString::fromStdString(place.as<std::string>()));
        if (keycode == 0)
            return false;
        QKeyEvent placed(key->type(), key->key(), key->modifiers(), keycode, 0, 0, key->text(), key->isAutoRepeat(),
                         static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(receiver, &placed);
        // Whether the program took the key tells the page whether the browser may have it.
        key->setAccepted(placed.isAccepted());
        return true;
    }
};

// Qt 6.4 gives no window the keys back when a box or a list that lay over the window has
// closed; a desktop's window system gives them to the window below. Once the last such
// one has gone, the window that is left gets them, and its own focus widget with them.
class KeysBack final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow())
            QTimer::singleShot(0, this, &KeysBack::giveBack);
        return false;
    }

private:
    static void giveBack()
    {
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || QApplication::activeWindow())
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->isEnabled())
                continue;
            window->activateWindow();
            if (QWidget *focus = window->focusWidget())
                focus->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
};

void registerFonts()
{
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString &name : fonts.entryList(QDir::Files))
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0)
            qWarning("cangjie-drill: cannot load the font %s", qUtf8Printable(name));
    if (QFontDatabase::hasFamily(WebBoxFace))
        QApplication::setFont(webBoxFont(QApplication::font()));
}

} // namespace

void startServices()
{
    registerFonts();
    qApp->installEventFilter(new KeyPlaces(qApp));
    qApp->installEventFilter(new KeysBack(qApp));
    qApp->installEventFilter(new FingerReach(qApp));
    markOpening();
    EM_ASM({
        if (Module.drillStarted)
            Module.drillStarted();
    });
}

QString qtTranslationsFolder() { return QStringLiteral(":/translations"); }

// Modal to the whole program, as QDialog::exec makes a box, without its event loop.
void openModal(QDialog *box, const std::function<void(int result)> &closed)
{
    box->setAttribute(Qt::WA_ShowModal, true);
    QObject::connect(box, &QDialog::finished, box, [box, closed](int result) {
        box->deleteLater();
        if (closed)
            closed(result);
    });
    box->show();
}

// A page cannot close its tab: the window goes, and the page says that the program has ended.
void programEnding()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    EM_ASM({
        if (Module.drillEnded)
            Module.drillEnded();
    });
}

} // namespace platform
