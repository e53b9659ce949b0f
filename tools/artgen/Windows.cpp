/*
 * Paints the fixed backgrounds of the main, statistics, settings, grade and about windows. Each
 * function makes a canvas of the window's size, sets the render hints and paints from back to
 * front with the Style pieces, then returns the image. Coordinates are absolute pixels of that
 * canvas, and many of them mark places that controls or swapped pictures cover at run time, so
 * moving one here means moving its counterpart too. paleLetters and titleStrip serve the main
 * window alone, while paintIcon and paintNextWordButton bring in artwork shared with other
 * pictures.
 */
#include "Pictures.h"

#include <QLinearGradient>

using Style::Look;

namespace {

struct PaleLetter {
    // UTF-8 bytes, decoded when the letter is drawn.
    const char *text;
    QPointF position; // baseline start
    int pixelSize;
    // Degrees about the baseline start; positive values turn clockwise, as y points down.
    qreal angle;
    QColor color;
};

void paleLetters(QPainter &painter)
{
    // The fourth number is the alpha: 36 to 46 of 255 leaves the letters as a faint tint on the
    // background.
    const QColor orange(0xF5, 0x8A, 0x1F, 46);
    const QColor teal(0x23, 0x9E, 0x96, 42);
    const QColor blue(0x3A, 0x7F, 0xD5, 40);
    const QColor purple(0x8A, 0x5C, 0xC2, 38);
    const QColor red(0xE0, 0x40, 0x40, 36);
    const PaleLetter letters[] = {
        {"ó", {28, 118}, 84, -12, orange},
        {"rz", {104, 200}, 64, 10, teal},
        {"h", {30, 300}, 86, 6, blue},
        {"ch", {112, 352}, 60, -8, purple},
        {"u", {120, 96}, 54, 14, blue},
        {"u", {556, 176}, 88, 8, red},
        {"ch", {588, 276}, 62, -10, orange},
        {"ż", {552, 388}, 80, 12, teal},
        {"h", {634, 440}, 52, -6, purple},
        {"rz", {572, 96}, 48, -8, teal},
        {"ó", {512, 462}, 44, 10, orange},
        {"h", {186, 466}, 40, -10, teal},
        {"u", {300, 464}, 40, 6, purple},
        {"ż", {392, 466}, 40, -6, red},
    };
    for (const PaleLetter &letter : letters) {
        painter.save();
        // Moving the origin to the baseline start makes the letter turn about that point. Move and
        // rotation would add up from one letter to the next without the save and restore around
        // them.
        painter.translate(letter.position);
        painter.rotate(letter.angle);
        painter.setFont(Style::font(letter.pixelSize));
        painter.setPen(letter.color);
        painter.drawText(QPointF(0, 0), QString::fromUtf8(letter.text));
        painter.restore();
    }
}

// Pen and brush stay changed after the call, so the caller has to set its own before it draws on.
void titleMark(QPainter &painter, const QRectF &rect)
{
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1));
    painter.setBrush(QColor(255, 255, 255, 55));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void titleStrip(QPainter &painter)
{
    // The strip runs from x = 3 to 697 and starts at y = 2, just within the 2 pixel window frame.
    const QRectF strip(3, 2, 694, 29);
    QLinearGradient fill(strip.topLeft(), strip.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xB5, 0x5A));
    fill.setColorAt(1, QColor(0xEB, 0x6E, 0x12));
    painter.setPen(QPen(QColor(0xC0, 0x55, 0x08), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(strip.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    // At 20 pixels the 32-unit grid shrinks by 0.625, so the black letter outline is drawn with a
    // pen of 1.25 pixels.
    paintIcon(painter, QRectF(10, 6, 20, 20));
    painter.setFont(Style::font(17));
    Style::shadowedText(painter, QRectF(36, 5, 300, 21), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Pisomir 2.0"), Qt::white, QColor(0x9A, 0x40, 0x00));

    // Help, minimise and close lie exactly under their hotspots.
    const QRectF help(639, 8, 12, 17), minimise(655, 9, 12, 17), close(671, 8, 12, 17);
    titleMark(painter, help);
    titleMark(painter, minimise);
    titleMark(painter, close);
    painter.setFont(Style::font(13));
    painter.setPen(Qt::white);
    painter.drawText(help.translated(0, 0.5), Qt::AlignCenter, QStringLiteral("?"));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The signs are centred in their marks by hand: this line spans 658 to 664 about x = 661, the
    // middle of minimise, and the cross is centred on (677, 16.5), the middle of close.
    painter.drawLine(QPointF(658, 20.5), QPointF(664, 20.5));
    painter.drawLine(QPointF(674, 13), QPointF(680, 20));
    painter.drawLine(QPointF(680, 13), QPointF(674, 20));
}

} // namespace

QImage mainWindowBackground()
{
    QImage image = Style::canvas(700, 500);
    QPainter painter(&image);
    Style::prepare(painter);

    QLinearGradient back(0, 0, 0, 500);
    back.setColorAt(0, QColor(0xFF, 0xF7, 0xE3));
    back.setColorAt(1, QColor(0xFF, 0xE2, 0xBA));
    painter.fillRect(image.rect(), back);
    // The letters, the pencil and the stars come right after the gradient, so the cards painted
    // later cover whatever reaches under them.
    paleLetters(painter);
    Style::pencil(painter, QPointF(30, 432), 120, -30);
    Style::star(painter, QPointF(500, 108), 7, QColor(0xFF, 0xD8, 0x5A));
    Style::star(painter, QPointF(190, 56), 6, QColor(0xFF, 0xD8, 0x5A));
    Style::star(painter, QPointF(160, 300), 5, QColor(0xFF, 0xD8, 0x5A));

    painter.setPen(QPen(QColor(0xD0, 0x7A, 0x25), 2));
    // Without a brush drawRect leaves the inside alone; a filled one would wipe out the gradient
    // and the letters.
    painter.setBrush(Qt::NoBrush);
    // An inset of 1 with a 2 pixel pen covers exactly the outermost two pixels of the window.
    painter.drawRect(QRectF(1, 1, 698, 498));
    titleStrip(painter);

    // Frame of the word-set banner.
    const QRectF banner(215, 40, 310, 50);
    Style::softShadow(painter, banner.adjusted(-5, -5, 5, 5), 14);
    painter.setPen(QPen(QColor(0xC0, 0x60, 0x10), 1));
    painter.setBrush(QColor(0xF5, 0x9A, 0x3C));
    painter.drawRoundedRect(banner.adjusted(-5, -5, 5, 5), 16, 16);
    painter.fillRect(banner, QColor(0xFF, 0xF3, 0xDC));

    // The word: a white field for the word, the answer buttons and the next-word button.
    const QRectF wordCard(214, 116, 238, 182);
    Style::softShadow(painter, wordCard, 12);
    Style::card(painter, wordCard, QStringLiteral("Wyraz"), Style::Orange, 26);
    Style::field(painter, QRectF(250, 156, 173, 31));
    // 165 x 60 leaves a margin of 5 pixels round a centred 155 x 50 picture from answerButtons.
    Style::field(painter, QRectF(251, 190, 165, 60), QColor(0xF6, 0xE2, 0xC2));
    Style::softShadow(painter, QRectF(240, 256, 182, 25), 8, 3);
    // Same size as the pictures from nextWordButton, so a swapped picture can cover the painted
    // button exactly.
    paintNextWordButton(painter, QRectF(240, 256, 182, 25), Look::Coloured);

    // The verdict and, under it, the rule of the word on up to two lines.
    const QRectF gradeCard(180, 312, 308, 112);
    Style::softShadow(painter, gradeCard, 12);
    Style::card(painter, gradeCard, QStringLiteral("Ocena"), Style::Teal, 24);
    Style::field(painter, QRectF(189, 346, 290, 68), QColor(0xFF, 0xF7, 0xE3));

    Style::softShadow(painter, QRectF(18, 448, 119, 20), 8, 3);
    Style::button(painter, QRectF(18, 448, 119, 20), QStringLiteral("Ustawienia"), 13,
                  QColor(0x7E, 0xD6, 0xC9), Look::Coloured);

    // The status line is written in white on black.
    painter.fillRect(QRectF(0, 474, 700, 2), QColor(0xEB, 0x6E, 0x12));
    // Painted last and across the full width, so the black also covers the lower edge of the
    // window frame.
    painter.fillRect(QRectF(0, 476, 700, 24), Qt::black);
    return image;
}

QImage statisticsBackground()
{
    QImage image = Style::canvas(143, 336, QColor(0xFF, 0xF0, 0xD6));
    QPainter painter(&image);
    Style::prepare(painter);
    Style::card(painter, QRectF(1, 1, 141, 334), QStringLiteral("Punktacja"), Style::Blue, 30, 15);

    // Soft trays behind the time gauge and the three score gauges.
    Style::field(painter, QRectF(21, 34, 30, 204), QColor(0xFF, 0xFF, 0xFF));
    Style::field(painter, QRectF(51.5, 34, 73, 204), QColor(0xFF, 0xFF, 0xFF));

    // The gauges cover these rectangles; each gets a frame and a colour mark below it.
    const struct { int left; QColor color; } gauges[] = {
        {27, QColor(0x6E, 0x6E, 0x6E)},
        {57, QColor(0x04, 0xAA, 0x11)},
        {79, QColor(0x00, 0x00, 0xD5)},
        {101, QColor(0xD7, 0x00, 0x00)},
    };
    for (const auto &gauge : gauges) {
        // The frame is 2.5 pixels wider than the gauge on each side. Score gauges stand 22 pixels
        // apart, so neighbouring frames overlap by one pixel: the first ends at 77.5 and the
        // second starts at 76.5.
        const QRectF place(gauge.left, 40, 18, 185);
        painter.setPen(QPen(QColor(0xB8, 0xA0, 0x80), 1));
        painter.setBrush(QColor(0xD6, 0xD6, 0xD6));
        painter.drawRoundedRect(place.adjusted(-2.5, -2.5, 2.5, 2.5), 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gauge.color);
        // The gauge ends at y = 225; the mark from 229 to 234 clears the frame and still lies in
        // the tray, which ends at 238.
        painter.drawRoundedRect(QRectF(gauge.left + 1, 229, 16, 5), 2, 2);
    }

    // The first three colours repeat those of the score gauges above, so a change in one table has
    // to be made in the other as well.
    const struct { const char *text; QColor color; } legend[] = {
        {"Ogółem", QColor(0x04, 0xAA, 0x11)},
        {"Poprawne", QColor(0x00, 0x00, 0xD5)},
        {"Błędne", QColor(0xD7, 0x00, 0x00)},
        {"Czas", QColor(0x55, 0x55, 0x55)},
    };
    painter.setFont(Style::font(13));
    // The rows start at 248, 269, 290 and 311, so the last box ends at 324.5, above the card's
    // lower edge at 335.
    qreal top = 248;
    for (const auto &entry : legend) {
        painter.setPen(QPen(entry.color.darker(150), 1));
        painter.setBrush(entry.color);
        painter.drawRoundedRect(QRectF(24.5, top + 0.5, 13, 13), 3, 3);
        painter.setPen(Style::Ink);
        // The text box is taller than the colour box, and starting 3 pixels higher gives both the
        // same middle, top + 7.
        painter.drawText(QRectF(46, top - 3, 90, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(entry.text));
        top += 21;
    }
    return image;
}

QImage settingsBackground()
{
    QImage image = Style::canvas(313, 379, QColor(0xFF, 0xF0, 0xD6));
    QPainter painter(&image);
    Style::prepare(painter);
    Style::card(painter, QRectF(1, 1, 311, 377), QStringLiteral("Ustawienia"), Style::Orange, 30);

    // White beds a little larger than the radio groups placed over them.
    const QRectF groups[] = {
        {21, 35, 265, 102}, {21, 146, 129, 105}, {165, 146, 121, 105}, {21, 261, 129, 65}, {165, 261, 121, 65},
    };
    // The first bed starts at y = 32, just under the heading band that ends at 31. Beds side by
    // side keep a gap of 9 pixels, from 153 to 162.
    for (const QRectF &group : groups)
        Style::field(painter, group.adjusted(-3, -3, 3, 3));

    painter.setPen(QPen(QColor(0xF0, 0xB0, 0x70), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(18, 336), QPointF(295, 336));
    // At angle 0 the pencil lies flat from x = 22 to 152, about 9 pixels to either side of y =
    // 352, which keeps it below the dashed line and left of the buttons.
    Style::pencil(painter, QPointF(22, 352), 130, 0);

    Style::button(painter, QRectF(180, 344, 47, 15), QStringLiteral("Anuluj"), 11,
                  QColor(0xFF, 0x9E, 0x8E), Look::Coloured);
    Style::button(painter, QRectF(248, 344, 47, 15), QStringLiteral("Zmień"), 11, Style::Mint, Look::Coloured);
    return image;
}

QImage gradeBackground()
{
    QImage image = Style::canvas(325, 110, QColor(0xFF, 0xF0, 0xD6));
    QPainter painter(&image);
    Style::prepare(painter);
    Style::card(painter, QRectF(1, 1, 323, 108), QStringLiteral("Ocena"), Style::Teal, 26);
    // The field ends at y = 72, and the stars and the button below it share the strip that is left
    // above the card's border.
    Style::field(painter, QRectF(11, 29, 305, 43), QColor(0xFF, 0xFE, 0xF8));

    Style::star(painter, QPointF(28, 88), 9, Style::Sun);
    Style::star(painter, QPointF(52, 90), 7, QColor(0xFF, 0x9E, 0x8E));
    Style::star(painter, QPointF(72, 88), 9, Style::Sky);

    Style::button(painter, QRectF(258, 74, 52, 19), QStringLiteral("Zamknij"), 11, Style::Mint, Look::Coloured);
    return image;
}

QImage aboutBackground()
{
    QImage image = Style::canvas(248, 213, QColor(0xFF, 0xF0, 0xD6));
    QPainter painter(&image);
    Style::prepare(painter);
    Style::card(painter, QRectF(1, 1, 246, 211), QStringLiteral("O programie"), Style::Purple, 28);

    painter.setFont(Style::font(30));
    Style::shadowedText(painter, QRectF(0, 34, 248, 38), Qt::AlignCenter, QStringLiteral("Pisomir 2.0"),
                        QColor(0xE0, 0x6A, 0x10), QColor(0xF8, 0xD0, 0xA0), 1.5);
    // Style::card and the title left their own fonts on the painter, so each block of text from
    // here on sets the font it needs first.
    painter.setFont(Style::font(13, false));
    painter.setPen(Style::Ink);
    painter.drawText(QRectF(0, 70, 248, 18), Qt::AlignCenter, QStringLiteral("wersja 2.0"));
    painter.setFont(Style::font(13));
    painter.drawText(QRectF(0, 90, 248, 34), Qt::AlignCenter,
                     QStringLiteral("Program do nauki ortografii\ndla dzieci"));

    // The three spelling pairs, each in its own colour.
    painter.setFont(Style::font(17));
    // The left edges are given one by one because the pairs differ in width.
    const struct { const char *text; QColor color; qreal left; } pairs[] = {
        {"ó – u", QColor(0xD0, 0x20, 0x20), 24},
        {"h – ch", QColor(0x1E, 0x8A, 0x3A), 92},
        {"ż – rz", QColor(0x2A, 0x5C, 0xC8), 164},
    };
    for (const auto &pair : pairs) {
        painter.setPen(pair.color);
        painter.drawText(QRectF(pair.left, 124, 70, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(pair.text));
    }

    painter.setFont(Style::font(11, false));
    painter.setPen(Style::Ink);
    painter.drawText(QRectF(0, 147, 248, 16), Qt::AlignCenter, QStringLiteral("Autorzy: Zespół Pisomira"));

    // The default argument selects the softer colours, not those of the 16-colour palette.
    paintIcon(painter, QRectF(18, 166, 38, 38));
    Style::button(painter, QRectF(181, 177, 49, 19), QStringLiteral("Zamknij"), 11, Style::Mint, Look::Coloured);
    return image;
}
