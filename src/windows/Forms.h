#pragma once

#include "Children.h"
#include "SchoolSettings.h"

#include <QString>

// Creates the windows in their order (main window, settings, grade, about, the children's
// chooser) and destroys them again at the end of the run. userFolder: where the trainer
// keeps what it writes (the review notebook) when there is no child; empty when there is
// no such folder. children: the children's folder; askedChild: the child named on the
// command line, who practises without the chooser; school: what the school set for every
// child here. The program passes the user's own folders and settings, the tests their own.
void CreateForms(const QString &userFolder, const Children &children = {}, const QString &askedChild = {},
                 const SchoolSettings &school = {});
void DestroyForms();
