#include "ThisSystem.h"

#include <QFile>

#include <cerrno>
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

QString systemFailureInPolish(int code, bool pathMissing)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return pathMissing ? QStringLiteral("nie ma folderu, w którym miałby leżeć ten plik.")
                           : QStringLiteral("nie ma takiego pliku.");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do tego pliku albo do jego folderu.");
    case EISDIR:
        return QStringLiteral("to folder, a nie plik.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("otwartych jest za dużo plików; zamknij inne programy i spróbuj jeszcze raz.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("na dysku nie ma już miejsca.");
    case EROFS:
        return QStringLiteral("dysk jest tylko do odczytu.");
    case EFBIG:
        return QStringLiteral("plik byłby większy, niż pozwala ograniczenie rozmiaru plików.");
    case ENAMETOOLONG:
        return QStringLiteral("nazwa pliku albo ścieżka jest za długa.");
    case EIO:
        return QStringLiteral("dysk zgłosił błąd odczytu albo zapisu.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("plik jest zajęty przez inny program.");
    default:
        return QStringLiteral("błąd systemu nr %1.").arg(code);
    }
}

// Linux terminals take UTF-8 as it is.
std::unique_ptr<QIODevice> openStandardStream(StandardStream stream)
{
    auto file = std::make_unique<QFile>();
    file->open(stream == StandardStream::Output ? stdout : stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}
