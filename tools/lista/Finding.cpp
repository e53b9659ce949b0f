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
