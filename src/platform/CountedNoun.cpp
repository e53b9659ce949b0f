#include "CountedNoun.h"

QString countOf(qsizetype count, const char *one, const char *few, const char *many)
{
    const qsizetype tens = count % 100, ones = count % 10;
    const char *noun = count == 1 ? one : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? few : many;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}
