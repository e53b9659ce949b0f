#include "UserFolder.h"

#include <QDir>

QString UserFolder::path(const QProcessEnvironment &environment)
{
    const QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome))
        return dataHome + QStringLiteral("/pisomir");
    // A relative HOME would put the notebook wherever the program happens to start.
    const QString home = environment.value(QStringLiteral("HOME"));
    if (!QDir::isAbsolutePath(home))
        return {};
    return home + QStringLiteral("/.local/share/pisomir");
}

QString UserFolder::variable()
{
    return QStringLiteral("HOME");
}
