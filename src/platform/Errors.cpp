#include "Errors.h"

#include <cerrno>

namespace {

QString inOutMessage(int errorCode, bool pathMissing)
{
    switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
        return pathMissing ? QStringLiteral("Invalid filename") : QStringLiteral("File not found");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case EACCES:
    case EPERM:
    case EISDIR:
        return QStringLiteral("File access denied");
    default:
        return QStringLiteral("I/O error %1").arg(errorCode);
    }
}

} // namespace

InOutError::InOutError(int errorCode, bool pathMissing)
    : AppError(inOutMessage(errorCode, pathMissing)), m_errorCode(errorCode)
{
}
