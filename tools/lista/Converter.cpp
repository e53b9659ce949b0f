#include "Converter.h"

#include "Cp1250.h"
#include "WordList.h"

#include <QRegularExpression>
#include <optional>

namespace {

// The teacher's text read as the trainer reads a word file; the lines of a UTF-8 text
// that were not UTF-8 go to notUtf8Lines.
QString decodeText(const QByteArray &text, QList<int> &notUtf8Lines)
{
    WordFileEncoding encoding;
    const QString decoded = DecodeWordFileUnicode(text, encoding, &notUtf8Lines);
    return encoding == WordFileEncoding::Cp1250 ? Cp1250::toUnicode(text) : decoded;
}

// The three parts of an entry written g[ó]ra or g*ra*ó, trimmed, in the order
// before, after, filling; or the reason why the line is none of these. A gap at
// the start or the end of the word leaves one blank for the empty side, which the
// trainer keeps as it is: [h]erbata gives " *erbata*h", da[ch] gives "da* *ch".
std::optional<QStringList> splitEntry(const QString &line, QList<Finding> &problems, int number)
{
    static const QRegularExpression bracketForm(QStringLiteral("^([^\\[\\]*]*)\\[([^\\[\\]*]*)\\]([^\\[\\]*]*)$"));
    static const QRegularExpression stars(QStringLiteral("\\*+"));
    const auto refuse = [&](Issue issue, const QString &text) {
        problems.append({issue, number, text});
        return std::nullopt;
    };

    QStringList parts;
    if (const QRegularExpressionMatch match = bracketForm.match(line); match.hasMatch()) {
        parts = {match.captured(1), match.captured(3), match.captured(2)};
    } else if (line.contains(QLatin1Char('*')) && !line.contains(QLatin1Char('['))
               && !line.contains(QLatin1Char(']'))) {
        parts = line.split(stars);
        if (parts.size() > 3 && parts.back().trimmed().isEmpty())
            parts.removeLast(); // a star after the filling, which the trainer ignores
    } else {
        return refuse(Issue::NoGap, QStringLiteral("%1: nie widzę luki; zaznacz ją gwiazdkami (g*ra*ó) albo "
                                                   "nawiasem (g[ó]ra).")
                                        .arg(quoted(line)));
    }
    for (QString &part : parts)
        part = part.trimmed();
    if (parts.size() > 3) {
        return refuse(Issue::TooManyFields, QStringLiteral("%1 ma więcej niż trzy części; potrzebne są: "
                                                           "początek*koniec*brakujące litery.")
                                                .arg(quoted(line)));
    }
    if (parts.size() < 3 || parts[2].isEmpty()) {
        return refuse(Issue::MissingField, QStringLiteral("%1 nie ma trzech części początek*koniec*brakujące "
                                                          "litery (np. g*ra*ó).")
                                               .arg(quoted(line)));
    }
    if (parts[0].isEmpty() && parts[1].isEmpty()) {
        return refuse(Issue::GapAtEdge, QStringLiteral("%1: poza luką wyraz nie ma żadnej litery.")
                                            .arg(quoted(line)));
    }
    for (int side : {0, 1}) {
        if (parts[side].isEmpty())
            parts[side] = QStringLiteral(" ");
    }
    return parts;
}

// One line of the teacher's text as a line of the word file; nullopt, with the
// reason in problems, when the trainer could not ask it right.
std::optional<QByteArray> convertLine(const QString &line, WordPair pair, QList<Finding> &problems, int number)
{
    const auto refuse = [&](Issue issue, const QString &text) {
        problems.append({issue, number, text});
        return std::nullopt;
    };

    if (line.contains(QChar::ReplacementCharacter))
        return refuse(Issue::NotInCp1250, QStringLiteral("jest w nim uszkodzona litera: bajty, które w UTF-8 nie "
                                                         "tworzą żadnego znaku; napisz ten wiersz jeszcze raz."));
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return refuse(Issue::ControlCharacter,
                      QStringLiteral("jest w nim znak sterujący (np. tabulator) w środku wyrazu."));
    const std::optional<QStringList> parts = splitEntry(line, problems, number);
    if (!parts)
        return std::nullopt;

    const QString entry = parts->join(QLatin1Char('*'));
    const std::optional<QByteArray> bytes = Cp1250::fromUnicode(entry);
    if (!bytes) {
        const QChar missing = *std::find_if(entry.begin(), entry.end(),
                                            [](QChar c) { return !Cp1250::fromUnicode(QStringView(&c, 1)); });
        const QString code = QString::number(missing.unicode(), 16).toUpper().rightJustified(4, u'0');
        return refuse(Issue::NotInCp1250,
                      QStringLiteral("znaku %1 (U+%2) nie da się zapisać w Windows-1250, którego używa trener.")
                          .arg(quoted(missing), code));
    }
    const QString &filling = parts->at(2);
    const WordPair fillingPair = pairOfFilling(Cp1250::fromUnicode(filling).value());
    if (fillingPair == nullptr) {
        return refuse(Issue::FillingNotAccepted,
                      QStringLiteral("brakujących liter %1 nie przyjmuje żaden przycisk; przyciski przyjmują: %2.")
                          .arg(quoted(filling), acceptedFillingsText()));
    }
    if (pair != nullptr && fillingPair != pair) {
        return refuse(Issue::OtherPair, QStringLiteral("%1 należy do zestawu %2, a ten plik jest zestawem %3.")
                                            .arg(quoted(filling), pairName(fillingPair), pairName(pair)));
    }
    if (bytes->size() > LineBytesUsed) {
        return refuse(Issue::TooLong, QStringLiteral("%1 ma %2 bajtów, a trener czyta tylko 20 pierwszych.")
                                          .arg(quoted(entry))
                                          .arg(bytes->size()));
    }
    return bytes;
}

// The draw never asks the last two lines; unless they repeat words of the list,
// two lines repeating its first words go after them. Returns what was added.
QList<QByteArray> repeatsForTheEnd(const QList<QByteArray> &entries)
{
    const qsizetype drawn = entries.size() - 2;
    const auto repeated = [&](const QByteArray &entry) { return entries.first(drawn).contains(entry); };
    if (drawn > 0 && repeated(entries[drawn]) && repeated(entries[drawn + 1]))
        return {};
    return {entries.first(), entries.size() > 1 ? entries[1] : entries.first()};
}

} // namespace

Conversion convertText(const QByteArray &text, WordPair pair)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QList<int> notUtf8Lines;
    const QStringList lines = decodeText(text, notUtf8Lines).split(lineEnd);

    Conversion result;
    for (int number : std::as_const(notUtf8Lines)) {
        result.notes << QStringLiteral("Wiersz %1 nie był zapisany w UTF-8 jak reszta pliku; odczytałem go jak "
                                       "Windows-1250: sprawdź go w wyniku.").arg(number);
    }
    QList<QByteArray> entries;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (const std::optional<QByteArray> entry = convertLine(line, pair, result.problems, i + 1))
            entries.append(*entry);
    }
    if (entries.isEmpty() && result.problems.isEmpty())
        result.problems.append({Issue::EmptyFile, 0, QStringLiteral("W pliku nie ma żadnego wyrazu.")});
    if (!result.problems.isEmpty())
        return result;

    if (const QList<QByteArray> repeats = repeatsForTheEnd(entries); !repeats.isEmpty()) {
        entries += repeats;
        result.notes << QStringLiteral("Dopisałem na końcu dwa wiersze powtarzające %1 i %2, bo trener nie losuje "
                                       "dwóch ostatnich wierszy.")
                            .arg(quoted(Cp1250::toUnicode(repeats[0])), quoted(Cp1250::toUnicode(repeats[1])));
    }
    if (entries.size() > TWordList::MaxCount) {
        result.problems.append({Issue::TooManyWords, 0,
                                QStringLiteral("Wierszy byłoby %1, a trener czyta najwyżej %2 (%3 wyrazy do losowania "
                                               "i dwa powtórzenia); podziel listę.")
                                    .arg(entries.size())
                                    .arg(TWordList::MaxCount)
                                    .arg(TWordList::MaxCount - 2)});
        return result;
    }

    for (const QByteArray &entry : std::as_const(entries))
        result.data += entry + "\r\n";
    result.lineCount = int(entries.size());
    return result;
}
