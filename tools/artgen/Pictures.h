#pragma once

#include "Style.h"

#include <QImage>

// The buttons and banners that the trainer swaps at run time.
QImage answerButtons(const QString &left, const QString &right, Style::Look look); // 155 x 50
QImage nextWordButton(Style::Look look);                                            // 182 x 25
QImage wordSetBanner(const QString &first, const QString &second);                  // 310 x 50
QImage reviewBanner();                                                              // 310 x 50
void paintNextWordButton(QPainter &painter, const QRectF &rect, Style::Look look);

// The fixed window backgrounds.
QImage mainWindowBackground();  // 700 x 500
QImage statisticsBackground();  // 143 x 336
QImage settingsBackground();    // 313 x 379
QImage gradeBackground();       // 325 x 110
QImage aboutBackground();       // 248 x 213

// The application icon: yellow ó top left, blue ż bottom left, red u on the right.
QImage iconImage(int size);
// With sixteenColours the letters use the plain colours of the 16-colour palette.
void paintIcon(QPainter &painter, const QRectF &area, bool sixteenColours = false);
// Writes a 32 x 32 icon in the 16 standard colours with a transparency mask.
bool writeSixteenColourIco(const QString &path);
