// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least Qt for WebAssembly program that shows a picture on a key: the yardstick of the
// drill's key-to-screen time in the browser.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace {

class OnePicture : public QLabel
{
public:
    OnePicture()
    {
        setFixedSize(1002, 727);
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        static const QPixmap picture = QPixmap::fromImage(QImage(QStringLiteral(":/correct.bmp")));
        if (pixmap().isNull())
            setPixmap(picture);
        else
            clear();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    OnePicture window;
    window.show();
    window.activateWindow(); // as the drill's window is, once shown
    window.setFocus();
    return QApplication::exec();
}
