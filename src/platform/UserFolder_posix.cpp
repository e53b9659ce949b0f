#include "UserFolder.h"

#include <QDir>

QString UserFolder::path(const QProcessEnvironment &environment)
{
    const QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome))
        return dataHome + QStringLiteral("/pisomir");
    const QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        return {};
    return home + QStringLiteral("/.local/share/pisomir");
}

QString UserFolder::variable()
{
    return QStringLiteral("HOME");
}
