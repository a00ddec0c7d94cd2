// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

class QPushButton;

namespace window {

class PictureBox;

// The kinds of control the window is built of, each made as the design has it: named by
// its design name, placed at its design rectangle (logical pixels).

// A label drawn straight onto the background picture: only its text shows.
template<typename Label = QLabel>
Label *overlayLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour,
                    Qt::Alignment alignment, const QRect &geometry)
{
    auto *label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    // The display face's line is far taller than its glyphs (a 48 px face has a 70 px line),
    // more than a one-line label of the name holds: centre it there so no stroke is cut.
    const bool tallLine = QFontMetrics(font).height() > geometry.height();
    label->setAlignment(alignment | (tallLine ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

// A result label inside the frame. It shows the frame's own face behind its text, so it
// blends in whatever shade the style paints the frame's panel.
QLabel *resultLabel(QWidget *frame, const char *name, const QString &text, const QFont &font, const QRect &geometry);

// accessibleName: what a screen reader says for the picture.
PictureBox *pictureBox(QWidget *parent, const char *name, const QString &accessibleName, const QRect &geometry);

// A button that takes Enter and Space when it has the focus, and neither Enter nor Esc for
// the window.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, const QFont &font,
                        const QRect &geometry);

// The time list: a drop-down list without free text. Its popup is a window of its own,
// which waits for its last frame before it goes (see platform/lastframe.h).
class TimeList final : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void hidePopup() override;
};

} // namespace window
