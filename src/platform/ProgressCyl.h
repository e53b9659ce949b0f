#pragma once

#include <QBrush>
#include <QColor>
#include <QWidget>

// A vertical gauge drawn as a shaded glass cylinder, filled from the bottom.
// A lowered outer bevel, a ring in Color and a raised inner bevel, one pixel
// each, frame the cylinder 3 pixels in from the gauge's edge; no text is drawn.
class TProgressCyl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor BackColor READ BackColor)
    Q_PROPERTY(QColor BackBorderColor READ BackBorderColor)
    Q_PROPERTY(QColor ForeLineColor READ ForeLineColor)

public:
    // Outer bevel, ring and inner bevel together.
    static constexpr int FrameWidth = 3;

    explicit TProgressCyl(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void setMin(int min);
    void setMax(int max);
    // Stores the value clamped to Min … Max.
    void setPosition(int position);

    QColor ForeColor() const { return m_foreColor; }
    QColor Color() const { return m_color; }
    QColor BackColor() const { return m_backColor; }             // the empty part
    QColor BackBorderColor() const { return m_backBorderColor; } // outline along the cylinder's edge
    QColor ForeLineColor() const { return m_foreLineColor; }     // line along the top of the filled part
    void setForeColor(QColor color); // the filled part
    void setColor(QColor color);     // the ring between the bevels

    // The cylinder with its outline: the gauge less the frame.
    QRect cylinderRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setRange(int min, int max);
    int filledHeight(int fullHeight) const;

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    QColor m_foreColor = QColor(0x04, 0xAA, 0x11);
    QColor m_color = QColor(0x00, 0x80, 0x00);
    const QColor m_backColor = QColor(0xC0, 0xC0, 0xC0);
    const QColor m_backBorderColor = QColor(0x00, 0x40, 0x00);
    const QColor m_foreLineColor = QColor(0x00, 0x80, 0x00);
    QBrush m_foreShade;
    QBrush m_backShade;
};
