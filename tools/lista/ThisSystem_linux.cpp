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

SystemFailure systemFailureOf(int code, bool pathMissing)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return pathMissing ? SystemFailure::NoFolder : SystemFailure::NoFile;
    case EACCES:
    case EPERM: return SystemFailure::NoRight;
    case EISDIR: return SystemFailure::AFolder;
    case EBUSY:
    case ETXTBSY: return SystemFailure::InUse;
    case EMFILE:
    case ENFILE: return SystemFailure::TooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return SystemFailure::DiskFull;
    case EROFS: return SystemFailure::ReadOnlyDisk;
    case EFBIG: return SystemFailure::TooBig;
    case ENAMETOOLONG: return SystemFailure::NameTooLong;
    case EIO: return SystemFailure::DiskError;
    default: return SystemFailure::Other;
    }
}

// Linux terminals take UTF-8 as it is.
std::unique_ptr<QIODevice> openStandardStream(StandardStream stream)
{
    auto file = std::make_unique<QFile>();
    file->open(stream == StandardStream::Output ? stdout : stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}
