#include "ErrorTable.h"

#include <cerrno>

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
