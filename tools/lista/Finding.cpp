#include "Finding.h"

#include <QDir>

QString describe(const Finding &finding)
{
    if (finding.line == 0)
        return finding.text;
    return QStringLiteral("wiersz %1: %2").arg(finding.line).arg(finding.text);
}

QString quoted(const QString &text)
{
    return QStringLiteral("„%1”").arg(text);
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString countOf(qsizetype count, const char *one, const char *few, const char *many)
{
    const qsizetype tens = count % 100, ones = count % 10;
    const char *noun = count == 1 ? one : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? few : many;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}
