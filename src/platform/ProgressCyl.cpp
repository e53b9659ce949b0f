#include "ProgressCyl.h"

#include <QLinearGradient>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

QColor mix(QColor from, QColor to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// Light falling from the upper left onto a glass tube: dark at both edges, a
// bright streak left of the centre, the plain colour right of it.
QBrush cylinderShade(QColor color)
{
    QLinearGradient shade(0, 0, 1, 0);
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0.0, mix(color, Qt::black, 0.5));
    shade.setColorAt(0.15, mix(color, Qt::black, 0.15));
    shade.setColorAt(0.32, mix(color, Qt::white, 0.6));
    shade.setColorAt(0.55, color);
    shade.setColorAt(0.8, mix(color, Qt::black, 0.2));
    shade.setColorAt(1.0, mix(color, Qt::black, 0.55));
    return QBrush(shade);
}

} // namespace

TProgressCyl::TProgressCyl(QWidget *parent)
    : QWidget(parent)
    , m_foreShade(cylinderShade(m_foreColor))
    , m_backShade(cylinderShade(m_backColor))
{
    // Every pixel is painted, so a new position repaints the gauge alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TProgressCyl::setMin(int min) { setRange(min, m_max); }
void TProgressCyl::setMax(int max) { setRange(m_min, max); }

void TProgressCyl::setRange(int min, int max)
{
    if (min == m_min && max == m_max)
        return;
    m_min = min;
    m_max = max;
    m_position = std::clamp(m_position, m_min, std::max(m_min, m_max));
    update();
}

void TProgressCyl::setPosition(int position)
{
    const int clamped = std::clamp(position, m_min, std::max(m_min, m_max));
    if (clamped == m_position)
        return;
    m_position = clamped;
    update();
}

void TProgressCyl::setForeColor(QColor color)
{
    m_foreColor = color;
    m_foreShade = cylinderShade(color);
    update();
}

void TProgressCyl::setColor(QColor color) { m_color = color; update(); }


QRect TProgressCyl::cylinderRect() const
{
    return rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
}

int TProgressCyl::filledHeight(int fullHeight) const
{
    const qint64 span = qint64(m_max) - m_min;
    if (span <= 0)
        return 0;
    return int((qint64(fullHeight) * (m_position - m_min) * 2 + span) / (span * 2));
}

void TProgressCyl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true);
    painter.setPen(m_color);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    qDrawShadePanel(&painter, rect().adjusted(2, 2, -2, -2), palette(), false);

    const QRect cylinder = cylinderRect();
    painter.setPen(m_backBorderColor);
    painter.drawRect(cylinder.adjusted(0, 0, -1, -1));

    const QRect inside = cylinder.adjusted(1, 1, -1, -1);
    const int filled = filledHeight(inside.height());
    QRect empty = inside;
    empty.setBottom(inside.bottom() - filled);
    painter.fillRect(empty, m_backShade);
    if (filled > 0) {
        QRect full = inside;
        full.setTop(inside.bottom() - filled + 1);
        painter.fillRect(full, m_foreShade);
        painter.setPen(m_foreLineColor);
        painter.drawLine(full.left(), full.top(), full.right(), full.top());
    }
}
