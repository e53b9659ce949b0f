#include "ProgressCyl.h"

#include <QPainter>

TProgressCyl::TProgressCyl(QWidget *parent) : QWidget(parent) {}

void TProgressCyl::setMin(int min) { m_min = min; setPosition(m_position); update(); }
void TProgressCyl::setMax(int max) { m_max = max; setPosition(m_position); update(); }

void TProgressCyl::setPosition(int position)
{
    const int clamped = std::clamp(position, m_min, std::max(m_min, m_max));
    if (clamped == m_position)
        return;
    m_position = clamped;
    update();
}

void TProgressCyl::setForeColor(QColor color) { m_foreColor = color; update(); }
void TProgressCyl::setColor(QColor color) { m_color = color; update(); }
void TProgressCyl::setBackColor(QColor color) { m_backColor = color; update(); }
void TProgressCyl::setBackBorderColor(QColor color) { m_backBorderColor = color; update(); }
void TProgressCyl::setForeLineColor(QColor color) { m_foreLineColor = color; update(); }

void TProgressCyl::paintEvent(QPaintEvent *)
{
    // Plain bar until the shaded cylinder is drawn.
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    const int span = std::max(1, m_max - m_min);
    const int filled = height() * (m_position - m_min) / span;
    painter.fillRect(0, height() - filled, width(), filled, m_foreColor);
}
