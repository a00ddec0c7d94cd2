// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For the browser's tests: the window and the boxes as the desktop program draws them, with
// the faces the web page uses.
//   windowpicture FONTS OUT.png FACTOR [NAME=TEXT ...]
// registers every font in FONTS, lays the window out at FACTOR, gives the labels NAME
// (object names: Label1, Label4, ...) their TEXT and saves the window as OUT.png.
//   windowpicture FONTS FOLDER/ FACTOR NAME=TEXT ...
// saves one picture for each label text instead, FOLDER/1.png, 2.png, ..., each with
// only that label changed.
//   windowpicture --rects FACTOR
// prints each control's rectangle in its container at FACTOR, as JSON ({"Image3": [x, y,
// w, h], ...}), for the tests' own rounding to be checked against the program's.
//   windowpicture --boxes FOLDER/
// saves each box the program opens (prompt, summary, information), as a web page shows it
// on a screen of the platform's size and scale: FOLDER/NAME.png its inside, and
// FOLDER/NAME-title.png its title bar as Qt for WebAssembly draws one, and in
// FOLDER/carets.json where the caret of a box's field stands ({"prompt": [x, y, w, h]}). They are drawn in the
// system's own, whole faces, the page's box face among them, and in Qt's Chinese words: a
// glyph the page's faces lack shows as a difference.
#include "platform/services.h"
#include "scriptedruntime.h"
#include "tools/tour/programtour.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTranslator>

#include <cstdio>

namespace {

// The title bar of an active window in a web page, as Qt 6.4's compositor draws it above
// the window's inside, as wide as it: 18 pixels tall in the highlight colour, the title
// left in the application's font after the window's icon.
QImage webTitleBar(const QWidget &box)
{
    constexpr int Height = 18;
    constexpr int Control = Height - 2; // an icon or button with its margin
    const qreal ratio = box.devicePixelRatioF();
    QImage bar((QSizeF(box.width(), Height) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    bar.setDevicePixelRatio(ratio);
    QPainter painter(&bar);
    const QPalette palette;
    painter.fillRect(QRect(0, 0, box.width(), Height), palette.color(QPalette::Active, QPalette::Highlight));
    painter.setPen(palette.color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(Control + 2, 0, box.width() - 2 * Control - 2, Height,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, box.windowTitle());
    return bar;
}

int saveBoxes(const QString &folder)
{
    QTranslator qtTranslations;
    if (!qtTranslations.load(QStringLiteral("qtbase_zh_TW"), platform::qtTranslationsFolder())) {
        std::fprintf(stderr, "windowpicture: no Traditional Chinese words for Qt's boxes\n");
        return 1;
    }
    QApplication::installTranslator(&qtTranslations);
    // Unhinted, as Qt for WebAssembly draws every glyph (a desktop hints as fontconfig says).
    QFont boxFont = platform::webBoxFont(QApplication::font());
    boxFont.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(boxFont);
    if (QFontInfo(QApplication::font()).family() != platform::WebBoxFace) {
        std::fprintf(stderr, "windowpicture: the system has no %s\n", qPrintable(platform::WebBoxFace));
        return 1;
    }
    bool saved = true;
    QJsonObject carets;
    tour::tourProgram([&](QWidget &window, const QString &what) {
        if (!window.isModal())
            return;
        // Active, as a page shows the box that opened last: its field's focus frame drawn.
        window.activateWindow();
        for (int turn = 0; turn < 100 && !window.isActiveWindow(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (auto *field = window.findChild<QLineEdit *>()) {
            const QRect inField = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-1, -1, 1, 1);
            const QRect caret(field->mapTo(&window, inField.topLeft()), inField.size());
            carets.insert(what, QJsonArray{caret.x(), caret.y(), caret.width(), caret.height()});
        }
        saved = window.grab().save(folder + what + QStringLiteral(".png"))
            && webTitleBar(window).save(folder + what + QStringLiteral("-title.png")) && saved;
    });
    // Where each box's caret blinks: the page shows it or not, as the moment falls.
    QFile caretFile(folder + QStringLiteral("carets.json"));
    saved = caretFile.open(QIODevice::WriteOnly) && caretFile.write(QJsonDocument(carets).toJson()) > 0 && saved;
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--boxes") == 0)
        return saveBoxes(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--rects") == 0) {
        ScriptedRuntime runtime;
        window::Form1 form(runtime);
        form.setLayoutFactor(QString::fromLocal8Bit(argv[2]).toDouble());
        QJsonObject rects;
        for (const QWidget *control : form.findChildren<QWidget *>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))) {
                const QRect r = control->geometry();
                rects.insert(control->objectName(), QJsonArray{r.x(), r.y(), r.width(), r.height()});
            }
        std::fputs(QJsonDocument(rects).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    }
    if (argc < 4)
        return 2;
    const QDir fonts(QString::fromLocal8Bit(argv[1]));
    for (const QString &name : fonts.entryList(QDir::Files))
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0) {
            std::fprintf(stderr, "windowpicture: cannot load %s\n", qPrintable(name));
            return 1;
        }
    ScriptedRuntime runtime;
    window::Form1 form(runtime);
    form.setLayoutFactor(QString::fromLocal8Bit(argv[3]).toDouble());
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool each = out.endsWith(QLatin1Char('/'));
    for (int i = 4; i < argc; ++i) {
        const QString setting = QString::fromUtf8(argv[i]);
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        auto *label = form.findChild<QLabel *>(setting.left(equals));
        if (equals < 0 || !label) {
            std::fprintf(stderr, "windowpicture: no label for %s\n", argv[i]);
            return 2;
        }
        const QString before = label->text();
        label->setText(setting.mid(equals + 1));
        if (each) {
            if (!form.grab().save(out + QString::number(i - 3) + QStringLiteral(".png")))
                return 1;
            label->setText(before);
        }
    }
    return each || form.grab().save(out) ? 0 : 1;
}
