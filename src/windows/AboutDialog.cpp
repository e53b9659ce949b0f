#include "AboutDialog.h"

#include "Pictures.h"

AboutDialog *FAbout = nullptr;

AboutDialog::AboutDialog(QWidget *parent) : TDialog("FAbout", QSize(248, 213), parent)
{
    ImAbout = new TImage("ImAbout", this, QRect(0, 0, 248, 213));
    ImAbout->setPictureSource([] { return WindowPicture("ImAbout"); });
    LCloseAbout = new TLabel("LCloseAbout", this, QRect(181, 177, 49, 19));
    LCloseAbout->makeHotspot([this] { LCloseAboutClick(); });
    setKeyHotspots(LCloseAbout, LCloseAbout);
    LCloseAbout->setAccessibleName(QStringLiteral("Zamknij"));
}

void AboutDialog::FormShow()
{
    move(parentWidget()->pos() + Skin::scaled(QPoint(210, 146)));
}

void AboutDialog::LCloseAboutClick()
{
    accept();
}
