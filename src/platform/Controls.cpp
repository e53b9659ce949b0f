#include "Controls.h"

#include "Application.h"
#include "Cp1250.h"
#include "ErrorBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

void fire(const std::function<void()> &handler)
{
    if (handler)
        runGuarded(handler);
}

} // namespace

TLabel::TLabel(const char *name, QWidget *parent, QRect geometry) : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    // Word files are outside input: their text is never read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::makeHotspot(std::function<void()> onClick)
{
    OnClick = std::move(onClick);
    updateCursor();
}

void TLabel::setCaption(const QByteArray &caption)
{
    m_caption = caption;
    QString text = Cp1250::toUnicode(caption);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(text);
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    fire(OnMouseDown);
}

void TLabel::mouseMoveEvent(QMouseEvent *)
{
    fire(OnMouseMove);
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && m_leftPressed && isEnabled()
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    fire(OnMouseUp);
    if (click)
        fire(OnClick);
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_leftPressed = m_leftPressed && isEnabled();
        updateCursor();
    }
    QLabel::changeEvent(event);
}

void TLabel::updateCursor()
{
    if (OnClick && isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

TPanel::TPanel(const char *name, QWidget *parent, QRect geometry, Bevel bevel) : QFrame(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    if (bevel == Bevel::Raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
}

TImage::TImage(const char *name, QWidget *parent, QRect geometry) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
}

void TImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // On a high-density screen the picture is scaled up: smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_picture);
}

TTimer::TTimer(const char *name, QObject *parent, int interval) : QTimer(parent)
{
    setObjectName(QLatin1String(name));
    setTimerType(Qt::PreciseTimer);
    setInterval(interval);
    connect(this, &QTimer::timeout, this, [this] { fire(OnTimer); });
}

void TTimer::setEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}

QFont Fonts::arial(int pixelSize, bool bold)
{
    // Liberation Sans has Arial's metrics; asking for a family that is not
    // installed would make Qt build its alias tables at start-up.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont Fonts::msSansSerif(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

void setupBorderlessWindow(QWidget *window, const char *name, QSize clientSize)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->setWindowTitle(Application::title());
    window->setFixedSize(clientSize);
}

TDialog::TDialog(const char *name, QSize clientSize, QWidget *parent) : QDialog(parent)
{
    setupBorderlessWindow(this, name, clientSize);
}

void TDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runGuarded([this] { FormShow(); });
}

void TDialog::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
