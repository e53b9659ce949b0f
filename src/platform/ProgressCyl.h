#pragma once

#include <QColor>
#include <QWidget>

// A vertical gauge drawn as a shaded glass cylinder, filled from the bottom.
class TProgressCyl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)

public:
    explicit TProgressCyl(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void setMin(int min);
    void setMax(int max);
    // Stores the value clamped to Min … Max.
    void setPosition(int position);

    void setForeColor(QColor color);       // the filled part
    void setColor(QColor color);           // the ring between the bevels
    void setBackColor(QColor color);       // the empty part
    void setBackBorderColor(QColor color); // outline along the cylinder's edge
    void setForeLineColor(QColor color);   // line along the top of the filled part

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    QColor m_foreColor = QColor(0x04, 0xAA, 0x11);
    QColor m_color = QColor(0x00, 0x80, 0x00);
    QColor m_backColor = QColor(0xC0, 0xC0, 0xC0);
    QColor m_backBorderColor = QColor(0x00, 0x40, 0x00);
    QColor m_foreLineColor = QColor(0x00, 0x80, 0x00);
};
