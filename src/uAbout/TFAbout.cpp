#include "TFAbout.h"

#include "UGlowny/Looks.h"
#include "UGlowny/TFGlowne.h"

TFAbout *FAbout = nullptr;

TFAbout::TFAbout(QWidget *parent) : TDialog("FAbout", QSize(248, 213), parent)
{
    ImAbout = new TImage("ImAbout", this, QRect(0, 0, 248, 213));
    ImAbout->setPictureSource([] { return WindowPicture("ImAbout"); });
    LCloseAbout = new TLabel("LCloseAbout", this, QRect(181, 177, 49, 19));
    LCloseAbout->makeHotspot([this] { LCloseAboutClick(); });
    setKeyHotspots(LCloseAbout, LCloseAbout);
}

void TFAbout::FormShow()
{
    move(FGlowne->pos() + QPoint(210, 146));
}

void TFAbout::LCloseAboutClick()
{
    accept();
}
