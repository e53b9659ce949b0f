#include "ThisSystem.h"

#include <QDir>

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
