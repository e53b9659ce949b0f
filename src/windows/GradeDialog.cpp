#include "GradeDialog.h"

#include "Cp1250.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "Pictures.h"

#include <QCloseEvent>

GradeDialog *FOcena = nullptr;

GradeDialog::GradeDialog(MainWindow *mainWindow)
    : TDialog("FOcena", QSize(325, 110), mainWindow), m_mainWindow(mainWindow)
{
    ImOcena = new TImage("ImOcena", this, QRect(0, 0, 325, 110));
    ImOcena->setPictureSource([] { return WindowPicture("ImOcena"); });
    LCloseOcena = new TLabel("LCloseOcena", this, QRect(258, 74, 52, 19));
    LOcena = new TLabel("LOcena", this, QRect(15, 31, 297, 39));

    LOcena->setFont(Fonts::liberationSans(15, true));
    LOcena->setStyleSheet(QStringLiteral("color: #000040"));
    LOcena->setCaption(cp1250("Niedostateczny"));
    LCloseOcena->makeHotspot([this] { LCloseOcenaClick(); });
    setKeyHotspots(LCloseOcena, LCloseOcena);
    LCloseOcena->setAccessibleName(QStringLiteral("Zamknij"));
}

void GradeDialog::FormShow()
{
    move(m_mainWindow->pos() + Skin::scaled(QPoint(174, 324)));
}

// The desktop's close request (Alt+F4) ends the series as the close mark does: a
// series left full would never show a grade again.
void GradeDialog::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        runGuarded([this] { LCloseOcenaClick(); });
    event->accept();
}

void GradeDialog::LCloseOcenaClick()
{
    accept();
    m_mainWindow->quiz().ResetSeries();
}
