#pragma once

#include "ThisSystem.h"

#include <QString>
#include <QTextStream>

// The installed word lists, found from the folder of the running program the way
// pisomir-start finds them (Dane in the data folder beside bin/).
QString shippedListsFolder(const QString &programFolder);

// Copies the three word lists from the folder shipped into target/Dane, creating
// it; a file already there is kept as it is and reported. Returns pisomir-lista's
// exit status: 0 done, 2 something could not be read, created or written.
int prepareUserFolder(const QString &shipped, const QString &target, QTextStream &out, QTextStream &err);

// pisomir-lista przygotuj: prepareUserFolder from the installed lists into the
// per-user folder of this user.
int runPrepare(QTextStream &out, QTextStream &err);
