// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the program's art from free fonts and plain drawing, reproducibly:
//   artgen pictures <dir>     the 44 radical pictures and correct.bmp, incorrect.bmp
//   artgen background <file>  the window's background (1011 x 938), as the pixels of its
//                             JPEG form (quality 92), stored ready to draw
//   artgen icons <dir>        the window icon at 16, 32, 48, 64, 128, 256 and 512 px, maskable, and as ICO
// The same fonts give the same files.

#include "bmpwriter.h"
#include "window/rawpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Radical pictures are drawn at twice the size the window shows them (345 x 441), so
// they stay crisp on a display scaled by 2.
constexpr int CanvasWidth = 690;
constexpr int CanvasHeight = 882;
constexpr int EmSize = 520; // glyph size on the canvas
constexpr int Margin = 70; // at least this much ground around the shape
constexpr int RenderEm = 800; // glyphs are cut apart at this size, then scaled to EmSize

const QColor Ground(250, 247, 238);
const QColor Ink(24, 24, 32);
const QString Noto = QStringLiteral("Noto Serif CJK TC");
const QString UMing = QStringLiteral("AR PL UMing TW");

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "artgen: %s\n", qPrintable(message));
    std::exit(1);
}

// A shape is white ink on a transparent ground; its alpha is the ink's coverage.
using Shape = QImage;

Shape blank(int w, int h)
{
    Shape s(w, h, QImage::Format_ARGB32_Premultiplied);
    s.fill(Qt::transparent);
    return s;
}

Shape renderGlyph(const QString &family, char32_t codePoint, int pixelSize = RenderEm)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    if (QFontInfo(font).family() != family)
        fail(QStringLiteral("font %1 is not installed").arg(family));
    if (!QFontMetrics(font).inFontUcs4(codePoint))
        fail(QStringLiteral("%1 has no glyph for U+%2").arg(family).arg(uint(codePoint), 4, 16, QLatin1Char('0')));
    const QString text = QString::fromUcs4(&codePoint, 1);
    Shape s = blank(pixelSize * 2, pixelSize * 2);
    QPainter p(&s);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(pixelSize / 2.0, pixelSize * 1.4, font, text);
    p.fillPath(path, Qt::white);
    return s;
}

QRect inkRect(const Shape &s)
{
    int left = s.width(), top = s.height(), right = -1, bottom = -1;
    for (int y = 0; y < s.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(s.constScanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        fail(QStringLiteral("a shape without ink"));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

Shape cropped(const Shape &s) { return s.copy(inkRect(s)); }

Shape scaled(const Shape &s, double sx, double sy)
{
    return s.scaled(qRound(s.width() * sx), qRound(s.height() * sy), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Connected pieces of ink (8-neighbours, any coverage), each with its box and size.
struct Piece
{
    QRect box;
    int pixels = 0;
};

std::vector<int> labelPieces(const Shape &s, std::vector<Piece> &pieces)
{
    const int w = s.width(), h = s.height();
    std::vector<int> label(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    auto alphaAt = [&](int x, int y) { return qAlpha(reinterpret_cast<const QRgb *>(s.constScanLine(y))[x]); };
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alphaAt(x, y) == 0 || label[size_t(y * w + x)] >= 0)
                continue;
            const int id = static_cast<int>(pieces.size());
            Piece piece;
            piece.box = QRect(x, y, 1, 1);
            stack.push_back({x, y});
            label[size_t(y * w + x)] = id;
            while (!stack.empty()) {
                const QPoint q = stack.back();
                stack.pop_back();
                ++piece.pixels;
                piece.box = piece.box.united(QRect(q, QSize(1, 1)));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = q.x() + dx, ny = q.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        if (alphaAt(nx, ny) == 0 || label[size_t(ny * w + nx)] >= 0)
                            continue;
                        label[size_t(ny * w + nx)] = id;
                        stack.push_back({nx, ny});
                    }
                }
            }
            pieces.push_back(piece);
        }
    }
    return label;
}

// Keeps the pieces of ink that the predicate accepts, given the piece and the whole ink box.
Shape keepPieces(const Shape &s,
                 const std::function<bool(const Piece &, const QRect &, const std::vector<Piece> &)> &keep)
{
    std::vector<Piece> pieces;
    const std::vector<int> label = labelPieces(s, pieces);
    const QRect ink = inkRect(s);
    std::vector<bool> kept(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        kept[i] = keep(pieces[i], ink, pieces);
    if (std::none_of(kept.begin(), kept.end(), [](bool k) { return k; }))
        fail(QStringLiteral("no piece of ink kept"));
    Shape out = s.copy();
    for (int y = 0; y < s.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            const int id = label[size_t(y * s.width() + x)];
            if (id >= 0 && !kept[size_t(id)])
                row[x] = 0;
        }
    }
    return cropped(out);
}

Shape glyph(char32_t codePoint, const QString &family = Noto) { return cropped(renderGlyph(family, codePoint)); }

// 丿 and a vertical-bend side by side, as inside 四 and 匹.
Shape strokesSideBySide()
{
    const Shape left = glyph(U'\x4E3F', UMing);
    const Shape right = glyph(U'\x31C4', UMing);
    const int height = std::max(left.height(), right.height());
    const Shape l = scaled(left, double(height) / left.height(), double(height) / left.height());
    const Shape r = scaled(right, double(height) / right.height(), double(height) / right.height());
    const int gap = height / 12;
    Shape out = blank(l.width() + gap + r.width(), height);
    QPainter p(&out);
    p.drawImage(0, 0, l);
    p.drawImage(l.width() + gap, 0, r);
    return out;
}

// A horizontal-turn-hook crossed by a vertical through the middle of its horizontal.
Shape hookCrossedByVertical()
{
    const Shape hook = glyph(U'\x31C6', UMing);
    const Shape bar = glyph(U'\x4E28', UMing);
    // The middle of the horizontal: the centre of the ink in the hook's top rows.
    int left = hook.width(), right = 0;
    for (int y = 0; y < hook.height() / 6; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(hook.constScanLine(y));
        for (int x = 0; x < hook.width(); ++x) {
            if (qAlpha(row[x]) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const int top = -hook.height() / 12;
    const int bottom = hook.height() * 85 / 100;
    const Shape vertical = scaled(bar, 1.0, double(bottom - top) / bar.height());
    Shape out = blank(hook.width(), bottom - top + hook.height());
    QPainter p(&out);
    p.drawImage(0, -top, hook);
    p.drawImage((left + right) / 2 - vertical.width() / 2, 0, vertical);
    p.end();
    return cropped(out);
}

// Every picture's shape, at the render size, by file name.
Shape radicalShape(const QString &name)
{
    if (name == u"a1") {
        Shape s = glyph(U'曰');
        if (s.height() > 0.7 * s.width()) // flatter than 日, so it is not read as 日
            s = scaled(s, 1.0, 0.7 * s.width() / s.height());
        return s;
    }
    if (name == u"a2") {
        const Shape s = glyph(U'日').transformed(QTransform().rotate(90));
        return scaled(s, 1.0, 0.75);
    }
    if (name == u"b4")
        return keepPieces(cropped(renderGlyph(Noto, U'炙')), [](const Piece &piece, const QRect &ink, const auto &) {
            return piece.box.bottom() <= ink.top() + ink.height() * 0.56;
        });
    if (name == u"c3")
        return strokesSideBySide();
    if (name == u"d1")
        return keepPieces(cropped(renderGlyph(Noto, U'寸')), [](const Piece &piece, const QRect &, const auto &all) {
            return std::none_of(all.begin(), all.end(),
                                [&](const Piece &other) { return other.pixels > piece.pixels; });
        });
    if (name == u"d2")
        return hookCrossedByVertical();
    if (name == u"g2")
        return keepPieces(cropped(renderGlyph(Noto, U'地')), [](const Piece &piece, const QRect &ink, const auto &) {
            return piece.box.right() <= ink.left() + ink.width() * 0.45;
        });

    // Laid out as a table.
    // clang-format off
    static const QHash<QString, char32_t> codePoints{
        {u"b1"_s, U'冂'},     {u"b2"_s, U'冖'}, {u"b3"_s, U'爫'}, {u"c1"_s, U'丷'}, {u"c2"_s, U'八'},
        {u"e1"_s, U'氵'},     {u"e2"_s, U'氺'}, {u"e3"_s, U'又'}, {u"f1"_s, U'小'}, {u"f2"_s, U'\x2E8C'},
        {u"f3"_s, U'\x2E8D'}, {u"f4"_s, U'灬'}, {u"g1"_s, U'士'}, {u"a"_s, U'日'},  {u"b"_s, U'月'},
        {u"c"_s, U'金'},      {u"d"_s, U'木'},  {u"e"_s, U'水'},  {u"f"_s, U'火'},  {u"g"_s, U'土'},
        {u"h"_s, U'竹'},      {u"i"_s, U'戈'},  {u"j"_s, U'十'},  {u"k"_s, U'大'},  {u"l"_s, U'中'},
        {u"m"_s, U'一'},      {u"n"_s, U'弓'},  {u"o"_s, U'人'},  {u"p"_s, U'心'},  {u"q"_s, U'手'},
        {u"r"_s, U'口'},      {u"s"_s, U'尸'},  {u"t"_s, U'廿'},  {u"u"_s, U'山'},  {u"v"_s, U'女'},
        {u"w"_s, U'田'},      {u"y"_s, U'卜'},
    };
    // clang-format on
    const auto it = codePoints.constFind(name);
    if (it == codePoints.constEnd())
        fail(QStringLiteral("no shape for %1").arg(name));
    return glyph(*it);
}

// Palette of 16 steps from the ground to the ink; index = coverage in sixteenths.
std::vector<QColor> ramp(const QColor &ground, const QColor &ink)
{
    std::vector<QColor> palette;
    for (int i = 0; i < 16; ++i) {
        auto mix = [i](int a, int b) { return (a * (15 - i) + b * i + 7) / 15; };
        palette.emplace_back(mix(ground.red(), ink.red()), mix(ground.green(), ink.green()),
                             mix(ground.blue(), ink.blue()));
    }
    return palette;
}

void writePicture(const QString &path, const Shape &canvas, const QColor &ink)
{
    std::vector<quint8> indices;
    indices.reserve(size_t(canvas.width()) * size_t(canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            indices.push_back(static_cast<quint8>((qAlpha(row[x]) * 15 + 127) / 255));
    }
    if (!writeRle8Bmp(path, canvas.width(), canvas.height(), indices, ramp(Ground, ink)))
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Places a shape rendered at RenderEm on the canvas at EmSize, centred, inside the margins.
Shape placeOnCanvas(const Shape &shape)
{
    double factor = double(EmSize) / RenderEm;
    factor = std::min(
        {factor, double(CanvasWidth - 2 * Margin) / shape.width(), double(CanvasHeight - 2 * Margin) / shape.height()});
    const Shape s = scaled(shape, factor, factor);
    Shape canvas = blank(CanvasWidth, CanvasHeight);
    QPainter p(&canvas);
    p.drawImage((CanvasWidth - s.width()) / 2, (CanvasHeight - s.height()) / 2, s);
    return canvas;
}

// The answer marks: a green tick and a red cross, drawn at twice the shown 193 x 169.
Shape answerMark(bool right)
{
    constexpr int w = 386, h = 338;
    Shape canvas = blank(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, h * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double cx = w / 2.0, s = h * 0.62; // the mark fills a square of side s
    const QPointF o(cx - s / 2, (h - s) / 2);
    if (right) {
        QPainterPath tick;
        tick.moveTo(o + QPointF(0.05 * s, 0.55 * s));
        tick.lineTo(o + QPointF(0.38 * s, 0.90 * s));
        tick.lineTo(o + QPointF(0.98 * s, 0.10 * s));
        p.drawPath(tick);
    } else {
        p.drawLine(o + QPointF(0.1 * s, 0.1 * s), o + QPointF(0.9 * s, 0.9 * s));
        p.drawLine(o + QPointF(0.9 * s, 0.1 * s), o + QPointF(0.1 * s, 0.9 * s));
    }
    return canvas;
}

void makePictures(const QString &dir)
{
    QDir().mkpath(dir);
    const QStringList names{u"a1"_s, u"a2"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"c1"_s, u"c2"_s, u"c3"_s, u"d1"_s,
                            u"d2"_s, u"e1"_s, u"e2"_s, u"e3"_s, u"f1"_s, u"f2"_s, u"f3"_s, u"f4"_s, u"g1"_s, u"g2"_s};
    QStringList all = names;
    for (char c = 'a'; c <= 'y'; ++c)
        if (c != 'x')
            all << QString(QLatin1Char(c));
    for (const QString &name : all)
        writePicture(dir + u"/"_s + name + u".bmp"_s, placeOnCanvas(radicalShape(name)), Ink);
    writePicture(dir + u"/correct.bmp"_s, answerMark(true), QColor(28, 140, 64));
    writePicture(dir + u"/incorrect.bmp"_s, answerMark(false), QColor(200, 36, 36));
}

// Dark and calm behind the yellow texts; a pale band at the top right behind the blue name.
void makeBackground(const QString &path)
{
    QImage image(1011, 938, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, 0, 938);
    base.setColorAt(0.0, QColor(22, 38, 56));
    base.setColorAt(1.0, QColor(8, 14, 26));
    p.fillRect(image.rect(), base);

    QRadialGradient glow(QPointF(260, 330), 520);
    glow.setColorAt(0.0, QColor(40, 70, 92, 90));
    glow.setColorAt(1.0, QColor(40, 70, 92, 0));
    p.fillRect(image.rect(), glow);

    // A faint grid like squared writing paper.
    p.setPen(QPen(QColor(255, 255, 255, 9), 1));
    for (int x = 24; x < image.width(); x += 48)
        p.drawLine(x, 0, x, image.height());
    for (int y = 24; y < image.height(); y += 48)
        p.drawLine(0, y, image.width(), y);

    QLinearGradient band(600, 0, 1011, 0);
    band.setColorAt(0.0, QColor(226, 232, 240, 0));
    band.setColorAt(0.18, QColor(226, 232, 240, 235));
    band.setColorAt(1.0, QColor(236, 240, 246, 245));
    QPainterPath banner;
    banner.addRoundedRect(QRectF(590, 8, 460, 122), 18, 18);
    p.fillPath(banner, band);
    p.end();
    // Drawn as the JPEG it was first shipped as showed it: the look stays that of quality 92,
    // and the program need not decode anything before its first paint.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", 92))
        fail(QStringLiteral("cannot encode the background"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(window::rawPictureData(QImage::fromData(jpeg, "JPEG"))) < 0
        || !file.flush())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// A generic window seen at a slant: white window, cyan title bar, grey shadow.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QTransform slant = QTransform().shear(-0.3, 0).translate(6, 0);
    const QRectF window(5, 5, 22, 20);
    p.setTransform(slant * QTransform().translate(2.5, 2.5) * p.transform());
    p.fillRect(window, QColor(128, 128, 128, 200)); // the shadow
    p.resetTransform();
    p.scale(size / 32.0, size / 32.0);
    p.setTransform(slant * p.transform());
    p.fillRect(window, Qt::white);
    p.fillRect(QRectF(window.left(), window.top(), window.width(), 5), QColor(0, 200, 220));
    p.setPen(QPen(QColor(40, 40, 40), size <= 16 ? 1.4 : 1.0));
    p.drawRect(window);
    p.end();
    return image;
}

// The standard 16-colour palette of Windows icons.
// Laid out as a table.
// clang-format off
const std::array<QRgb, 16> StandardPalette{
    qRgb(0, 0, 0),     qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),  qRgb(0, 0, 128), qRgb(128, 0, 128),
    qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),    qRgb(0, 255, 0), qRgb(255, 255, 0),
    qRgb(0, 0, 255),   qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
// clang-format on

int nearestStandardColour(QRgb colour)
{
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(colour) - qRed(StandardPalette[size_t(i)]);
        const int dg = qGreen(colour) - qGreen(StandardPalette[size_t(i)]);
        const int db = qBlue(colour) - qBlue(StandardPalette[size_t(i)]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void put16(QByteArray &out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// One icon image in the ICO's BMP form: header (twice the height: colours, then mask),
// palette, colour rows and AND-mask rows, bottom up, each row padded to 4 bytes.
QByteArray iconImage(const QImage &drawn, int bitsPerPixel)
{
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int colours = 1 << bitsPerPixel;
    const int colourRow = ((size * bitsPerPixel + 31) / 32) * 4;
    const int maskRow = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2));
    put16(out, 1);
    put16(out, quint16(bitsPerPixel));
    put32(out, 0);
    put32(out, quint32((colourRow + maskRow) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, quint32(colours));
    put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = bitsPerPixel == 1 ? (i ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) : StandardPalette[size_t(i)];
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    auto indexAt = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) < 128)
            return 0;
        if (bitsPerPixel == 1) // two colours: the white window, all else black
            return qGray(p) > 200 ? 1 : 0;
        return nearestStandardColour(p);
    };
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const int index = indexAt(x, y);
            const int bit = x * bitsPerPixel;
            row[bit / 8] = char(row[bit / 8] | (index << (8 - bitsPerPixel - bit % 8)));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) < 128) // 1: transparent
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// The Windows icon: 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours, each with its mask.
void writeIco(const QString &path)
{
    const std::array<std::pair<int, int>, 3> images{{{32, 1}, {32, 4}, {16, 4}}};
    QByteArray directory, data;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const auto &[size, bits] : images) {
        const QByteArray image = iconImage(drawIcon(size), bits);
        directory.append(char(size)).append(char(size)).append(char(1 << bits)).append('\0');
        put16(directory, 1);
        put16(directory, quint16(bits));
        put32(directory, quint32(image.size()));
        put32(directory, offset);
        offset += quint32(image.size());
        data.append(image);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(directory + data) != directory.size() + data.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// The icon as a home screen masks it (Android): on the page's own dark ground, the drawing
// within the middle 60 %, where every mask's shape leaves it whole.
QImage drawMaskableIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x0c, 0x10, 0x1c));
    const int drawn = size * 3 / 5;
    QPainter p(&image);
    p.drawImage((size - drawn) / 2, (size - drawn) / 2, drawIcon(drawn));
    p.end();
    return image;
}

// Every size the desktop uses (512 for the web app's install and splash screens), the web
// app's maskable icon, and the Windows icon beside them, all from drawIcon.
void makeIcons(const QString &dir)
{
    QDir().mkpath(dir);
    for (const int size : {16, 32, 48, 64, 128, 256, 512})
        if (!drawIcon(size).save(dir + QStringLiteral("/%1.png").arg(size)))
            fail(QStringLiteral("cannot write icons into %1").arg(dir));
    if (!drawMaskableIcon(512).save(dir + QStringLiteral("/maskable-512.png")))
        fail(QStringLiteral("cannot write icons into %1").arg(dir));
    writeIco(dir + QStringLiteral("/cangjie-drill.ico"));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        fail(QStringLiteral("usage: artgen pictures|background|icons <path>"));
    if (args[1] == u"pictures")
        makePictures(args[2]);
    else if (args[1] == u"background")
        makeBackground(args[2]);
    else if (args[1] == u"icons")
        makeIcons(args[2]);
    else
        fail(QStringLiteral("unknown art: %1").arg(args[1]));
    return 0;
}
