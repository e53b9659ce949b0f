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

QString systemFailureInPolish(int code, bool pathMissing)
{
    switch (DWORD(code)) {
    case ERROR_FILE_NOT_FOUND:
        return pathMissing ? QStringLiteral("nie ma folderu, w którym miałby leżeć ten plik.")
                           : QStringLiteral("nie ma takiego pliku.");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("nie ma folderu, w którym miałby leżeć ten plik.");
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return QStringLiteral("Windows nie przyjmuje takiej nazwy pliku albo folderu.");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("brak uprawnień do tego pliku albo do jego folderu (albo plik jest tylko do odczytu).");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("plik jest otwarty w innym programie; zamknij go i spróbuj jeszcze raz.");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("otwartych jest za dużo plików; zamknij inne programy i spróbuj jeszcze raz.");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("na dysku nie ma już miejsca.");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("dysk jest zabezpieczony przed zapisem.");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("nazwa pliku albo ścieżka jest za długa.");
    case ERROR_NOT_READY:
        return QStringLiteral("dysk nie jest gotowy (np. pendrive został wyjęty).");
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
        return QStringLiteral("dysk sieciowy nie odpowiada.");
    default:
        return QStringLiteral("błąd systemu nr %1.").arg(code);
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
