#include "WorkFolder.h"

#include "Errors.h"
#include "FileNames_posix.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The working folder the lists are opened in; the process's one until captured.
int workDir = AT_FDCWD;

// Its path when captured, to find it again; empty when the system could not give it.
QByteArray workDirCapturedPath;

// The path of the working folder, or empty when getcwd cannot give it (the folder was
// deleted, or its path is longer than PATH_MAX).
QByteArray workDirPath()
{
    char path[PATH_MAX];
    return ::getcwd(path, sizeof path) ? QByteArray(path) : QByteArray();
}

// When the captured folder has been deleted, takes the folder now at its path instead
// (one made again there, as when a teacher's folder is prepared anew).
void findWorkDirAgain()
{
    struct stat status {};
    // A deleted folder has no links left.
    if (workDir == AT_FDCWD || workDirCapturedPath.isEmpty() || ::fstat(workDir, &status) != 0 || status.st_nlink > 0)
        return;
    const int fd = ::open(workDirCapturedPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::close(workDir);
    workDir = fd;
}

// Whether the folder that should hold the file at path exists.
bool folderExists(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat status {};
    return ::fstatat(workDir, folder.constData(), &status, 0) == 0 && S_ISDIR(status.st_mode);
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

private:
    int m_fd;
};

[[noreturn]] void failWriting(int error, const QByteArray &name)
{
    throw InOutError(error, error == ENOENT && !folderExists(name));
}

} // namespace

QByteArray WorkFolder::read(const QString &path, qint64 maxSize, int &error, const Opened &opened)
{
    const QByteArray name = FileNames::encode(path);
    findWorkDirAgain();
    // Non-blocking, so that a named pipe cannot hold the program up before it is refused.
    const int fd = ::openat(workDir, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        // No folder to hold the file: missing, or a file in its place.
        throw InOutError(openError, (openError == ENOENT || openError == ENOTDIR) && !folderExists(name));
    }
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw InOutError(errno);
    // A word list is a regular file of a few kilobytes: a folder, a pipe, a device or
    // a huge file is refused.
    if (!S_ISREG(status.st_mode) || status.st_size > maxSize)
        throw InOutError(EACCES);
    if (opened)
        opened(fd);

    QByteArray bytes(status.st_size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            error = errno;
        if (read <= 0) // an error, or the file was shortened meanwhile
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

QString WorkFolder::capture()
{
    if (workDir != AT_FDCWD)
        ::close(workDir);
    // Should the folder refuse even this, the lists are looked up by the process's own.
    const int fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    workDir = fd >= 0 ? fd : AT_FDCWD;
    workDirCapturedPath = workDirPath();
    return workDirCapturedPath.isEmpty() ? QStringLiteral(".") : FileNames::decode(workDirCapturedPath);
}

bool WorkFolder::writeNew(const QString &path, const QByteArray &data)
{
    const QByteArray name = FileNames::encode(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        failWriting(errno, name);
    }
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t put = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(name.constData()); // no half-written list is left behind
            failWriting(error, name);
        }
        written += put;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        failWriting(error, name);
    }
    return true;
}

void WorkFolder::moveOver(const QString &from, const QString &to)
{
    const QByteArray target = FileNames::encode(to);
    if (::rename(FileNames::encode(from).constData(), target.constData()) != 0)
        failWriting(errno, target);
}
