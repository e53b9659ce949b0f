#include "WholeFile.h"

#include <QSaveFile>

// Unbuffered: QSaveFile would commit a file cut short by a full disk when the error came
// only while its buffer was flushed on closing.
bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit();
}
