/*
 * Draws the application icon from letter outlines and encodes it either as a QImage of a chosen
 * size or as a 16-colour ICO file built byte by byte. paintIcon works on a 32 x 32 grid scaled to
 * the target area, and both iconImage and writeSixteenColourIco go through it. The ICO writer
 * paints first, then emits the directory, bitmap header, palette, colour rows and mask in that
 * order, which the sizes and the offset in the headers rely on.
 */
#include "Pictures.h"

#include <QFile>
#include <QPainterPath>
#include <QtEndian>
#include <climits>

namespace {

// Stretches the outline of text to fill cell: chunky letters read better at 32 pixels.
QPainterPath letterPath(const QString &text, const QRectF &cell)
{
    QPainterPath path;
    path.addText(0, 0, Style::font(64), text);
    const QRectF bounds = path.boundingRect();
    // Width and height scale separately, so the letter takes the proportions of the cell, not of
    // the font. The text must have a visible outline, because its bounds are the divisors.
    const qreal sx = cell.width() / bounds.width();
    const qreal sy = cell.height() / bounds.height();
    QTransform transform;
    // QTransform applies the call made last to the points first: the outline's centre moves to the
    // origin, is scaled there and then lands on the centre of the cell.
    transform.translate(cell.center().x(), cell.center().y());
    transform.scale(sx, sy);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

// The standard 16-colour palette, in the order of the icon's colour table.
const QRgb Palette[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The least squared RGB distance wins and alpha is ignored. The strict comparison keeps the lower
// index on a tie, and the largest possible sum, 3 * 255 * 255 = 195075, fits an int.
int nearestPaletteIndex(QRgb color)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(color) - qRed(Palette[i]);
        const int dg = qGreen(color) - qGreen(Palette[i]);
        const int db = qBlue(color) - qBlue(Palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void appendLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

void paintIcon(QPainter &painter, const QRectF &area, bool sixteenColours)
{
    const QColor yellow = sixteenColours ? QColor(0xFF, 0xFF, 0x00) : QColor(0xFF, 0xD4, 0x1A);
    const QColor blue = sixteenColours ? QColor(0x00, 0x00, 0xFF) : QColor(0x1F, 0x5E, 0xF0);
    const QColor red = sixteenColours ? QColor(0xFF, 0x00, 0x00) : QColor(0xEE, 0x26, 0x2A);
    const struct { const char *text; QRectF cell; QColor color; } letters[] = {
        {"ó", QRectF(1.5, 1, 13, 14.5), yellow},
        {"ż", QRectF(1.5, 17, 13, 14), blue},
        {"u", QRectF(17.5, 5, 13, 22), red},
    };

    painter.save();
    painter.translate(area.topLeft());
    // From here on the cells and the pen width count in 1/32 of the area, so the outline grows
    // with the icon.
    painter.scale(area.width() / 32, area.height() / 32);
    for (const auto &letter : letters) {
        const QPainterPath path = letterPath(QString::fromUtf8(letter.text), letter.cell);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // The stroke is centred on the outline, so the fill that follows hides its inner half and
        // leaves about one unit of black outside the letter.
        painter.drawPath(path);
        painter.fillPath(path, letter.color);
    }
    painter.restore();
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Style::prepare(painter);
    paintIcon(painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeSixteenColourIco(const QString &path)
{
    const int size = 32;
    QImage drawn(size, size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        // Without smoothing every pixel is either a letter colour, the outline or empty.
        QPainter painter(&drawn);
        paintIcon(painter, QRectF(0, 0, size, size), true);
    }

    const int colourRowBytes = size / 2;   // 4 bits a pixel, already a multiple of 4
    const int maskRowBytes = 4;            // 1 bit a pixel, padded to 4 bytes
    // 40 + 64 + 512 + 128 = 744 bytes; with the 22 bytes of directory before them the file is 766
    // bytes long.
    const int imageBytes = 40 + 16 * 4 + colourRowBytes * size + maskRowBytes * size;

    QByteArray out;
    // Icon directory with one entry.
    appendLe16(out, 0);
    appendLe16(out, 1);
    appendLe16(out, 1);
    out.append(char(size)).append(char(size)).append(char(16)).append(char(0));
    appendLe16(out, 1);  // planes
    appendLe16(out, 4);  // bits a pixel
    appendLe32(out, imageBytes);
    appendLe32(out, 6 + 16);

    // Bitmap header: the height counts the colour image and the mask.
    appendLe32(out, 40);
    appendLe32(out, size);
    appendLe32(out, size * 2);
    appendLe16(out, 1);
    appendLe16(out, 4);
    appendLe32(out, 0);
    appendLe32(out, colourRowBytes * size + maskRowBytes * size);
    appendLe32(out, 0);
    appendLe32(out, 0);
    appendLe32(out, 16);
    appendLe32(out, 0);
    for (QRgb color : Palette) {
        out.append(char(qBlue(color))).append(char(qGreen(color))).append(char(qRed(color))).append(char(0));
    }

    // Rows are stored bottom-up; transparent pixels are colour 0 with their mask bit set.
    QByteArray mask;
    for (int y = size - 1; y >= 0; --y) {
        quint32 maskBits = 0;
        for (int x = 0; x < size; x += 2) {
            int pair = 0;
            for (int half = 0; half < 2; ++half) {
                const QRgb pixel = drawn.pixel(x + half, y);
                int index = 0;
                if (qAlpha(pixel) < 128)
                    maskBits |= 1u << (31 - (x + half));
                else
                    index = nearestPaletteIndex(pixel);
                // The left pixel takes the high four bits: yellow (11) followed by red (9) packs
                // to 0xB9.
                pair |= index << (half == 0 ? 4 : 0);
            }
            out.append(char(pair));
        }
        char bytes[4];
        // Bit 31 stands for the leftmost pixel, and big-endian order puts it at the top of the
        // row's first byte.
        qToBigEndian(maskBits, bytes);
        mask.append(bytes, 4);
    }
    out.append(mask);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
