#include "platform/qtruntime.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

namespace platform {

namespace {

// Far above any picture we ship (690 x 882), far below what could exhaust memory.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 32LL * 1024 * 1024;
constexpr qint64 MaxFileBytes = 4 * MaxPicturePixels; // 32-bit pixels at the most

} // namespace

QtRuntime::QtRuntime(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
    , m_random(QRandomGenerator::system()->generate64())
{
}

void QtRuntime::ShowMessage(const QString &text, MessageStyle style, const QString &title)
{
    const QString caption = title.isEmpty() ? m_applicationTitle : title;
    QMessageBox box(style == MessageStyle::Information ? QMessageBox::Information : QMessageBox::NoIcon, caption,
                    QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), QMessageBox::Ok, m_owner);
    box.exec();
}

QString QtRuntime::PromptForText(const QString &prompt, const QString &title)
{
    QInputDialog dialog(m_owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

float QtRuntime::SecondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtRuntime::SeedRandom(float seed) { m_random.seed(seed); }

float QtRuntime::NextRandom() { return m_random.next(); }

QImage QtRuntime::LoadPictureFile(const QString &path, QString *error) { return readBmpPicture(path, error); }

QString QtRuntime::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

void QtRuntime::EndProgram()
{
    // exit() leaves the event loop only once the events already due are through; stop the
    // window's timers and input now, so that nothing of the drill runs after this call.
    if (m_owner) {
        for (QTimer *timer : m_owner->findChildren<QTimer *>())
            timer->stop();
        m_owner->setEnabled(false);
    }
    QCoreApplication::exit(0);
}

namespace {

quint32 read32(const QByteArray &data, qsizetype at)
{
    return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
        | quint32(quint8(data[at + 3])) << 24;
}

quint16 read16(const QByteArray &data, qsizetype at) { return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8); }

// The decoder fills what a cut-off file lacks with blank rows and calls it a success; the
// headers say how long the file must be, so a short one is refused here.
QString checkBmpLength(const QByteArray &data)
{
    if (data.size() < 26 || !data.startsWith("BM"))
        return QStringLiteral("not a BMP file");
    const quint32 fileSize = read32(data, 2);
    const quint32 pixelsAt = read32(data, 10);
    const quint32 infoSize = read32(data, 14);
    const auto actual = quint64(data.size());
    if ((fileSize != 0 && fileSize > actual) || pixelsAt > actual)
        return QStringLiteral("the file is cut short");
    if (infoSize < 40 || data.size() < 54)
        return {}; // an old OS/2 header: the decoder's own checks suffice
    const auto width = qint64(qint32(read32(data, 18)));
    const auto height = qint64(qint32(read32(data, 22)));
    const quint16 bitsPerPixel = read16(data, 28);
    const quint32 compression = read32(data, 30);
    const quint32 imageSize = read32(data, 34);
    quint64 needed = 0;
    if (compression == 1 || compression == 2) // run-length coded: the header gives the length
        needed = imageSize;
    else if (compression == 0 || compression == 3)
        needed = quint64((qAbs(width) * bitsPerPixel + 31) / 32 * 4) * quint64(qAbs(height));
    if (quint64(pixelsAt) + needed > actual)
        return QStringLiteral("the file is cut short");
    return {};
}

} // namespace

QImage readBmpPicture(const QString &path, QString *error)
{
    QString reason;
    QImage image;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else if (file.size() > MaxFileBytes) {
        reason = QStringLiteral("file too large");
    } else {
        QByteArray data = file.readAll();
        reason = checkBmpLength(data);
        if (reason.isEmpty()) {
            QBuffer buffer(&data);
            QImageReader reader(&buffer, "bmp");
            reader.setDecideFormatFromContent(false);
            const QSize size = reader.size();
            const bool sizeInRange = size.isValid() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide
                && qint64(size.width()) * size.height() <= MaxPicturePixels;
            if (reader.canRead() && !sizeInRange)
                reason = QStringLiteral("picture size out of range");
            else if (!reader.canRead() || !reader.read(&image))
                reason = reader.errorString();
        }
    }
    if (error)
        *error = reason;
    return reason.isEmpty() ? image : QImage();
}

} // namespace platform
