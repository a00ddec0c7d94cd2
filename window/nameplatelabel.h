// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace window {

// The credit line's lines: broken before the trailing digits ("Ambreloc2009" -> "Ambreloc",
// "2009"); a text of digits alone, or without any at its end, stays one line.
QStringList nameplateLines(const QString &text);

// The credit line: the name above the year ("Ambreloc" over "2009"), right-aligned. The
// name is one word, so plain wrapping cannot split it; the font shrinks until the wider
// line fits the label, keeping the design's size wherever it already fits.
class NameplateLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace window
