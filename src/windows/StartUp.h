#pragma once

#include "Children.h"
#include "SchoolSettings.h"

#include <QString>
#include <QStringList>

// What a run of the trainer starts with, found once by main: the user's own folder, the
// children's folder (the settings' or the user's own) and the child named on the command
// line (pisomir --uczen NAME, or --uczen=NAME), who practises without the chooser. The
// windows are handed it (CreateForms); the tests hand temporary folders instead.
struct StartUp
{
    QString userFolder;
    Children children;
    QString askedChild;
    SchoolSettings school; // what the school set for every child here

    static StartUp ofThisRun(const QStringList &arguments);
    static QString askedChildIn(const QStringList &arguments);
};
