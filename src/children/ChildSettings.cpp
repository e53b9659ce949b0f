/*
 * Stores the chosen item numbers of the settings dialog as readable words and turns the words back
 * into numbers. The table Keys drives both directions: lines looks up the word at an item's
 * position, fromLines the position of a word. read and write add only the file around them.
 */
#include "ChildSettings.h"

#include "KeyValueFile.h"
#include "WholeFile.h"

#include <QStringList>

namespace {

// The values of each setting as the file writes them, in the order of the dialog's items.
const QStringList WordSets{QStringLiteral("ó/u"), QStringLiteral("h/ch"), QStringLiteral("ż/rz"), QStringLiteral("powtórka")};
const QStringList Questions{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")};
const QStringList Tempos{QStringLiteral("wolno"), QStringLiteral("średnio"), QStringLiteral("szybko"), QStringLiteral("bardzo szybko")};
const QStringList Modes{QStringLiteral("trening"), QStringLiteral("zawody")};
const QStringList Sounds{QStringLiteral("tak"), QStringLiteral("nie")};

// Ties a key in the file to its list of words and to the member that holds the position in that
// list.
struct Key
{
    const char *name;
    const QStringList &values;
    int ChildSettings::*item;
};

// A setting added here is both written and read without further code; the order of the rows is the
// order of the lines in the file.
const Key Keys[] = {{"zestaw", WordSets, &ChildSettings::wordSet},
                    {"pytania", Questions, &ChildSettings::questions},
                    {"tempo", Tempos, &ChildSettings::tempo},
                    {"tryb", Modes, &ChildSettings::mode},
                    {"dzwiek", Sounds, &ChildSettings::sound}};

} // namespace

std::optional<ChildSettings> ChildSettings::read(const QString &childFolder)
{
    const auto pairs = ReadKeyValues(childFolder + QLatin1Char('/') + FileName);
    if (!pairs)
        return std::nullopt;
    // The pairs are joined into lines again so that fromLines alone decides what counts as a valid
    // setting.
    QStringList lines;
    for (const auto &[name, value] : *pairs)
        lines << name + QLatin1Char('=') + value;
    // A file that was read but holds no usable line gives the defaults, not an empty result.
    return fromLines(lines);
}

QStringList ChildSettings::lines() const
{
    QStringList lines;
    // An item outside its list gives an empty word, such as "tempo=", which fromLines matches to
    // nothing, so the default 0 comes back.
    for (const Key &key : Keys)
        lines << QLatin1String(key.name) + QLatin1Char('=') + key.values.value(this->*key.item);
    return lines;
}

ChildSettings ChildSettings::fromLines(const QStringList &lines)
{
    ChildSettings found;
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0).trimmed();
        // Everything after the first "=" is the value, further "=" included.
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        // Words must match exactly, letter case included: "pytania=50" sets questions to 2, while
        // "tempo=Szybko" changes nothing. Of several valid lines for one key the last holds.
        for (const Key &key : Keys)
            if (name == QLatin1String(key.name) && key.values.contains(value))
                found.*key.item = int(key.values.indexOf(value));
    }
    return found;
}

bool ChildSettings::write(const QString &childFolder) const
{
    // CR LF, so that Notepad shows the lines.
    QString text = QStringLiteral("# Ustawienia ucznia, zapisane przy ostatnim „Zmień” w trenerze\r\n");
    for (const QString &line : lines())
        text += line + QStringLiteral("\r\n");
    return WriteWholeFile(childFolder + QLatin1Char('/') + FileName, text.toUtf8());
}
