#include "platform/qtruntime.h"

#include <QApplication>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTime>

namespace platform {

namespace {

// Far above any picture we ship (690 x 882), far below what could exhaust memory.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 32LL * 1024 * 1024;

} // namespace

QtRuntime::QtRuntime(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
    , m_random(QRandomGenerator::system()->generate64())
{
}

void QtRuntime::ShowMessage(const QString &text, MessageStyle style, const QString &title)
{
    const QString caption = title.isEmpty() ? m_applicationTitle : title;
    QMessageBox box(style == MessageStyle::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    caption, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::Ok, m_owner);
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

void QtRuntime::SeedRandom(float seed)
{
    m_random.seed(seed);
}

float QtRuntime::NextRandom()
{
    return m_random.next();
}

QImage QtRuntime::LoadPictureFile(const QString &path, QString *error)
{
    return readBmpPicture(path, error);
}

QString QtRuntime::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

void QtRuntime::EndProgram()
{
    QCoreApplication::exit(0);
}

QImage readBmpPicture(const QString &path, QString *error)
{
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    QString reason;
    QImage image;
    if (!reader.canRead()) {
        reason = reader.errorString();
    } else if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide
               || qint64(size.width()) * size.height() > MaxPicturePixels) {
        reason = QStringLiteral("picture size out of range");
    } else if (!reader.read(&image)) {
        reason = reader.errorString();
    }
    if (error)
        *error = reason;
    return reason.isEmpty() ? image : QImage();
}

} // namespace platform
