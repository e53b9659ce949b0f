#include "ListFiles.h"

#include "Errors.h"
#include "ThisSystem.h"
#include "WordList.h"
#include "WorkFolder.h"

#include <QFile>
#include <QFileInfo>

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

namespace {

// The first free name of path with one of the suffixes, written with data.
QString writeUnder(const QString &path, const QString &suffix, const QByteArray &data)
{
    for (int n = 1; n < 100; ++n) {
        const QString name = path + suffix + (n == 1 ? QString() : QString::number(n));
        if (WorkFolder::writeNew(name, data))
            return name;
    }
    throw AppError(QStringLiteral("Plików %1%2… jest już 99; usuń niepotrzebne.").arg(path, suffix));
}

} // namespace

void replaceFile(const QString &path, const QByteArray &data)
{
    const QString written = writeUnder(path, QStringLiteral(".nowy"), data);
    try {
        WorkFolder::moveOver(written, path);
    } catch (const AppError &) {
        QFile::remove(written);
        throw;
    }
}

QString writeBackup(const QString &path, const QByteArray &data)
{
    return writeUnder(path, QStringLiteral(".kopia"), data);
}

QString reasonOf(const AppError &error)
{
    const auto *inOut = dynamic_cast<const InOutError *>(&error);
    return inOut ? failureInPolish(systemFailureOf(inOut->code(), inOut->pathMissing()), inOut->code()) : error.message();
}

QString refusalOf(const QString &path, qint64 maxSize, const QString &which)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("to folder, a nie plik.");
    if (file.isFile() && file.size() > maxSize) {
        constexpr qint64 MiB = 1024 * 1024;
        return QStringLiteral("plik ma %1 KiB, a trener czyta %2 najwyżej do %3 KiB%4.")
            .arg((file.size() + 1023) / 1024)
            .arg(which)
            .arg(maxSize / 1024)
            .arg(maxSize % MiB == 0 ? QStringLiteral(" (%1 MiB)").arg(maxSize / MiB) : QString());
    }
    if (file.exists() && !file.isFile())
        return QStringLiteral("to nie zwykły plik (np. potok albo urządzenie).");
    return {};
}

QString readProblem(const QString &path, const InOutError &error)
{
    const QString refused = refusalOf(path, MaxWordFileSize, QStringLiteral("pliki list i zasad"));
    return refused.isEmpty() ? reasonOf(error) : refused;
}
