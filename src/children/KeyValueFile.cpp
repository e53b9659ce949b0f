/*
 * Reads the file in one bounded pass and returns its pairs in file order, a repeated key included.
 */
#include "KeyValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

std::optional<QList<std::pair<QString, QString>>> ReadKeyValues(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Never more than the bound, also of a file that grows while it is read.
    const QByteArray bytes = file.read(MaxKeyValueFileSize + 1);
    // The one byte asked for beyond the bound tells a file of exactly 65536 bytes, which is
    // accepted, from a larger one.
    if (bytes.size() > MaxKeyValueFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QList<std::pair<QString, QString>> pairs;
    for (const QString &line : QString(decoder.decode(bytes)).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Only the first equals sign divides: "Key = A=B" gives "key" and "a=b". Trimming also
        // removes the CR of a CR LF line end.
        pairs.append({line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed().toLower()});
    }
    return pairs;
}
