#include "Forms.h"

#include "AboutDialog.h"
#include "GradeDialog.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

void CreateForms(const QString &userFolder)
{
    FGlowne = new MainWindow(userFolder);
    Fustawienia = new SettingsDialog(FGlowne);
    FOcena = new GradeDialog(FGlowne);
    FAbout = new AboutDialog(FGlowne);
}

void DestroyForms()
{
    delete FGlowne; // the dialogs go with it
    FGlowne = nullptr;
    Fustawienia = nullptr;
    FOcena = nullptr;
    FAbout = nullptr;
}
