#include "Prepare.h"

#include <QDir>

QString userListsFolder(const QProcessEnvironment &environment)
{
    const QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome))
        return dataHome + QStringLiteral("/pisomir");
    const QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        return {};
    return home + QStringLiteral("/.local/share/pisomir");
}

QString userListsVariable()
{
    return QStringLiteral("HOME");
}
