#include "FileNames.h"

#include <QCoreApplication>

// Qt reads Windows' own UTF-16 command line, which holds every file name whole.
QStringList FileNames::arguments(int, char *[])
{
    return QCoreApplication::arguments().mid(1);
}
