// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt program does for a key in the drill's window: on a letter, read and
// decode that letter's BMP from pic/ and show it where the radical shows; on X, show the
// wrong-answer picture (read once at start) where the answer pictures show. The
// yardstick that the key-to-screen figures are measured against.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow()
    {
        setFixedSize(1002, 727);
        m_radical->setGeometry(272, 64, 345, 441);
        m_answer->setGeometry(784, 192, 193, 169);
        m_answer->setPixmap(QPixmap::fromImage(QImage(folder() + QStringLiteral("incorrect.bmp"))));
        m_answer->hide();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString letter = event->text().toLower();
        if (letter == QLatin1String("x")) {
            m_answer->show();
        } else if (letter.size() == 1 && letter[0] >= QLatin1Char('a') && letter[0] <= QLatin1Char('y')) {
            m_answer->hide();
            m_radical->setPixmap(QPixmap::fromImage(QImage(folder() + letter + QStringLiteral(".bmp"))));
        }
    }

private:
    static QString folder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/pic/"); }

    QLabel *m_radical = new QLabel(this);
    QLabel *m_answer = new QLabel(this);
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
