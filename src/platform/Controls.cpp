#include "Controls.h"

#include "Application.h"
#include "Cp1250.h"
#include "ErrorBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {

void fire(const std::function<void()> &handler)
{
    if (handler)
        runGuarded(handler);
}

// Fonts compiled into the program (the Windows build carries Liberation Sans) join
// the installed ones, once, before the first font is asked for.
void addCompiledFonts()
{
    static const bool added = [] {
        const QDir folder(QStringLiteral(":/fonts"));
        for (const QString &name : folder.entryList(QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(name));
        return true;
    }();
    Q_UNUSED(added);
}

// Liberation Sans has Arial's metrics; asking for a family that is not installed
// would make Qt build its alias tables at start-up. It holds every Windows-1250
// character, so no fallback fonts are looked up and no shaping is done: both cost
// start-up time and memory.
QFont sansFont(int pixelSize)
{
    addCompiledFonts();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    // Light hinting, as Debian's fontconfig asks for: Qt's FreeType on Windows would
    // hint fully, and the small texts would differ from Linux by a pixel here and there.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

double currentScale = 1;

// A label as a screen reader sees it: a hotspot is a button that can be pressed, the
// others are text; either is named by its accessible name or else by what it shows.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(TLabel *label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override { return label()->OnClick ? QAccessible::Button : QAccessible::StaticText; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->spokenText();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return label()->OnClick ? QStringList{pressAction()} + QAccessibleWidget::actionNames() : QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && label()->OnClick)
            label()->keyClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TLabel *label() const { return static_cast<TLabel *>(widget()); }
};

QAccessibleInterface *accessibleLabel(const QString &, QObject *object)
{
    auto *label = dynamic_cast<TLabel *>(object);
    return label ? new LabelAccessible(label) : nullptr;
}

// A screen reader that was told the text changed reads the new one.
void announceTextOf(QWidget *label)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace

double Skin::scaleFor(QSize available, double asked)
{
    constexpr double scales[] = {2, 1.5, 1.25, 1};
    const QSize window(700, 500);
    const auto fits = [&](double scale, double share) {
        return window.width() * scale <= available.width() * share && window.height() * scale <= available.height() * share;
    };
    for (double scale : scales)
        if (scale == asked && fits(scale, 1))
            return scale;
    for (double scale : scales)
        if ((asked == 0 || scale <= asked) && fits(scale, 0.8))
            return scale;
    return 1;
}

double Skin::scale()
{
    return currentScale;
}

void Skin::setScale(double scale)
{
    currentScale = scale;
}

int Skin::scaled(int length)
{
    return qRound(length * currentScale);
}

QPoint Skin::scaled(QPoint point)
{
    return QPoint(scaled(point.x()), scaled(point.y()));
}

QSize Skin::scaled(QSize size)
{
    return QSize(scaled(size.width()), scaled(size.height()));
}

QRect Skin::scaled(QRect rect)
{
    if (rect.isNull())
        return rect;
    const QPoint topLeft = scaled(rect.topLeft());
    const QPoint end = scaled(rect.topLeft() + QPoint(rect.width(), rect.height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPointer<TLabel> TLabel::s_pressed;

TLabel::TLabel(const char *name, QWidget *parent, QRect geometry) : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(Skin::scaled(geometry));
    // Word files are outside input: their text is never read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    static const bool accessible = (QAccessible::installFactory(accessibleLabel), true);
    Q_UNUSED(accessible);
}

QString TLabel::spokenText() const
{
    const QString spoken = textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(text()).toPlainText() : text();
    if (!m_readsGaps || !spoken.contains(QLatin1Char('_')))
        return spoken;
    const QStringList parts = spoken.split(QLatin1Char('_'));
    QStringList read;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            read << parts[i];
        if (i + 1 < parts.size())
            read << QStringLiteral("luka");
    }
    return read.join(QStringLiteral(", "));
}

void TLabel::makeHotspot(std::function<void()> onClick)
{
    OnClick = std::move(onClick);
    updateCursor();
}

void TLabel::keyClick()
{
    if (isEnabled())
        fire(OnClick);
}

void TLabel::setCaption(const QByteArray &caption)
{
    m_caption = caption;
    QString text = Cp1250::toUnicode(caption);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setTextFormat(Qt::PlainText);
    setText(text);
    announceTextOf(this);
    if (m_smallestPixelSize == 0)
        return;
    QFont font = m_fullFont;
    setFont(font);
    while (!textFits() && font.pixelSize() > m_smallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        setFont(font);
    }
}

void TLabel::setCaptionMarked(const QByteArray &caption, qsizetype from, qsizetype length, QColor colour)
{
    m_caption = caption;
    const auto escaped = [](const QByteArray &part) { return Cp1250::toUnicode(part).toHtmlEscaped(); };
    // Escaped, so that a word file's text is still never read as markup.
    setTextFormat(Qt::RichText);
    setText(escaped(caption.left(from)) + QStringLiteral("<span style=\"color: %1\">").arg(colour.name())
            + escaped(caption.mid(from, length)) + QStringLiteral("</span>") + escaped(caption.mid(from + length)));
    announceTextOf(this);
}

void TLabel::shrinkToFit(int smallestPixelSize)
{
    m_fullFont = font();
    m_smallestPixelSize = Skin::scaled(smallestPixelSize);
}

bool TLabel::textFits() const
{
    const QFontMetricsF metrics(font(), this);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text().split(blanks, Qt::SkipEmptyParts);
    return heightForWidth(width()) <= height()
        && std::all_of(words.begin(), words.end(), [&](const QString &word) { return metrics.horizontalAdvance(word) <= width(); });
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        s_pressed = this;
    fire(OnMouseDown);
}

void TLabel::mouseMoveEvent(QMouseEvent *)
{
    fire(OnMouseMove);
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && s_pressed == this && isEnabled()
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        s_pressed = nullptr;
    fire(OnMouseUp);
    if (click)
        fire(OnClick);
}

void TLabel::endHeldPress()
{
    if (TLabel *label = std::exchange(s_pressed, nullptr))
        fire(label->OnMouseUp);
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A label disabled while pressed gives no click, and opening a dialog ends nothing.
        if (!isEnabled() && s_pressed == this)
            s_pressed = nullptr;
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
    setGeometry(Skin::scaled(geometry));
    if (bevel == Bevel::Raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
}

TImage::TImage(const char *name, QWidget *parent, QRect geometry) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(Skin::scaled(geometry));
}

void TImage::setPicture(const QImage &picture)
{
    m_decode = {};
    m_picture = picture;
    update();
}

void TImage::setPictureSource(std::function<QImage()> decode)
{
    m_decode = std::move(decode);
    m_picture = {};
    update();
}

const QImage &TImage::picture() const
{
    // Decoding may fail; that ends in the error box, never in Qt's paint code.
    if (m_decode)
        runGuarded([this] { m_picture = std::exchange(m_decode, {})(); });
    return m_picture;
}

void TImage::paintEvent(QPaintEvent *)
{
    if (picture().isNull())
        return;
    QPainter painter(this);
    // Whatever scaling is left to the painter (a high-density screen's) is smooth, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = Skin::scaled(m_picture.size());
    const qreal ratio = devicePixelRatioF();
    if (size == m_picture.size()) {
        painter.drawImage(0, 0, m_picture);
        return;
    }
    // Scaled once to the device pixels it covers, not again at every paint.
    const QSize devicePixels = (QSizeF(size) * ratio).toSize();
    if (m_drawn.size() != devicePixels || m_drawnFrom != m_picture.cacheKey()) {
        m_drawn = QImage(devicePixels, QImage::Format_RGB32);
        QPainter scaling(&m_drawn);
        scaling.setRenderHint(QPainter::SmoothPixmapTransform);
        scaling.drawImage(m_drawn.rect(), m_picture);
        scaling.end();
        m_drawnFrom = m_picture.cacheKey();
    }
    painter.drawImage(QRect(QPoint(), size), m_drawn);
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
    if (!enabled) {
        stop();
    } else if (!isActive()) {
        // Counted from just before the start, so that a tick never counts as due early.
        countFrom(std::chrono::steady_clock::now());
        start();
    }
}

void TTimer::countFrom(std::chrono::steady_clock::time_point start)
{
    m_countFrom = start;
    m_ticksCounted = 0;
    m_countedInterval = interval();
}

void TTimer::timerEvent(QTimerEvent *event)
{
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::milliseconds period(std::max(1, interval()));
    if (interval() != m_countedInterval)
        countFrom(now - period);
    const qint64 dueByNow = (now - m_countFrom) / period;
    // Normally one tick; after a stall also those that fell due meanwhile.
    const qint64 due = std::max<qint64>(1, dueByNow - m_ticksCounted);
    for (qint64 tick = 0; tick < due && isActive(); ++tick) {
        ++m_ticksCounted;
        QTimer::timerEvent(event); // emits timeout
    }
}

QFont Fonts::liberationSans(int pixelSize, bool bold)
{
    QFont font = sansFont(Skin::scaled(pixelSize));
    font.setBold(bold);
    return font;
}

void setupBorderlessWindow(QWidget *window, const char *name, QSize clientSize)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->setWindowTitle(Application::title());
    window->setFixedSize(Skin::scaled(clientSize));
}

QPoint placeOnScreen(QSize size, const QRect &available)
{
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    if (size.width() > available.width())
        placed.moveRight(available.right());
    if (size.height() > available.height())
        placed.moveTop(available.top());
    return placed.topLeft();
}

TDialog::TDialog(const char *name, QSize clientSize, QWidget *parent) : QDialog(parent)
{
    setupBorderlessWindow(this, name, clientSize);
}

int TDialog::exec()
{
    TLabel::endHeldPress();
    runGuarded([this] { FormShow(); });
    return QDialog::exec();
}

void TDialog::setKeyHotspots(TLabel *onEnter, TLabel *onEscape)
{
    m_onEnter = onEnter;
    m_onEscape = onEscape;
}

void TDialog::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's own: Escape would close the dialog without its hotspot's handler.
    TLabel *hotspot = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: hotspot = m_onEnter; break;
    case Qt::Key_Escape: hotspot = m_onEscape; break;
    default: break;
    }
    if (!hotspot || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    hotspot->keyClick();
}
