#include "WorkFolder.h"

#include "Errors.h"

#include <windows.h>

#include <string>

namespace {

// The working folder as a full path; the process's own until captured. Windows keeps
// a process's working folder open, so it can be neither renamed nor deleted meanwhile.
std::wstring workDir;

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

std::wstring currentFolder()
{
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return {};
    std::wstring path(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, path.data());
    if (written == 0 || written >= length)
        return {};
    path.resize(written);
    return path;
}

bool isAbsolute(const std::wstring &path)
{
    return (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'))
        || (path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/'));
}

// The path in the form that reaches past 260 characters: full, with back slashes,
// behind \\?\ (\\?\UNC\ for a share).
std::wstring extendedPath(const QString &path)
{
    std::wstring name = wide(path);
    for (wchar_t &c : name) {
        if (c == L'/')
            c = L'\\';
    }
    if (name.rfind(LR"(\\?\)", 0) == 0)
        return name;
    if (!isAbsolute(name)) {
        const std::wstring folder = workDir.empty() ? currentFolder() : workDir;
        name = folder + (folder.empty() || folder.back() == L'\\' ? L"" : L"\\") + name;
    }
    // Resolves "." and ".." the way the system would, which it does not behind \\?\.
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length != 0) {
        std::wstring full(length, L'\0');
        const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
        if (written != 0 && written < length) {
            full.resize(written);
            name = full;
        }
    }
    if (name.rfind(LR"(\\)", 0) == 0)
        return LR"(\\?\UNC\)" + name.substr(2);
    return LR"(\\?\)" + name;
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() { CloseHandle(m_handle); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

private:
    HANDLE m_handle;
};

} // namespace

QByteArray WorkFolder::read(const QString &path, qint64 maxSize, int &error, const Opened &opened)
{
    // Others may go on writing or deleting the file while it is read, as on Linux.
    const HANDLE file = CreateFileW(extendedPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw InOutError(int(GetLastError()));
    const Handle closing(file);
    // A word list is a regular file of a few kilobytes: a pipe, a device or a huge file
    // is refused (a folder does not open without backup semantics).
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !GetFileSizeEx(file, &size)
        || size.QuadPart > maxSize)
        throw InOutError(ERROR_ACCESS_DENIED);
    if (opened)
        opened(reinterpret_cast<qintptr>(file));

    QByteArray bytes(qsizetype(size.QuadPart), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &read, nullptr)) {
            error = int(GetLastError());
            break;
        }
        if (read == 0) // the file was shortened meanwhile
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

QString WorkFolder::capture()
{
    workDir = currentFolder();
    if (workDir.empty())
        return QStringLiteral(".");
    // The path as Explorer shows it, without the long-path prefix.
    std::wstring shown = workDir;
    if (shown.rfind(LR"(\\?\UNC\)", 0) == 0)
        shown = LR"(\\)" + shown.substr(8);
    else if (shown.rfind(LR"(\\?\)", 0) == 0)
        shown = shown.substr(4);
    return QString::fromStdWString(shown);
}

bool WorkFolder::writeNew(const QString &path, const QByteArray &data)
{
    const std::wstring name = extendedPath(path);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return false;
        throw InOutError(int(error));
    }
    qsizetype written = 0;
    DWORD error = ERROR_SUCCESS;
    while (written < data.size() && error == ERROR_SUCCESS) {
        DWORD put = 0;
        if (WriteFile(file, data.constData() + written, DWORD(data.size() - written), &put, nullptr))
            written += put;
        else
            error = GetLastError();
    }
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        DeleteFileW(name.c_str()); // no half-written list is left behind
        throw InOutError(int(error));
    }
    return true;
}

void WorkFolder::moveOver(const QString &from, const QString &to)
{
    if (!MoveFileExW(extendedPath(from).c_str(), extendedPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw InOutError(int(GetLastError()));
}
