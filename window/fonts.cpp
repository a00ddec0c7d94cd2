#include "window/fonts.h"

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

QFont mingFont(qreal pointSize, bool bold) { return makeFont(mingFamilies(), pointSize, bold); }

QFont kaiFont(qreal pointSize, bool bold) { return makeFont(kaiFamilies(), pointSize, bold); }

QFont displayFont(qreal pointSize) { return makeFont(displayFamilies(), pointSize, false); }

} // namespace window
