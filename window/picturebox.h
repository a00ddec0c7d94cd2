// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/scaledpicture.h"

#include <QImage>
#include <QWidget>

namespace window {

// A picture control: stretches its picture to fill its rectangle exactly, draws nothing
// without one, and has no border. In place of a picture that could not be read it shows
// a plain placeholder saying that the picture is missing. It never names the file: the
// file's name would tell the learner which key to press.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    void showPlaceholder();
    // The placeholder's text at the window's layout factor (1: as designed).
    void setPlaceholderScale(qreal factor);

    const QImage &picture() const { return m_picture; }
    bool showsPlaceholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    ScaledPicture m_scaled; // where the screen's pixels are not the picture's or half of them
    bool m_placeholder = false;
    QFont m_placeholderFont;
};

} // namespace window
