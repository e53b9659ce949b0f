#include "ThisSystem.h"

#include <QDir>
#include <QStringDecoder>

#include <windows.h>

#include <algorithm>

QString defaultDictionary()
{
    return {};
}

QString noDictionaryNote(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Pisowni wyrazów nie sprawdzam: podaj słownik opcją --slownik PLIK (lista polskich "
                              "wyrazów w UTF-8, jeden w wierszu).");
    return QStringLiteral("Nie mogę odczytać słownika %1, więc pisowni wyrazów nie sprawdzam.")
        .arg(QDir::toNativeSeparators(path));
}

QString defaultDictionaryHelp()
{
    return QStringLiteral("(bez tej opcji pisowni nie sprawdzam).");
}

QString userFolderForPeople()
{
    return QStringLiteral("%APPDATA%/Pisomir");
}

QString settingsForPeople()
{
    return QStringLiteral("rejestr: HKLM\\Software\\Pisomir\\Pisomir\\Uczniowie, wartość Folder");
}

QString notInstalledNote()
{
    return QStringLiteral("Polecenie przygotuj działa w trenerze zainstalowanym instalatorem Pisomira; uruchom je "
                          "skrótem „Przygotuj własne listy wyrazów” z menu Start.");
}

SystemFailure systemFailureOf(int code, bool pathMissing)
{
    switch (DWORD(code)) {
    case ERROR_FILE_NOT_FOUND: return pathMissing ? SystemFailure::NoFolder : SystemFailure::NoFile;
    case ERROR_PATH_NOT_FOUND: return SystemFailure::NoFolder;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY: return SystemFailure::BadName;
    case ERROR_ACCESS_DENIED: return SystemFailure::NoRight;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return SystemFailure::InUse;
    case ERROR_TOO_MANY_OPEN_FILES: return SystemFailure::TooManyOpenFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SystemFailure::DiskFull;
    case ERROR_WRITE_PROTECT: return SystemFailure::ReadOnlyDisk;
    case ERROR_FILENAME_EXCED_RANGE: return SystemFailure::NameTooLong;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return SystemFailure::DiskError;
    case ERROR_NOT_READY: return SystemFailure::DiskNotReady;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return SystemFailure::ShareDown;
    default: return SystemFailure::Other;
    }
}

namespace {

// A console shows the bytes a program writes in its code page (852 in a Polish
// console), never as UTF-8: there the text goes as UTF-16 through WriteConsoleW.
class StandardHandle : public QIODevice
{
public:
    explicit StandardHandle(DWORD which) : m_handle(GetStdHandle(which))
    {
        DWORD mode = 0;
        m_console = m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE && GetConsoleMode(m_handle, &mode);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_console) {
            // A letter split between two writes is held until its end comes.
            const QString text = m_decoder(QByteArrayView(data, size));
            for (qsizetype done = 0; done < text.size();) {
                DWORD written = 0;
                const DWORD part = DWORD(std::min<qsizetype>(text.size() - done, 8192));
                if (!WriteConsoleW(m_handle, text.utf16() + done, part, &written, nullptr) || written == 0)
                    return -1;
                done += written;
            }
            return size;
        }
        // A file gets Windows' line ends, as the C runtime's text mode wrote them.
        const QByteArray bytes = QByteArray(data, size).replace("\n", "\r\n");
        for (qsizetype done = 0; done < bytes.size();) {
            DWORD written = 0;
            const DWORD part = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 20));
            if (!WriteFile(m_handle, bytes.constData() + done, part, &written, nullptr) || written == 0)
                return -1;
            done += written;
        }
        return size;
    }

private:
    HANDLE m_handle;
    bool m_console = false;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

} // namespace

std::unique_ptr<QIODevice> openStandardStream(StandardStream stream)
{
    return std::make_unique<StandardHandle>(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}
