#include "Pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>

using Style::Look;

QImage answerButtons(const QString &left, const QString &right, Look look)
{
    QImage image = Style::canvas(155, 50);
    QPainter painter(&image);
    Style::prepare(painter);
    QLinearGradient back(0, 0, 0, 50);
    back.setColorAt(0, QColor(0xFF, 0xF8, 0xEA));
    back.setColorAt(1, QColor(0xFF, 0xE9, 0xC9));
    painter.fillRect(image.rect(), back);

    // The buttons lie exactly under the left and right answer hotspots.
    Style::button(painter, QRectF(10, 8, 57, 30), left, 24, Style::Sun, look);
    Style::button(painter, QRectF(90, 8, 57, 30), right, 24, Style::Sky, look);
    return image;
}

void paintNextWordButton(QPainter &painter, const QRectF &rect, Look look)
{
    Style::button(painter, rect, QStringLiteral("Następny wyraz"), 14, QColor(0xFF, 0xA9, 0x4D), look);
}

QImage nextWordButton(Look look)
{
    QImage image = Style::canvas(182, 25, QColor(0xFF, 0xF3, 0xDC));
    QPainter painter(&image);
    Style::prepare(painter);
    paintNextWordButton(painter, QRectF(1, 0.5, 180, 23), look);
    return image;
}

namespace {

// The banner's orange plate with a star at each end.
void paintBannerPlate(QPainter &painter)
{
    const QRectF plate(1.5, 1.5, 307, 47);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xE8, 0x8A));
    fill.setColorAt(1, QColor(0xFF, 0xB8, 0x4A));
    painter.setPen(QPen(QColor(0xD9, 0x74, 0x10), 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, 14, 14);

    Style::star(painter, QPointF(24, 25), 11, QColor(0xFF, 0xF4, 0xB0));
    Style::star(painter, QPointF(286, 25), 11, QColor(0xFF, 0xF4, 0xB0));
}

const QColor Spelling(0xD0, 0x20, 0x20);

struct Piece
{
    QString text;
    bool spelling; // a spelling, larger and in red
};

// A banner: the orange plate with its stars, and the pieces side by side and centred,
// each with a light edge below it.
QImage banner(const QList<Piece> &pieces)
{
    QImage image = Style::canvas(310, 50, QColor(0xFF, 0xF3, 0xDC));
    QPainter painter(&image);
    Style::prepare(painter);
    paintBannerPlate(painter);

    const QFont plain = Style::font(24);
    const QFont letters = Style::font(28);
    qreal width = 0;
    for (const Piece &piece : pieces)
        width += QFontMetricsF(piece.spelling ? letters : plain).horizontalAdvance(piece.text);
    qreal x = (310 - width) / 2;
    const qreal baseline = 34;
    for (const Piece &piece : pieces) {
        const QFont &font = piece.spelling ? letters : plain;
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 170));
        painter.drawText(QPointF(x + 1, baseline + 1), piece.text);
        painter.setPen(piece.spelling ? Spelling : Style::Ink);
        painter.drawText(QPointF(x, baseline), piece.text);
        x += QFontMetricsF(font).horizontalAdvance(piece.text);
    }
    return image;
}

} // namespace

QImage wordSetBanner(const QString &first, const QString &second)
{
    return banner({{QStringLiteral("Wyrazy z "), false}, {first, true}, {QStringLiteral(" i "), false}, {second, true}});
}

// "Powtórka", its ó a spelling as on the other banners.
QImage reviewBanner()
{
    return banner({{QStringLiteral("Powt"), false}, {QStringLiteral("ó"), true}, {QStringLiteral("rka"), false}});
}
