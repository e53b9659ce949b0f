#include "ErrorTable.h"

#include <windows.h>

QString inOutMessage(int errorCode, bool pathMissing)
{
    switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
        return pathMissing ? QStringLiteral("Invalid filename") : QStringLiteral("File not found");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return QStringLiteral("Invalid filename");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("Too many open files");
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("File access denied");
    default:
        return QStringLiteral("I/O error %1").arg(errorCode);
    }
}
