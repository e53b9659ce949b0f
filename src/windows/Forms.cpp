#include "Forms.h"

#include "AboutDialog.h"
#include "ChildrenDialog.h"
#include "GradeDialog.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QGuiApplication>
#include <QScreen>

void CreateForms(const QString &userFolder, const Children &children, const QString &askedChild, const SchoolSettings &school)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    Skin::setScale(screen ? Skin::scaleFor(screen->availableGeometry().size(), school.windowScale) : 1);
    FGlowne = new MainWindow(userFolder, children, askedChild, school);
    Fustawienia = new SettingsDialog(FGlowne);
    FOcena = new GradeDialog(FGlowne);
    FAbout = new AboutDialog(FGlowne);
    FUczniowie = new ChildrenDialog(FGlowne, school.childrenAddedHere);
}

void DestroyForms()
{
    delete FGlowne; // the dialogs go with it
    FGlowne = nullptr;
    Fustawienia = nullptr;
    FOcena = nullptr;
    FAbout = nullptr;
    FUczniowie = nullptr;
}
