#include "PracticeMark.h"

#include "WholeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdlib>

namespace {

QString pathIn(const QString &childFolder)
{
    return childFolder + QLatin1Char('/') + PracticeMark::FileName;
}

} // namespace

bool PracticeMark::write(const QString &childFolder)
{
    // Never in a folder that is gone: that would make the child again under an old name.
    if (!QFileInfo(childFolder).isDir())
        return false;
    return WriteWholeFile(pathIn(childFolder), QSysInfo::machineHostName().toUtf8() + "\r\n");
}

void PracticeMark::remove(const QString &childFolder)
{
    QFile::remove(pathIn(childFolder));
}

QString PracticeMark::computerIn(const QString &childFolder)
{
    const QFileInfo info(pathIn(childFolder));
    const QDateTime renewed = info.lastModified();
    // A mark far in the future was written under a wrong clock, and is no surer than an old one.
    if (!info.isFile() || !renewed.isValid()
        || std::abs(renewed.secsTo(QDateTime::currentDateTime())) > std::chrono::seconds(Fresh).count())
        return {};
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QString computer = QString::fromUtf8(file.read(256)).trimmed();
    return computer.isEmpty() ? QStringLiteral("?") : computer;
}
