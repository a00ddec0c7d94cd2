// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fonts.h"

#include <QFontDatabase>

namespace window {

QStringList mingFamilies()
{
    return {QStringLiteral("新細明體"), QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW"),
            QStringLiteral("Noto Serif CJK TC")};
}

QStringList kaiFamilies()
{
    return {QStringLiteral("標楷體"), QStringLiteral("DFKai-SB"), QStringLiteral("TW-Kai"),
            QStringLiteral("AR PL UKai TW")};
}

QStringList displayFamilies() { return {QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW")}; }

namespace {

// The installed faces of a list, in its order. Matching a face that is not installed makes
// fontconfig search its whole fallback chain, for every size and script; dropping those
// names once keeps start-up quick. With none installed, the whole list stays for Qt to
// resolve as best it can.
QStringList installed(const QStringList &families)
{
    // One look at the list of installed families: asking for each name by itself would
    // resolve aliases through fontconfig, which costs as much as the matching it saves.
    static const QStringList all = QFontDatabase::families();
    QStringList found;
    for (const QString &family : families)
        if (all.contains(family, Qt::CaseInsensitive))
            found << family;
    return found.isEmpty() ? families : found;
}

QFont makeFont(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

QFont mingFont(qreal pointSize, bool bold)
{
    static const QStringList families = installed(mingFamilies());
    return makeFont(families, pointSize, bold);
}

QFont kaiFont(qreal pointSize, bool bold)
{
    static const QStringList families = installed(kaiFamilies());
    return makeFont(families, pointSize, bold);
}

QFont displayFont(qreal pointSize)
{
    static const QStringList families = installed(displayFamilies());
    return makeFont(families, pointSize, false);
}

} // namespace window
