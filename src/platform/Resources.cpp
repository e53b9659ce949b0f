#include "Resources.h"

#include "Errors.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QByteArray loadResource(const QString &folder, const QString &name)
{
    QDirIterator entries(QStringLiteral(":/") + folder, QDir::Files);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.completeBaseName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(entry.filePath());
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    throw ResourceNotFound(name);
}
