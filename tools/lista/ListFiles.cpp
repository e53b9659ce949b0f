#include "ListFiles.h"

#include "Errors.h"
#include "ProckiU/WordList.h"
#include "WorkFolder.h"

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
    return WorkFolder::writeNew(path, data);
}
