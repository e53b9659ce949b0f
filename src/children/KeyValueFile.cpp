#include "KeyValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

std::optional<QList<std::pair<QString, QString>>> ReadKeyValues(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QList<std::pair<QString, QString>> pairs;
    for (const QString &line : QString(decoder.decode(bytes)).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        pairs.append({line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed().toLower()});
    }
    return pairs;
}
