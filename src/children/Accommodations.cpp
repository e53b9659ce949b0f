/*
 * Translates between the child's accommodations file and the struct the program works with. read
 * starts from the defaults and lets each recognised line change one member, with timeNamed and
 * yesOrNo judging the values; write puts down only what differs from the defaults, or removes the
 * file when nothing does. The two therefore agree that an absent key means the default. valueOf
 * holds the spelling of czas for both directions.
 */
#include "Accommodations.h"

#include "Errors.h"
#include "KeyValueFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

QString pathIn(const QString &childFolder)
{
    return childFolder + QLatin1Char('/') + Accommodations::FileName;
}

// The value of czas as the file writes it.
QLatin1String valueOf(Accommodations::Time time)
{
    switch (time) {
    case Accommodations::Time::Usual: return QLatin1String("1");
    case Accommodations::Time::OneAndHalf: return QLatin1String("1.5");
    case Accommodations::Time::Double: return QLatin1String("2");
    case Accommodations::Time::NoLimit: return QLatin1String("bez");
    }
    return QLatin1String("1");
}

} // namespace

std::optional<Accommodations::Time> Accommodations::timeNamed(const QString &value)
{
    // " 1,5 " becomes "1.5" and gives OneAndHalf, "BEZ" gives NoLimit; "1.50" equals no written
    // form and gives nothing.
    const QString v = value.trimmed().toLower().replace(QLatin1Char(','), QLatin1Char('.')); // 1,5 as a Pole writes it
    // A new Time value has to join this list as well as valueOf, or write would put down a value
    // that read then skips.
    for (const Time time : {Time::Usual, Time::OneAndHalf, Time::Double, Time::NoLimit})
        if (v == valueOf(time))
            return time;
    return std::nullopt;
}

std::optional<bool> Accommodations::yesOrNo(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("tak"))
        return true;
    if (v == QLatin1String("nie"))
        return false;
    return std::nullopt;
}

double Accommodations::timeFactor() const
{
    switch (time) {
    case Time::Usual: return 1.0;
    case Time::OneAndHalf: return 1.5;
    case Time::Double: return 2.0;
    // Zero is a mark for no time-out, not a factor: a caller has to test for it before
    // multiplying, or the word would last no time.
    case Time::NoLimit: return 0.0;
    }
    return 1.0;
}

QStringList Accommodations::described() const
{
    QStringList words;
    switch (time) {
    case Time::Usual: break;
    case Time::OneAndHalf: words << QStringLiteral("więcej czasu ×1,5"); break;
    case Time::Double: words << QStringLiteral("więcej czasu ×2"); break;
    case Time::NoLimit: words << QStringLiteral("bez limitu czasu"); break;
    }
    if (largeLetters)
        words << QStringLiteral("większe litery");
    if (colour)
        words << QStringLiteral("kolor liter");
    if (noGrade)
        words << QStringLiteral("bez oceny");
    return words;
}

Accommodations Accommodations::read(const QString &childFolder)
{
    Accommodations found;
    // A missing file becomes an empty list, so the defaults are returned. Where a key comes twice
    // the later readable value holds, and an unreadable one falls back to what was found so far:
    // czas=2 followed by czas=x stays Double.
    for (const auto &[key, value] : ReadKeyValues(pathIn(childFolder)).value_or(QList<std::pair<QString, QString>>())) {
        if (key == QLatin1String("czas")) {
            found.time = timeNamed(value).value_or(found.time);
        } else if (key == QLatin1String("duze-litery")) {
            found.largeLetters = yesOrNo(value).value_or(found.largeLetters);
        } else if (key == QLatin1String("bez-oceny")) {
            found.noGrade = yesOrNo(value).value_or(found.noGrade);
        } else if (key == QLatin1String("kolor")) {
            found.colour = yesOrNo(value).value_or(found.colour);
        }
    }
    return found;
}

void Accommodations::write(const QString &childFolder) const
{
    const QString path = pathIn(childFolder);
    if (!any()) {
        // A file that is already gone is the wanted result, so only a failed removal of an
        // existing one is an error.
        if (QFile::exists(path) && !QFile::remove(path))
            throw AppError(QStringLiteral("Nie udało się usunąć pliku %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // CR LF, so that Notepad shows the lines.
    QString text = QStringLiteral("# Dostosowania ucznia. Zmienia je: pisomir-lista uczniowie dostosuj\r\n");
    // The text is built anew from the members, so an accommodation switched off simply loses its
    // line, and lines added by hand do not survive a write.
    if (time != Time::Usual)
        text += QStringLiteral("czas=") + valueOf(time) + QStringLiteral("\r\n");
    if (largeLetters)
        text += QStringLiteral("duze-litery=tak\r\n");
    if (noGrade)
        text += QStringLiteral("bez-oceny=tak\r\n");
    if (colour)
        text += QStringLiteral("kolor=tak\r\n");
    if (!WriteWholeFile(path, text.toUtf8()))
        throw AppError(QStringLiteral("Nie udało się zapisać pliku %1.").arg(QDir::toNativeSeparators(path)));
}
