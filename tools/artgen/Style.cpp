/*
 * Supplies the drawing pieces from which the pictures are put together: fonts, canvases, shadows,
 * cards, fields, buttons, text, pencils and stars. The drawing functions work in the painter's
 * current coordinates and paint over what is there, so callers must go from back to front. Pen,
 * brush, clip and transform changes are enclosed in save and restore, but card and button leave
 * their own font set on the painter. Both draw their lettering through shadowedText, which uses
 * whatever font is current.
 */
#include "Style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace Style {

QFont font(int pixelSize, bool bold)
{
    QFont result(QStringLiteral("Liberation Sans"));
    result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A size in pixels keeps the lettering the same whatever resolution the paint device reports,
    // which fixed picture layouts need.
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

QImage canvas(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anybody paints on it.
    image.fill(fill);
    return image;
}

void prepare(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
}

// The layers also cover the inside of rect, so the shadow has to be drawn before the object that
// casts it.
void softShadow(QPainter &painter, const QRectF &rect, qreal radius, int spread)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Several faint layers, growing outwards and shifted down, blend into a soft edge.
    for (int i = spread; i >= 1; --i) {
        // Layer i is rect grown by i and moved 1 right and 2 down: for i = 4 the edges move by -3,
        // -2, 5 and 6. Near rect all layers overlap and the shade is deepest; further out fewer
        // reach.
        painter.setBrush(QColor(90, 50, 10, 14));
        painter.drawRoundedRect(rect.adjusted(-i + 1, -i + 2, i + 1, i + 2), radius + i, radius + i);
    }
    painter.restore();
}

void card(QPainter &painter, const QRectF &rect, const QString &heading, const QColor &accent,
          qreal headingHeight, int headingPixelSize)
{
    const qreal radius = 12;
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);

    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, QColor(0xFF, 0xFE, 0xF8));
    body.setColorAt(1, QColor(0xFF, 0xF1, 0xD8));
    painter.fillPath(outline, body);

    painter.save();
    // The band is a plain rectangle; the clip cuts its upper corners to the card's rounding. The
    // restore below also removes the clip before the border is drawn.
    painter.setClipPath(outline);
    const QRectF band(rect.left(), rect.top(), rect.width(), headingHeight);
    QLinearGradient bandFill(band.topLeft(), band.bottomLeft());
    bandFill.setColorAt(0, accent.lighter(135));
    bandFill.setColorAt(1, accent);
    painter.fillRect(band, bandFill);
    painter.fillRect(QRectF(band.left(), band.bottom() - 2, band.width(), 2), accent.darker(125));
    painter.restore();

    painter.save();
    painter.setPen(QPen(accent.darker(135), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2 pixel pen is centred on its path, so an inset of 1 keeps the whole border inside rect,
    // and the smaller radius keeps it parallel to the outline.
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    painter.restore();

    painter.setFont(font(headingPixelSize));
    // The 2 pixels taken off the bottom are the dark line under the band, so the heading is
    // centred in the lighter part.
    shadowedText(painter, band.adjusted(0, 0, 0, -2), Qt::AlignCenter, heading, Qt::white,
                 accent.darker(170));
}

void field(QPainter &painter, const QRectF &rect, const QColor &fill)
{
    painter.save();
    painter.setPen(QPen(QColor(0xD9, 0xB8, 0x8C), 1));
    painter.setBrush(fill);
    // The half-pixel inset puts a 1 pixel pen on pixel centres, which keeps the straight edges
    // sharp under antialiasing.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // A faint inner shade along the top edge makes the field look sunken.
    painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
    painter.drawLine(QPointF(rect.left() + 5, rect.top() + 1.5), QPointF(rect.right() - 5, rect.top() + 1.5));
    painter.restore();
}

void button(QPainter &painter, const QRectF &rect, const QString &text, int pixelSize,
            const QColor &face, Look look)
{
    // Low buttons get smaller corners: a height of 15 gives 6, while 25 would give 10 and is held
    // at 8.
    const qreal radius = qMin<qreal>(8, rect.height() / 2.5);
    const bool coloured = look == Look::Coloured;
    // The grey look ignores face altogether.
    const QColor base = coloured ? face : QColor(0xBE, 0xBE, 0xBE);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 40, 20, coloured ? 60 : 35));
    // The shadow reaches 1.5 pixels below rect, so a button needs that much room under it.
    painter.drawRoundedRect(rect.translated(0, 1.5), radius, radius);

    QLinearGradient faceFill(rect.topLeft(), rect.bottomLeft());
    faceFill.setColorAt(0, base.lighter(coloured ? 145 : 112));
    faceFill.setColorAt(0.5, base);
    faceFill.setColorAt(1, base.darker(coloured ? 118 : 108));
    painter.setBrush(faceFill);
    painter.setPen(QPen(base.darker(coloured ? 150 : 125), 1));
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(body, radius, radius);

    // A glossy highlight on the upper half.
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, coloured ? 150 : 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // The highlight ends at the middle of the body, where its gradient has faded to nothing, so no
    // lower edge shows.
    painter.drawRoundedRect(body.adjusted(2, 1.5, -2, -body.height() / 2), radius - 2, radius - 2);
    painter.restore();

    painter.setFont(font(pixelSize));
    if (coloured)
        shadowedText(painter, rect, Qt::AlignCenter, text, QColor(0x1A, 0x1A, 0x2E), base.darker(140));
    else
        shadowedText(painter, rect, Qt::AlignCenter, text, QColor(0xE4, 0xE4, 0xE4), QColor(0, 0, 0, 0), 0);
}

void shadowedText(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                  const QColor &color, const QColor &shadow, qreal offset)
{
    painter.save();
    // An offset of 0 or a fully transparent shadow skips the first pass; the grey button passes
    // both. Otherwise the shadow goes first, so that the text lies on top of it.
    if (offset > 0 && shadow.alpha() > 0) {
        painter.setPen(shadow);
        painter.drawText(rect.translated(offset, offset), flags, text);
    }
    painter.setPen(color);
    painter.drawText(rect, flags, text);
    painter.restore();
}

void pencil(QPainter &painter, const QPointF &tip, qreal length, qreal angle)
{
    // The other measures follow from half the thickness. For length 140, half is 10, the cone ends
    // at 26, the metal runs from 106 to 120 and the rubber from 120 to 140, so the pencil is
    // exactly length long.
    const qreal half = length / 14;
    const qreal cone = half * 2.6;
    painter.save();
    painter.translate(tip);
    // Rotation comes after the move, so the pencil turns about its tip. The body runs along the
    // local x axis, and since y points down, an angle of -30 makes it rise to the right.
    painter.rotate(angle);
    painter.setPen(QPen(QColor(0x6B, 0x45, 0x1E), 1.2));

    QPolygonF wood({QPointF(0, 0), QPointF(cone, -half), QPointF(cone, half)});
    painter.setBrush(QColor(0xF6, 0xD7, 0xA6));
    painter.drawPolygon(wood);
    painter.setBrush(QColor(0x3A, 0x3A, 0x44));
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(cone * 0.35, -half * 0.35), QPointF(cone * 0.35, half * 0.35)}));

    const qreal ferrule = length - half * 3.4;
    QLinearGradient body(0, -half, 0, half);
    body.setColorAt(0, QColor(0xFF, 0xE0, 0x70));
    body.setColorAt(0.5, QColor(0xFF, 0xC3, 0x2B));
    body.setColorAt(1, QColor(0xE0, 0x9A, 0x10));
    painter.setBrush(body);
    painter.drawRect(QRectF(cone, -half, ferrule - cone, 2 * half));
    painter.drawLine(QPointF(cone, -half / 3), QPointF(ferrule, -half / 3));
    painter.drawLine(QPointF(cone, half / 3), QPointF(ferrule, half / 3));

    QLinearGradient metal(0, -half, 0, half);
    metal.setColorAt(0, QColor(0xF2, 0xF2, 0xF2));
    metal.setColorAt(1, QColor(0x9C, 0x9C, 0xA8));
    painter.setBrush(metal);
    painter.drawRect(QRectF(ferrule, -half, half * 1.4, 2 * half));
    painter.setBrush(QColor(0xF2, 0x8C, 0xA8));
    painter.drawRoundedRect(QRectF(ferrule + half * 1.4, -half, half * 2, 2 * half), half * 0.6, half * 0.6);
    painter.restore();
}

void star(QPainter &painter, const QPointF &centre, qreal outerRadius, const QColor &color)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the outer and the inner radius; starting
        // at -90 degrees puts the first outer point at the top.
        const qreal r = i % 2 == 0 ? outerRadius : outerRadius * 0.45;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        points << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    painter.save();
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(color);
    painter.drawPolygon(points);
    painter.restore();
}

} // namespace Style
