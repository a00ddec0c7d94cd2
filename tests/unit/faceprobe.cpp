// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For tst_locales: the window as it is drawn in whatever locale this runs in.
//   faceprobe FOLDER
// prints "key<TAB>value" lines: the locale as Qt and the C library took it, whether Qt's
// list of families names TW-Kai in English or in Chinese, and for each of the window's
// three faces the face really used, by its English name from its own name table (the same
// in every locale); and saves the window and its two hints as PNG pictures in FOLDER.
#include "scriptedruntime.h"
#include "window/fonts.h"
#include "window/form1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>

#include <clocale>
#include <cstdio>

namespace {

// The family name (name ID 1) in US English from a font's name table, or "" where it has
// none.
QString englishFamily(const QFont &font)
{
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    if (table.size() < 6)
        return {};
    const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(table.constData() + at); };
    const int count = u16(2);
    const qsizetype strings = u16(4);
    for (int i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const bool windowsEnglish = u16(record) == 3 && u16(record + 2) == 1 && u16(record + 4) == 0x0409;
        if (!windowsEnglish || u16(record + 6) != 1)
            continue;
        const qsizetype length = u16(record + 8), offset = strings + u16(record + 10);
        if (offset + length > table.size())
            return {};
        QString name;
        for (qsizetype at = offset; at + 1 < offset + length; at += 2)
            name += QChar(u16(at));
        return name;
    }
    return {};
}

void print(const char *key, const QString &value) { std::printf("%s\t%s\n", key, value.toUtf8().constData()); }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    print("qt-locale", QLocale::system().name());
    print("c-locale", QString::fromLocal8Bit(std::setlocale(LC_CTYPE, nullptr)));
    const QStringList families = QFontDatabase::families();
    print("tw-kai-listed-as",
          families.contains(QStringLiteral("TW-Kai"))             ? QStringLiteral("TW-Kai")
              : families.contains(QStringLiteral("全字庫正楷體")) ? QStringLiteral("全字庫正楷體")
                                                                  : QStringLiteral("none"));
    print("ming", englishFamily(window::mingFont(18, true)));
    print("kai", englishFamily(window::kaiFont(14.25, true)));
    print("display", englishFamily(window::displayFont(36)));

    ScriptedRuntime runtime;
    window::Form1 form(runtime);
    bool saved = form.grab().save(folder + QStringLiteral("/window.png"));
    for (const char *name : {"Label9(0)", "Label9(1)"}) {
        auto *label = form.findChild<QWidget *>(QLatin1String(name));
        saved = saved && label && label->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + ".png");
    }
    std::fflush(stdout);
    return saved ? 0 : 1;
}
