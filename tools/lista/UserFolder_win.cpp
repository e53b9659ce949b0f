#include "Prepare.h"

#include <QDir>

QString userListsFolder(const QProcessEnvironment &environment)
{
    const QString appData = environment.value(QStringLiteral("APPDATA"));
    if (!QDir::isAbsolutePath(appData))
        return {};
    return QDir::fromNativeSeparators(appData) + QStringLiteral("/Pisomir");
}

QString userListsVariable()
{
    return QStringLiteral("APPDATA");
}
