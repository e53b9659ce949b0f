#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>

// The shared look of all pictures: warm colours, soft shadows, rounded cards and buttons.
namespace Style {

inline const QColor Ink(0x1F, 0x2F, 0x5C);        // dark blue lettering
inline const QColor Page(0xFF, 0xF6, 0xE4);       // light cream behind everything
inline const QColor Orange(0xF5, 0x8A, 0x1F);
inline const QColor Teal(0x23, 0x9E, 0x96);
inline const QColor Blue(0x3A, 0x7F, 0xD5);
inline const QColor Purple(0x8A, 0x5C, 0xC2);
inline const QColor Sun(0xFF, 0xC8, 0x3D);
inline const QColor Mint(0x7F, 0xD8, 0x8A);
inline const QColor Sky(0x8C, 0xC8, 0xFF);

enum class Look { Coloured, Grey };

QFont font(int pixelSize, bool bold = true);

// An opaque RGB picture, so that it is saved as a three-component JPEG.
QImage canvas(int width, int height, const QColor &fill = Page);

// Sets the render hints every picture uses.
void prepare(QPainter &painter);

void softShadow(QPainter &painter, const QRectF &rect, qreal radius, int spread = 4);

// A rounded card with a coloured heading band across its top.
void card(QPainter &painter, const QRectF &rect, const QString &heading, const QColor &accent,
          qreal headingHeight, int headingPixelSize = 16);

// A light field with a thin sunken edge, under a label that shows text.
void field(QPainter &painter, const QRectF &rect, const QColor &fill = Qt::white);

// A rounded button filling rect; coloured means usable, grey means not usable now.
void button(QPainter &painter, const QRectF &rect, const QString &text, int pixelSize,
            const QColor &face, Look look);

// Text with a drop shadow, aligned inside rect.
void shadowedText(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                  const QColor &color, const QColor &shadow, qreal offset = 1.0);

// A yellow pencil lying from its tip in the given direction (degrees).
void pencil(QPainter &painter, const QPointF &tip, qreal length, qreal angle);

// A five-pointed star.
void star(QPainter &painter, const QPointF &centre, qreal outerRadius, const QColor &color);

} // namespace Style
