// SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Lists every text the program draws, with the faces it asks for, for cutting the web
// page's faces down to what the program shows:
//   showntexts OUT
// writes one JSON object a line to OUT, {"text": "...", "families": ["...", ...]}, each text once
// for each list of families. It takes the program through every screen it can show (see
// programtour.h), with Qt's boxes in Traditional Chinese and in the face a web page gives
// them, and writes down what each window paints, its title (drawn in the application's
// font) and, in the prompt's field, every character an answer is read by.
#include "platform/conversions.h"
#include "platform/services.h"
#include "tools/tour/programtour.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainterPath>
#include <QSet>
#include <QTranslator>
#include <QWidget>

#include <cstdio>

namespace {

struct ShownText
{
    QString text;
    QStringList families;
    bool operator==(const ShownText &other) const = default;
};

size_t qHash(const ShownText &shown, size_t seed = 0) { return qHashMulti(seed, shown.text, shown.families); }

// A paint engine that draws nothing and writes down each run of text with its font.
class TextRecordingEngine final : public QPaintEngine
{
public:
    explicit TextRecordingEngine(QList<ShownText> &texts)
        : QPaintEngine(AllFeatures)
        , m_texts(texts)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        const QFont font = item.font();
        m_texts.append({item.text(), font.families().isEmpty() ? QStringList{font.family()} : font.families()});
    }
    Type type() const override { return User; }

private:
    QList<ShownText> &m_texts;
};

// A widget's painting, rendered into the engine above.
class TextRecorder final : public QPaintDevice
{
public:
    TextRecorder(QSize size, QList<ShownText> &texts)
        : m_size(size)
        , m_engine(texts)
    {
    }
    ~TextRecorder() override = default;
    Q_DISABLE_COPY_MOVE(TextRecorder)

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

// Every character the prompt's answer is read by, as the field shows it when typed: the
// blanks, signs, digits and points that TextToNumber reads, in any form an input method types.
QString numberCharacters()
{
    QString read;
    for (char32_t u = 0x21; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (c.isSurrogate())
            continue;
        const QString one(c);
        if (platform::TextToNumber(one + QStringLiteral("5")) != 0
            || platform::TextToNumber(QStringLiteral("5") + one + QStringLiteral("1")) != 5)
            read += c;
    }
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: showntexts OUT\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program and the offscreen platform say on the way (no pictures here, no
    // window system) is not this tool's to report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "showntexts: %s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    // As the program sets itself up in a web page: Qt's words in Chinese, its boxes in the
    // page's box face.
    QTranslator qtTranslations;
    if (!qtTranslations.load(QStringLiteral("qtbase_zh_TW"), platform::qtTranslationsFolder())) {
        std::fprintf(stderr, "showntexts: no Traditional Chinese words for Qt's boxes\n");
        return 1;
    }
    QApplication::installTranslator(&qtTranslations);
    QApplication::setFont(platform::webBoxFont(QApplication::font()));

    QList<ShownText> texts;
    tour::tourProgram([&texts](QWidget &window, const QString &) {
        if (auto *prompt = qobject_cast<QInputDialog *>(&window))
            if (auto *field = prompt->findChild<QLineEdit *>())
                field->setText(numberCharacters());
        TextRecorder recorder(window.size(), texts);
        window.render(&recorder);
        if (auto *prompt = qobject_cast<QInputDialog *>(&window))
            if (auto *field = prompt->findChild<QLineEdit *>())
                field->clear();
        // The title bar of a window in a web page is Qt's own drawing, in the application's font.
        texts.append({window.windowTitle(), QApplication::font().families()});
    });

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "showntexts: cannot write %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    QSet<ShownText> written;
    for (const ShownText &shown : std::as_const(texts)) {
        if (shown.text.trimmed().isEmpty() || written.contains(shown))
            continue;
        written.insert(shown);
        const QJsonObject line{{QStringLiteral("text"), shown.text},
                               {QStringLiteral("families"), QJsonArray::fromStringList(shown.families)}};
        out.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
    return out.flush() && !written.isEmpty() ? 0 : 1;
}
