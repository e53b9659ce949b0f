#include "ThisSystem.h"

#include <QFile>

#include <cstdio>

QString defaultDictionary()
{
    return QStringLiteral("/usr/share/dict/polish");
}

QString noDictionaryNote(const QString &path)
{
    return QStringLiteral("Nie ma słownika %1 (pakiet wpolish), więc pisowni wyrazów nie sprawdzam.").arg(path);
}

QString defaultDictionaryHelp()
{
    return QStringLiteral("(w Linuksie domyślnie /usr/share/dict/polish).");
}

QString userFolderForPeople()
{
    return QStringLiteral("~/.local/share/pisomir");
}

QString settingsForPeople()
{
    return QStringLiteral("~/.config/Pisomir/Pisomir.conf,\n      /etc/xdg/Pisomir/Pisomir.conf");
}

QString notInstalledNote()
{
    return QStringLiteral("Polecenie przygotuj działa w zainstalowanym trenerze (pakiet albo cmake --install).");
}

// Linux terminals take UTF-8 as it is.
std::unique_ptr<QIODevice> openStandardStream(StandardStream stream)
{
    auto file = std::make_unique<QFile>();
    file->open(stream == StandardStream::Output ? stdout : stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}
