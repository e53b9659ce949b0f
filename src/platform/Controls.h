#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

// How large the windows are drawn: every control is placed in the skin's own pixels (the
// main window's 700 × 500), and the controls scale its places, its fonts and its pictures.
// The scale is chosen once, before the windows are made.
namespace Skin {
// 1, 1.25, 1.5 or 2: the one asked (a school's setting; 0 when not set) while the main window
// fits the available area at it; else the largest up to it that leaves the window within
// four fifths of the area's width and height.
double scaleFor(QSize available, double asked);
double scale();
void setScale(double scale);
int scaled(int length);
QPoint scaled(QPoint point);
QSize scaled(QSize size);
// Its edges scaled, so that controls side by side stay so.
QRect scaled(QRect rect);
} // namespace Skin

// The few controls the windows are built from. Each event handler runs through
// runGuarded(), so a failure in it ends in the error box, never in Qt's loop.

// A transparent label. With OnClick set it is a hotspot: a hand cursor while
// enabled, the arrow while disabled, and a click only when the left button is
// released over it while it is still enabled; a screen reader announces it as a button.
class TLabel : public QLabel
{
public:
    TLabel(const char *name, QWidget *parent, QRect geometry);

    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseMove;
    std::function<void()> OnMouseUp;

    void makeHotspot(std::function<void()> onClick);
    // A key standing for the hotspot: clicks it only while a click would.
    void keyClick();

    // Ends a left-button press held on any label as a release outside it: OnMouseUp
    // runs, nothing is clicked. Opening a modal dialog does this.
    static void endHeldPress();

    // The text as Windows-1250 bytes; a CR starts a new line.
    void setCaption(const QByteArray &caption);
    const QByteArray &caption() const { return m_caption; }
    // The caption with length bytes from from drawn in a colour of their own.
    void setCaptionMarked(const QByteArray &caption, qsizetype from, qsizetype length, QColor colour);
    // A wrapping label whose caption does not fit its place at the label's font is drawn
    // in a smaller one, down to smallestPixelSize, so that no text is lost.
    void shrinkToFit(int smallestPixelSize);
    // A screen reader reads the caption's "_" as the gap of a word: "g_ra" as "g, luka, ra".
    void readGapsAloud() { m_readsGaps = true; }
    // What a screen reader says for the label when no accessible name is set: its plain text.
    QString spokenText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateCursor();
    bool textFits() const;

    QByteArray m_caption;
    QFont m_fullFont;
    int m_smallestPixelSize = 0; // 0: never shrinks
    bool m_readsGaps = false;
    static QPointer<TLabel> s_pressed; // the label holding a left-button press
};

// The controls take their geometry in the skin's pixels.

// A panel without bevel, or with a raised bevel of one pixel.
class TPanel : public QFrame
{
public:
    enum class Bevel { None, Raised };
    TPanel(const char *name, QWidget *parent, QRect geometry, Bevel bevel = Bevel::None);
};

// Shows a picture at its top left corner at its own size in the skin's pixels, scaled
// smoothly to the skin's scale and the screen's pixel ratio.
class TImage : public QWidget
{
public:
    TImage(const char *name, QWidget *parent, QRect geometry);

    void setPicture(const QImage &picture);
    // A picture decoded only when it is first painted or asked for, so that windows
    // not shown yet cost no decoding at start-up.
    void setPictureSource(std::function<QImage()> decode);
    const QImage &picture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QImage m_picture;
    mutable std::function<QImage()> m_decode;
    QImage m_drawn; // the picture at the size it is drawn at, made once for each picture
    qint64 m_drawnFrom = 0;
};

// The countdown timer: precise, so that 100 ticks last 100 intervals. When the
// program could not run for a while (a machine with more work than cores), the
// ticks that fell due meanwhile come at once rather than being skipped.
class TTimer : public QTimer
{
public:
    TTimer(const char *name, QObject *parent, int interval);

    std::function<void()> OnTimer;

    // Enabling a timer that already ticks changes nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void countFrom(std::chrono::steady_clock::time_point start);

    // Ticks are counted from when the timer started, or from one interval before the
    // first tick at a changed interval (a new interval restarts the timer).
    std::chrono::steady_clock::time_point m_countFrom;
    qint64 m_ticksCounted = 0;
    int m_countedInterval = 0;
};

// The one font family of every window, carried by the program where the system lacks it;
// the size in the skin's pixels.
namespace Fonts {
QFont liberationSans(int pixelSize, bool bold = false);
} // namespace Fonts

// Sets up a top-level window: no border or title bar, a fixed client area (in the skin's
// pixels), the application title on the taskbar.
void setupBorderlessWindow(QWidget *window, const char *name, QSize clientSize);

// Where a window of the given size goes on a screen's available area: centred; on an
// area too small for it, with its right edge and its top on the area, so that the
// title strip and the marks at its right stay within reach.
QPoint placeOnScreen(QSize size, const QRect &available);

// A borderless dialog, shown modally. Opening it ends a press held on a label of
// another window, and FormShow runs once at every opening (not when the window
// system shows the open dialog again). Enter and Escape click its confirm and cancel
// hotspots; other keys go to its controls.
class TDialog : public QDialog
{
public:
    TDialog(const char *name, QSize clientSize, QWidget *parent);

    int exec() override;
    virtual void FormShow() {}

protected:
    void setKeyHotspots(TLabel *onEnter, TLabel *onEscape);
    void keyPressEvent(QKeyEvent *event) override;

private:
    TLabel *m_onEnter = nullptr;
    TLabel *m_onEscape = nullptr;
};
