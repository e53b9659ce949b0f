#include "ThisSystem.h"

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

QString defaultDictionary()
{
    return QStringLiteral("/usr/share/dict/polish");
}

QString noDictionaryNote(const QString &path)
{
    return QStringLiteral("Nie ma słownika %1 (pakiet wpolish), więc pisowni wyrazów nie sprawdzam.").arg(path);
}

// Linux terminals take UTF-8 as it is.
ConsoleText::ConsoleText() = default;
ConsoleText::~ConsoleText() = default;
