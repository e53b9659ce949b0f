#pragma once

#include <QByteArray>
#include <QImage>

// The two looks of the question area: idle (no word open: grey answer buttons,
// coloured next-word button) and active (a word open: the other way round).
// The hotspots are enabled and disabled with the pictures.

// The two work bitmaps that receive the button pictures; without them a look switch
// leaves the pictures as they are.
void CreateWorkBitmaps();
void FreeWorkBitmaps();

// Decodes the picture compiled in under name (found without regard to case) into bitmap.
void LoadPictureResource(const QByteArray &name, QImage &bitmap);

void ShowActiveLook();
void ShowIdleLook();
void ShowWordSetBanner();

// A window's fixed background picture; the windows decode it when it first shows.
QImage WindowPicture(const char *name);
