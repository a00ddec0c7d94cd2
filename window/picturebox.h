#pragma once

#include <QImage>
#include <QWidget>

namespace window {

// A picture control: stretches its picture to fill its rectangle exactly, draws nothing
// without one, and has no border. In place of a picture that could not be read it shows
// a plain placeholder naming the missing file, so the learner knows what is wrong.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    void showPlaceholder(const QString &fileName);

    const QImage &picture() const { return m_picture; }
    // The file named by the placeholder; empty while a picture (or nothing) is shown.
    QString placeholderFile() const { return m_placeholderFile; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QString m_placeholderFile;
};

} // namespace window
