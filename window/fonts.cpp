// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fonts.h"

#include <QFontDatabase>

namespace window {

namespace {

const QString PMingLiU[] = {QStringLiteral("新細明體"), QStringLiteral("PMingLiU")};
const QString MingLiU[] = {QStringLiteral("細明體"), QStringLiteral("MingLiU")};
const QString DFKaiSB[] = {QStringLiteral("標楷體"), QStringLiteral("DFKai-SB")};
const QString JhengHei[] = {QStringLiteral("微軟正黑體"), QStringLiteral("Microsoft JhengHei")};
const QString TWKai = QStringLiteral("TW-Kai"); // 全字庫正楷體 in a Chinese locale: see installedFamily()
const QString UMing = QStringLiteral("AR PL UMing TW");
const QString UKai = QStringLiteral("AR PL UKai TW");
const QString NotoSerif = QStringLiteral("Noto Serif CJK TC");

template<std::size_t N> QStringList names(const QString (&face)[N]) { return {std::begin(face), std::end(face)}; }

} // namespace

// MingLiU is PMingLiU with fixed-width Latin letters: where the one is missing, so is the
// other as a rule, but an English Windows may have either alone.
QStringList mingFamilies() { return names(PMingLiU) << UMing << NotoSerif << names(MingLiU) << names(JhengHei); }

QStringList kaiFamilies() { return names(DFKaiSB) << TWKai << UKai << names(JhengHei); }

// A serif face of regular weight; on Windows, its Ming text faces stand in.
QStringList displayFamilies()
{
    return QStringList{NotoSerif, UMing} << names(PMingLiU) << names(MingLiU) << names(JhengHei);
}

QStringList chooseFamilies(const QStringList &candidates, const FamilyTest &isInstalled)
{
    QStringList found;
    for (const QString &family : candidates)
        if (isInstalled(family))
            found << family;
    return found.isEmpty() ? candidates : found;
}

bool installedFamily(const QString &family) { return QFontDatabase::hasFamily(family); }

namespace {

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
    static const QStringList families = chooseFamilies(mingFamilies(), installedFamily);
    return makeFont(families, pointSize, bold);
}

QFont kaiFont(qreal pointSize, bool bold)
{
    static const QStringList families = chooseFamilies(kaiFamilies(), installedFamily);
    return makeFont(families, pointSize, bold);
}

QFont displayFont(qreal pointSize)
{
    static const QStringList families = chooseFamilies(displayFamilies(), installedFamily);
    return makeFont(families, pointSize, false);
}

} // namespace window
