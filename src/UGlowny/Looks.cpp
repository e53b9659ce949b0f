#include "Looks.h"

#include "TFGlowne.h"

void CreateWorkBitmaps() {}
void FreeWorkBitmaps() {}
void LoadPictureResource(const QByteArray &, QImage &) {}

void ShowActiveLook()
{
    FGlowne->LNastepnyWyraz->setEnabled(false);
    FGlowne->LButLeft->setEnabled(true);
    FGlowne->LButRight->setEnabled(true);
}

void ShowIdleLook()
{
    FGlowne->LNastepnyWyraz->setEnabled(true);
    FGlowne->LButLeft->setEnabled(false);
    FGlowne->LButRight->setEnabled(false);
}

void ShowWordSetBanner() {}
