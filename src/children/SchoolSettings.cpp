/*
 * Every setting starts from the default in a new object, and a value replaces it only in a form
 * accepted here.
 */
#include "SchoolSettings.h"

#include <QSettings>

namespace {

// "tak" or "nie", in any letter case; nothing else changes the default.
bool yesOrNo(const QSettings &settings, const QString &key, bool otherwise)
{
    // Trimmed and lowered first: " TAK " gives true, while "1" or "true" falls through to
    // otherwise.
    const QString value = settings.value(key).toString().trimmed().toLower();
    return value == QLatin1String("tak") ? true : value == QLatin1String("nie") ? false : otherwise;
}

} // namespace

SchoolSettings SchoolSettings::read()
{
    const QSettings settings(QStringLiteral("Pisomir"), QStringLiteral("Pisomir"));
    SchoolSettings school;
    school.childrenFolder = settings.value(QStringLiteral("Uczniowie/Folder")).toString().trimmed();
    school.childrenAddedHere = yesOrNo(settings, QStringLiteral("Uczniowie/Dodawanie"), true);
    school.descriptiveGrades = yesOrNo(settings, QStringLiteral("Ocena/Opisowa"), false);
    const double scale = settings.value(QStringLiteral("Okno/Skala")).toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // Comparing exactly is enough, as all four values are exact in binary; 1.3 matches none, and
    // windowScale stays 0.
    for (const double allowed : {1.0, 1.25, 1.5, 2.0})
        if (scale == allowed)
            school.windowScale = scale;
    return school;
}
