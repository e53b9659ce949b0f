#include "TFOcena.h"

#include "Cp1250.h"
#include "ErrorBox.h"
#include "ProckiU/QuestionFlow.h"
#include "UGlowny/Looks.h"
#include "UGlowny/TFGlowne.h"

#include <QCloseEvent>

TFOcena *FOcena = nullptr;

TFOcena::TFOcena(QWidget *parent) : TDialog("FOcena", QSize(325, 110), parent)
{

    ImOcena = new TImage("ImOcena", this, QRect(0, 0, 325, 110));
    ImOcena->setPictureSource([] { return WindowPicture("ImOcena"); });
    LCloseOcena = new TLabel("LCloseOcena", this, QRect(258, 74, 52, 19));
    LOcena = new TLabel("LOcena", this, QRect(15, 31, 297, 39));

    LOcena->setFont(Fonts::arial(15, true));
    LOcena->setStyleSheet(QStringLiteral("color: #000040"));
    LOcena->setCaption(cp1250("Niedostateczny"));
    LCloseOcena->makeHotspot([this] { LCloseOcenaClick(); });
    setKeyHotspots(LCloseOcena, LCloseOcena);
}

void TFOcena::FormShow()
{
    move(FGlowne->pos() + QPoint(174, 324));
}

// The desktop's close request (Alt+F4) ends the series as the close mark does: a
// series left full would never show a grade again.
void TFOcena::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        runGuarded([this] { LCloseOcenaClick(); });
    event->accept();
}

void TFOcena::LCloseOcenaClick()
{
    accept();
    ResetSeries();
}
