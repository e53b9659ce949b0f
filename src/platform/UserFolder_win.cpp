#include "UserFolder.h"

#include <QDir>

QString UserFolder::path(const QProcessEnvironment &environment)
{
    const QString appData = environment.value(QStringLiteral("APPDATA"));
    if (!QDir::isAbsolutePath(appData))
        return {};
    return QDir::fromNativeSeparators(appData) + QStringLiteral("/Pisomir");
}

QString UserFolder::variable()
{
    return QStringLiteral("APPDATA");
}
