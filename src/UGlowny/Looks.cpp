#include "Looks.h"

#include "Jpeg.h"
#include "ProckiU/WordList.h"
#include "Resources.h"
#include "TFGlowne.h"

#include <optional>

namespace {

std::optional<QImage> ButtonsBitmap;
std::optional<QImage> NextBitmap;

QImage decodePicture(const QByteArray &name, int bitsPerPixel)
{
    return decodeJpeg(loadResource(QStringLiteral("pictures"), QString::fromLatin1(name)), bitsPerPixel);
}

// The answer-button picture of the current word set, coloured or grey; null for
// a word set without pictures.
const char *buttonsPicture(bool coloured)
{
    switch (WordSet) {
    case 1: return coloured ? "butu" : "butusz";
    case 2: return coloured ? "buth" : "buthsz";
    case 3: return coloured ? "butz" : "butzsz";
    default: return nullptr;
    }
}

void showButtons(bool answersColoured)
{
    const char *buttons = buttonsPicture(answersColoured);
    // Without the work bitmaps (freed when the main window closed) the pictures stay.
    if (!buttons || !ButtonsBitmap || !NextBitmap)
        return;
    LoadPictureResource(buttons, *ButtonsBitmap);
    LoadPictureResource(answersColoured ? "nastepnysz" : "nastepny", *NextBitmap);
    FGlowne->ImPrzyciski->setPicture(*ButtonsBitmap);
    FGlowne->ImNastepny->setPicture(*NextBitmap);
}

} // namespace

void CreateWorkBitmaps()
{
    screenPixelFormatBits(); // fixes the decoder's pixel format for the whole run
    ButtonsBitmap.emplace();
    NextBitmap.emplace();
}

void FreeWorkBitmaps()
{
    ButtonsBitmap.reset();
    NextBitmap.reset();
}

void LoadPictureResource(const QByteArray &name, QImage &bitmap)
{
    bitmap = decodePicture(name, screenPixelFormatBits());
}

void ShowActiveLook()
{
    showButtons(true);
    FGlowne->LNastepnyWyraz->setEnabled(false);
    FGlowne->LButLeft->setEnabled(true);
    FGlowne->LButRight->setEnabled(true);
}

void ShowIdleLook()
{
    showButtons(false);
    FGlowne->LNastepnyWyraz->setEnabled(true);
    FGlowne->LButLeft->setEnabled(false);
    FGlowne->LButRight->setEnabled(false);
}

void ShowWordSetBanner()
{
    QImage banner(310, 50, QImage::Format_RGB888);
    banner.fill(Qt::white);
    switch (WordSet) {
    case 1: LoadPictureResource("wyrazyu", banner); break;
    case 2: LoadPictureResource("wyrazyh", banner); break;
    case 3: LoadPictureResource("wyrazyz", banner); break;
    default: break;
    }
    FGlowne->ImNapisTop->setPicture(banner);
}

QImage WindowPicture(const char *name)
{
    return decodePicture(name, 24);
}
