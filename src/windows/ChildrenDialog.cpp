#include "ChildrenDialog.h"

#include "CountedNoun.h"
#include "Cp1250.h"
#include "ErrorBox.h"
#include "Errors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

ChildrenDialog *FUczniowie = nullptr;

namespace {

constexpr int Margin = 20;
constexpr int Gap = 8;
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 52;
constexpr int TitleHeight = 44;
constexpr int LineTop = TitleHeight + 6;
constexpr int LineHeight = 40;
constexpr int GridTop = LineTop + LineHeight + 6;
constexpr int FieldHeight = 44;
constexpr int FilterWidth = 2 * ButtonWidth + Gap;
constexpr int OfferHeight = 36;

// The width of a chooser with the given number of columns of buttons.
constexpr int widthFor(int columns)
{
    return 2 * Margin + columns * ButtonWidth + (columns - 1) * Gap;
}

QString text(const char *utf8)
{
    return Cp1250::toUnicode(cp1250(utf8));
}

// The colours of the trainer's own painted buttons: orange for a child, teal for the guest, green for a new child.
// One sheet on the dialog for all of them: a sheet of each button's own is parsed once for each button.
QString buttonStyle(const char *selector, const char *top, const char *bottom, const char *border)
{
    return QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
                          " border: 2px solid %4; border-radius: 10px; color: #4A2300; padding: 0 6px; }"
                          "%1:hover { border-color: #8A3C00; }"
                          "%1:focus { border: 4px solid #0E7C76; }"
                          "%1:pressed { background: %3; }")
        .arg(QLatin1String(selector), QLatin1String(top), QLatin1String(bottom), QLatin1String(border));
}

const QString fieldStyle = QStringLiteral("QLineEdit { background: white; border: 2px solid #E0A060; border-radius: 8px;"
                                          " padding: 0 8px; color: #4A2300; }"
                                          "QLineEdit:focus { border-color: #0E7C76; }");

constexpr int BadgeSize = 30;
constexpr int BadgeLeft = 8;
constexpr int NameLeft = BadgeLeft + BadgeSize + 4;
constexpr int NameRight = 6;
constexpr int NameHeight = ButtonHeight - 8;
constexpr int SmallestName = 11;

// Where a child's name goes on the button: right of the badge, within the border.
QRect nameRect(QSize button)
{
    const int height = Skin::scaled(NameHeight);
    return QRect(Skin::scaled(NameLeft), (button.height() - height) / 2,
                 button.width() - Skin::scaled(NameLeft) - Skin::scaled(NameRight), height);
}

bool fitsIn(const QFont &font, const QString &name, QSize room)
{
    const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(), room), Qt::TextWordWrap, name);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The largest font up to 18 pixels in which the whole name fits its button, wrapped at its
// spaces and hyphens; a name that fits nowhere is wrapped anywhere in the smallest.
QFont fontFor(const QString &name)
{
    const QSize room = nameRect(Skin::scaled(QSize(ButtonWidth, ButtonHeight))).size();
    for (int size = 18; size > SmallestName; --size) {
        const QFont font = Fonts::liberationSans(size, true);
        if (fitsIn(font, name, room))
            return font;
    }
    return Fonts::liberationSans(SmallestName, true);
}

// A child's button: the badge of the child's colour with the first letter, the name whole beside it.
class ChildButton : public QPushButton
{
public:
    ChildButton(const QString &name, QWidget *parent) : QPushButton(name, parent)
    {
        setObjectName(QStringLiteral("BUczen"));
        setFont(fontFor(name));
        setToolTip(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear(); // the sheet's border, hover and focus, without a text it would cut
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setRenderHint(QPainter::Antialiasing);
        const int badgeSize = Skin::scaled(BadgeSize);
        const QRect badge(Skin::scaled(BadgeLeft), (height() - badgeSize) / 2, badgeSize, badgeSize);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(ChildrenDialog::colourOf(text()));
        painter.drawEllipse(badge);
        painter.setFont(Fonts::liberationSans(18, true));
        painter.drawText(badge, Qt::AlignCenter, text().left(1).toUpper());
        painter.setFont(font());
        painter.setPen(option.palette.color(QPalette::ButtonText));
        const QRect room = nameRect(size());
        painter.drawText(room, Qt::AlignCenter | (ChildrenDialog::nameFitsByWords(this) ? Qt::TextWordWrap : Qt::TextWrapAnywhere),
                         text());
    }
};

// The name as a child may type it: small letters without the Polish marks (ł as l).
QString plainLetters(const QString &text)
{
    QString plain;
    for (const QChar letter : text.normalized(QString::NormalizationForm_D)) {
        if (letter.category() == QChar::Mark_NonSpacing)
            continue;
        plain += letter == u'ł' || letter == u'Ł' ? QChar(u'l') : letter.toLower();
    }
    return plain;
}

} // namespace

bool ChildrenDialog::nameMatches(const QString &name, const QString &typed)
{
    const QString plainTyped = plainLetters(typed.trimmed());
    const QString plainName = plainLetters(name);
    return plainName.startsWith(plainTyped) || plainName.contains(QLatin1Char(' ') + plainTyped)
        || plainName.contains(QLatin1Char('-') + plainTyped);
}

bool ChildrenDialog::nameFitsByWords(const QPushButton *button)
{
    return button->font().pixelSize() >= SmallestName && fitsIn(button->font(), button->text(), nameRect(button->size()).size());
}

QColor ChildrenDialog::colourOf(const QString &name)
{
    // Dark enough for a white letter; told apart in black and white by the letter.
    static const QColor palette[] = {QColor(0xC6, 0x28, 0x28), QColor(0x15, 0x65, 0xC0), QColor(0x2E, 0x7D, 0x32),
                                     QColor(0x6A, 0x1B, 0x9A), QColor(0xBF, 0x36, 0x0C), QColor(0x00, 0x69, 0x7C),
                                     QColor(0xAD, 0x14, 0x57), QColor(0x5D, 0x40, 0x37)};
    // FNV-1a over the name's letters: the same colour on every run and every computer.
    quint32 hash = 2166136261u;
    for (const QChar letter : name) {
        hash ^= letter.unicode();
        hash *= 16777619u;
    }
    return palette[hash % std::size(palette)];
}

ChildrenDialog::ChildrenDialog(QWidget *parent, bool childrenAddedHere)
    : TDialog("FUczniowie", QSize(widthFor(5), 400), parent)
{
    setStyleSheet(QStringLiteral("#FUczniowie { background: #FFF6EA; border: 2px solid #E07B1F; }")
                  + buttonStyle("QPushButton#BUczen", "#FFE7CC", "#FDBB78", "#D9792A")
                  + buttonStyle("QPushButton#BGosc", "#C9F1EC", "#6FCFC8", "#2E9C95")
                  + buttonStyle("QPushButton#BNowy", "#D9F6D3", "#84D67A", "#3F9A36"));
    LTytul = new TLabel("LTytul", this, QRect()); // placed with the buttons, as wide as they need
    LTytul->setCaption(cp1250("Kto ćwiczy?"));
    LTytul->setFont(Fonts::liberationSans(24, true));
    LTytul->setAlignment(Qt::AlignCenter);
    LTytul->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FDB86F, stop:1 #EE7F1B);"
                                         " color: white; border: 2px solid #E07B1F;"));
    LKomunikat = new TLabel("LKomunikat", this, QRect());
    LKomunikat->setFont(Fonts::liberationSans(14, true));
    LKomunikat->setWordWrap(true);
    LKomunikat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LKomunikat->setStyleSheet(QStringLiteral("color: #A01010"));

    EFiltr = new QLineEdit(this);
    EFiltr->setObjectName(QStringLiteral("EFiltr"));
    EFiltr->setFont(Fonts::liberationSans(18));
    EFiltr->setStyleSheet(fieldStyle);
    EFiltr->setPlaceholderText(text("Szukaj: wpisz pierwsze litery imienia"));
    EFiltr->setAccessibleName(text("Szukaj ucznia"));
    EFiltr->setAccessibleDescription(text("Wpisz pierwsze litery imienia albo nazwiska"));
    connect(EFiltr, &QLineEdit::textChanged, this, [this] { placeButtons(); });
    // Enter in the filter chooses the first child it leaves.
    connect(EFiltr, &QLineEdit::returnPressed, this, [this] {
        for (QPushButton *button : std::as_const(m_buttons))
            if (button->isVisible()) {
                button->click();
                return;
            }
    });
    LReszta = new TLabel("LReszta", this, QRect());
    LReszta->setFont(Fonts::liberationSans(16, true));
    LReszta->setWordWrap(true);
    LReszta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LReszta->setStyleSheet(QStringLiteral("color: #4A2300"));
    LReszta->shrinkToFit(10); // beside the filter on the narrowest screen too
    LReszta->hide();

    m_group = new QButtonGroup(this);
    m_group->setExclusive(false); // a group only so that the arrows move between the buttons

    BGosc = new QPushButton(text("Gość"), this);
    BGosc->setObjectName(QStringLiteral("BGosc"));
    BGosc->setToolTip(text("Ćwiczy ktoś, czyich błędów nigdzie się nie zapisuje"));
    connect(BGosc, &QPushButton::clicked, this, [this] { runGuarded([this] { BGoscClick(); }); });
    ENowy = new QLineEdit(this);
    ENowy->setObjectName(QStringLiteral("ENowy"));
    ENowy->setStyleSheet(fieldStyle);
    ENowy->setMaxLength(60); // longer is refused with its reason, not cut
    ENowy->setAccessibleName(text("Imię nowego ucznia"));
    connect(ENowy, &QLineEdit::returnPressed, this, [this] { runGuarded([this] { BNowyClick(); }); });
    BNowy = new QPushButton(text("Nowy uczeń"), this);
    BNowy->setObjectName(QStringLiteral("BNowy"));
    BNowy->setAccessibleDescription(text("Dodaje ucznia o imieniu wpisanym w polu obok"));
    connect(BNowy, &QPushButton::clicked, this, [this] { runGuarded([this] { BNowyClick(); }); });
    for (QWidget *control : {static_cast<QWidget *>(BGosc), static_cast<QWidget *>(ENowy), static_cast<QWidget *>(BNowy)})
        control->setFont(Fonts::liberationSans(18, true));
    m_group->addButton(BGosc);
    m_group->addButton(BNowy);
    // Where the school adds children with the teacher's tool only, a child cannot add one here.
    if (!childrenAddedHere) {
        ENowy->hide();
        BNowy->hide();
        m_group->removeButton(BNowy);
    }

    CZeszyt = new QCheckBox(text("Daj wybranemu uczniowi zeszyt powtórek sprzed dodania uczniów"), this);
    CZeszyt->setObjectName(QStringLiteral("CZeszyt"));
    CZeszyt->setFont(Fonts::liberationSans(16, true));
    CZeszyt->setStyleSheet(QStringLiteral("QCheckBox { color: #4A2300; } QCheckBox::indicator { width: 24px; height: 24px; }"));
    CZeszyt->hide();
}

std::optional<ChildrenDialog::Choice> ChildrenDialog::ask(Children &children, const QString &note, const QString &ownNotebook)
{
    m_children = &children;
    m_ownNotebook = ownNotebook;
    m_choice.reset();
    CZeszyt->setChecked(false);
    CZeszyt->setVisible(!ownNotebook.isEmpty());
    EFiltr->clear();
    ENowy->clear();
    // The chooser opens at once, with the guest; the children's buttons come when the folder answers.
    m_listed = false;
    m_checking.clear();
    showChildren({});
    say(note.isEmpty() ? text("Szukam uczniów…") : note);
    const int asking = ++m_asking;
    children.listingLater(this, [this, asking, note](const Children::Listing &listing) {
        if (asking == m_asking && m_children)
            showListing(listing, note);
    });
    exec();
    m_children = nullptr;
    return m_choice;
}

void ChildrenDialog::showListing(const Children::Listing &listing, const QString &note)
{
    // Focus left where the chooser put it when it opened goes to the first child (or the filter).
    const bool focusUntouched = !focusWidget() || focusWidget() == BGosc;
    showChildren(listing.names);
    QString line = note;
    if (!listing.trouble.isEmpty() && (m_children->named() || !m_buttons.isEmpty() || !listing.answered))
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + listing.trouble + text(" Możesz ćwiczyć jako Gość.");
    say(line);
    m_listed = true;
    if (isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(placeOnScreen(size(), screen->availableGeometry()));
        if (focusUntouched)
            focusFirst();
    }
}

void ChildrenDialog::showChildren(const QStringList &names)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QString &name : names) {
        auto *button = new ChildButton(name, this);
        connect(button, &QPushButton::clicked, this, [this, name] { runGuarded([this, name] { childClick(name); }); });
        m_group->addButton(button);
        m_buttons << button;
    }
    fitToScreen();
    placeButtons();
}

// As many columns (three to five) and rows (two to eight) as the screen has room for; the
// filter when there are more children than that, or more than twelve.
void ChildrenDialog::fitToScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = (screen ? screen->availableGeometry().size() : QSize(1024, 768)) / Skin::scale(); // in the skin's pixels
    m_columns = std::clamp((available.width() - 2 * Margin + Gap) / (ButtonWidth + Gap), 3, 5);
    const int offer = CZeszyt->isHidden() ? 0 : OfferHeight + Gap;
    const auto rowsBeside = [&](int filter) {
        const int room = available.height() - GridTop - filter - Gap - offer - ButtonHeight - Margin;
        return std::clamp(room / (ButtonHeight + Gap), 2, 8);
    };
    m_rows = rowsBeside(0);
    const bool filtered = m_buttons.size() > std::min(ShownWithoutFilter, m_columns * m_rows);
    if (filtered)
        m_rows = rowsBeside(FieldHeight + Gap);
    EFiltr->setVisible(filtered);
}

// The children matching the filter fill the grid row by row; the field and the guest's row lie below.
void ChildrenDialog::placeButtons()
{
    // isHidden: the dialog itself is not shown yet when its children are first placed.
    const QString filter = EFiltr->isHidden() ? QString() : EFiltr->text().trimmed();
    const int width = widthFor(m_columns);
    LTytul->setGeometry(Skin::scaled(QRect(0, 0, width, TitleHeight)));
    LKomunikat->setGeometry(Skin::scaled(QRect(Margin, LineTop, width - 2 * Margin, LineHeight)));
    int top = GridTop;
    const int filterTop = top;
    if (!EFiltr->isHidden()) {
        EFiltr->setGeometry(Skin::scaled(QRect(Margin, top, FilterWidth, FieldHeight)));
        top += FieldHeight + Gap;
    }
    // A family's few children, one row of them, stand in the middle rather than at the left.
    const int left = Margin + std::max(0, m_columns - int(m_buttons.size())) * (ButtonWidth + Gap) / 2;
    int shown = 0, leftOut = 0;
    for (QPushButton *button : std::as_const(m_buttons)) {
        const bool matches = nameMatches(button->text(), filter);
        const bool placed = matches && shown < m_columns * m_rows;
        button->setVisible(placed);
        if (!placed) {
            leftOut += matches;
            continue;
        }
        const int row = shown / m_columns, column = shown % m_columns;
        button->setGeometry(Skin::scaled(QRect(left + column * (ButtonWidth + Gap), top + row * (ButtonHeight + Gap), ButtonWidth, ButtonHeight)));
        ++shown;
    }
    // A child who misses their name among the buttons is told that there are more, and how to find them.
    // A filter that finds nobody says so, so that the child looks at the letters typed.
    const bool nobody = shown == 0 && !filter.isEmpty();
    LReszta->setVisible(leftOut > 0 || nobody);
    LReszta->setGeometry(Skin::scaled(QRect(Margin + FilterWidth + Gap, filterTop, width - 2 * Margin - FilterWidth - Gap, FieldHeight)));
    if (leftOut > 0)
        LReszta->setCaption(cp1250("Jeszcze ") + *Cp1250::fromUnicode(countOf(leftOut, "uczeń", "uczniowie", "uczniów"))
                            + cp1250(" –\rwpisz pierwsze litery imienia"));
    else if (nobody)
        LReszta->setCaption(cp1250("Nikt nie ma takiego imienia.\rSprawdź litery."));
    // The grid gets no taller than the screen has room for: a long class is found by its filter.
    const int rows = std::min((int(m_buttons.size()) + m_columns - 1) / m_columns, m_rows);
    if (rows > 0)
        top += rows * (ButtonHeight + Gap) + Gap;
    if (!CZeszyt->isHidden()) {
        CZeszyt->setGeometry(Skin::scaled(QRect(Margin, top, width - 2 * Margin, OfferHeight)));
        top += OfferHeight + Gap;
    }
    // The guest in the first column, the new child's button in the last, its name field
    // over up to two columns before it.
    BGosc->setGeometry(Skin::scaled(QRect(Margin, top, ButtonWidth, ButtonHeight)));
    const int fieldColumn = std::max(1, m_columns - 3);
    ENowy->setGeometry(Skin::scaled(QRect(Margin + fieldColumn * (ButtonWidth + Gap), top + 4,
                                      (m_columns - 1 - fieldColumn) * (ButtonWidth + Gap) - Gap, ButtonHeight - 8)));
    ENowy->setPlaceholderText(text(fieldColumn < m_columns - 2 ? "Imię nowego ucznia" : "Imię ucznia"));
    BNowy->setGeometry(Skin::scaled(QRect(Margin + (m_columns - 1) * (ButtonWidth + Gap), top, ButtonWidth, ButtonHeight)));
    setFixedSize(Skin::scaled(QSize(width, top + ButtonHeight + Margin)));
}

void ChildrenDialog::FormShow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(placeOnScreen(size(), screen->availableGeometry()));
    focusFirst();
}

void ChildrenDialog::focusFirst()
{
    QWidget *first = !EFiltr->isHidden() ? static_cast<QWidget *>(EFiltr)
        : m_buttons.isEmpty()            ? static_cast<QWidget *>(BGosc)
                                         : static_cast<QWidget *>(m_buttons.first());
    first->setFocus();
}

void ChildrenDialog::say(const QString &line)
{
    LKomunikat->setText(line);
}

// The child's folder is checked off the window's thread; the child clicked last is the one chosen.
void ChildrenDialog::childClick(const QString &name)
{
    m_checking = name;
    // A share that takes its time: the child sees that the click was taken.
    QTimer::singleShot(300, this, [this, name, asking = m_asking] {
        if (asking == m_asking && m_checking == name)
            say(QStringLiteral("Szukam folderu ucznia %1…").arg(name));
    });
    m_children->troubleOfLater(name, this, [this, name, asking = m_asking](const QString &trouble) {
        if (asking != m_asking || m_checking != name || !m_children)
            return;
        m_checking.clear();
        if (!trouble.isEmpty()) {
            say(trouble + text(" Możesz ćwiczyć jako Gość."));
            return;
        }
        if (!giveOwnNotebookTo(name))
            return;
        m_choice = Choice{name};
        accept();
    });
}

// When asked to: the notebook from before children existed becomes the child's; what
// keeps it from being given is said, and the chooser stays open.
bool ChildrenDialog::giveOwnNotebookTo(const QString &name)
{
    if (CZeszyt->isHidden() || !CZeszyt->isChecked())
        return true;
    try {
        m_children->giveNotebook(m_ownNotebook, name);
    } catch (const AppError &error) {
        say(error.message());
        return false;
    }
    return true;
}

void ChildrenDialog::BGoscClick()
{
    m_checking.clear();
    m_choice = Choice{};
    accept();
}

void ChildrenDialog::BNowyClick()
{
    try {
        const QString name = m_children->add(ENowy->text());
        if (!giveOwnNotebookTo(name))
            return;
        m_choice = Choice{name};
        accept();
    } catch (const AppError &error) {
        say(error.message());
        ENowy->setFocus();
    }
}

void ChildrenDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Letters typed on a button go to the filter.
    const QString typed = event->text();
    if (!EFiltr->isHidden() && !EFiltr->hasFocus() && !ENowy->hasFocus() && typed.size() == 1 && typed[0].isLetter()) {
        EFiltr->setFocus();
        EFiltr->insert(typed);
        return;
    }
    TDialog::keyPressEvent(event);
}
