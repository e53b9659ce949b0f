#include "ListFiles.h"

#include "Errors.h"
#include "ProckiU/WordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int error, const QString &path)
{
    throw InOutError(error, error == ENOENT && !QFileInfo(path).absoluteDir().exists());
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    int error = 0;
    QByteArray data = ReadWordFileBytes(path, error);
    if (error != 0)
        throw InOutError(error);
    return data;
}

bool writeNewFile(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(errno, path);
    }
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t put = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData()); // no half-written list is left behind
            fail(error, path);
        }
        written += put;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(path).constData());
        fail(error, path);
    }
    return true;
}
