#include "RuleNotes.h"

#include "Cp1250.h"
#include "Errors.h"
#include "ListFiles.h"
#include "Finding.h"
#include "RuleLines.h"
#include "WordList.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

namespace {

QString shown(QByteArrayView bytes)
{
    return Cp1250::toUnicode(bytes);
}

// The gaps of the list in their order, each once.
QList<TWordEntry> listEntries(const QString &listPath)
{
    const auto list = std::make_unique<TWordList>();
    ReadWordFile(listPath, *list);
    QList<TWordEntry> entries;
    QSet<QByteArray> seen;
    for (int i = 1; i <= list->Count; ++i) {
        const TWordEntry &entry = (*list)[i];
        const QByteArray gap = GapKey(entry);
        if (entry.Missing.length == 0 || RuleWord(entry).isEmpty() || seen.contains(gap))
            continue;
        seen.insert(gap);
        entries << entry;
    }
    return entries;
}

// The name of a rule-file line: the word, or the word with its gap in brackets.
QByteArray ruleName(const TWordEntry &entry)
{
    return WordNamesItsGap(entry) ? RuleWord(entry) : GapKey(entry);
}

QString wordsOf(const QList<QByteArray> &words)
{
    QStringList shownWords;
    for (const QByteArray &word : words)
        shownWords << shown(word);
    return shownWords.join(QStringLiteral(", "));
}

} // namespace

QStringList ruleFileNotes(const QString &listPath, const QString &rulePath)
{
    const QList<TWordEntry> entries = listEntries(listPath);
    const QString name = QFileInfo(rulePath).fileName();
    QStringList notes;
    QByteArray bytes;
    int readError = 0;
    try {
        bytes = ReadWordFileBytes(rulePath, readError);
    } catch (const InOutError &error) {
        // Without the file every word goes by its pattern rule, which the notes below tell.
        notes << QStringLiteral("Pliku zasad %1 nie można odczytać: %2 Pod oceną trener pokaże tylko zasady "
                                "widoczne z wyglądu wyrazu.").arg(shownPath(rulePath), reasonOf(error));
    }
    if (readError != 0)
        notes << QStringLiteral("Pliku zasad %1 nie dało się przeczytać do końca: %2 Trener weźmie tylko wiersze "
                                "przeczytane do końca.").arg(name, reasonOf(InOutError(readError)));

    QSet<QByteArray> ruleNames;                 // what a line may be named to hold for a gap of the list
    QHash<QByteArray, QByteArray> unnamedGaps; // a word that does not tell its gap → that gap's name
    for (const TWordEntry &entry : entries) {
        ruleNames.insert(GapKey(entry));
        if (WordNamesItsGap(entry))
            ruleNames.insert(RuleWord(entry));
        else
            unnamedGaps.insert(RuleWord(entry), GapKey(entry));
    }
    TRuleList rules;
    QHash<QByteArray, int> ruleLines; // word → the line whose rule holds
    int number = 0;
    for (WordFileLines lines(DecodeWordFile(bytes)); !lines.atEnd();) {
        const RuleLine line = ParseRuleLine(lines.next());
        const QString at = QStringLiteral("%1, wiersz %2: ").arg(name).arg(++number);
        switch (line.kind) {
        case RuleLine::Kind::Comment: continue;
        case RuleLine::Kind::NoStar:
            notes << at + QStringLiteral("brak „*” między wyrazem a zasadą; trener pomija ten wiersz.");
            continue;
        case RuleLine::Kind::Empty:
            notes << at + QStringLiteral("pusty wyraz albo pusta zasada albo znak sterujący (np. tabulator); "
                                         "trener pomija ten wiersz.");
            continue;
        case RuleLine::Kind::Rule: break;
        }
        if (line.rule.size() > RuleTextBytes)
            notes << at + QStringLiteral("zasada ma %1 znaków, a trener pokaże tylko pierwsze %2: %3.")
                              .arg(line.rule.size())
                              .arg(RuleTextBytes)
                              .arg(quoted(shown(line.rule.left(RuleTextBytes))));
        if (ruleLines.contains(line.word)) {
            notes << at + QStringLiteral("wyraz %1 ma już zasadę w wierszu %2; trener weźmie tamtą.")
                              .arg(quoted(shown(line.word)))
                              .arg(ruleLines.value(line.word));
        } else {
            ruleLines.insert(line.word, number);
            rules.insert(line.word, line.rule);
        }
        if (ruleNames.contains(line.word))
            continue;
        if (unnamedGaps.contains(line.word))
            notes << at + QStringLiteral("w wyrazie %1 luka może stać w dwóch miejscach, więc trener nie wie, "
                                         "której dotyczy ta zasada, i jej nie pokaże; zapisz lukę z listy w "
                                         "nawiasie: %2*…")
                              .arg(quoted(shown(line.word)), shown(unnamedGaps.value(line.word)));
        else if (line.word.contains('['))
            notes << at + QStringLiteral("luki %1 nie ma na liście.").arg(quoted(shown(line.word)));
        else
            notes << at + QStringLiteral("wyrazu %1 nie ma na liście.").arg(quoted(shown(line.word)));
    }

    QList<QByteArray> byPattern;
    QList<QByteArray> withoutRule;
    for (const TWordEntry &entry : entries) {
        if (!RuleLineFor(rules, entry).isEmpty())
            continue;
        (PatternRule(entry).isEmpty() ? withoutRule : byPattern) << ruleName(entry);
    }
    if (!byPattern.isEmpty())
        notes << QStringLiteral("Wyrazy bez wiersza w %1, dla których trener pokaże zasadę widoczną z wyglądu "
                                "wyrazu (%2): %3.").arg(name).arg(byPattern.size()).arg(wordsOf(byPattern));
    if (!withoutRule.isEmpty())
        notes << QStringLiteral("Wyrazy bez zasady w %1; pod oceną nie będzie uzasadnienia (%2): %3.")
                     .arg(name)
                     .arg(withoutRule.size())
                     .arg(wordsOf(withoutRule));
    return notes;
}

namespace {

QString proposedLine(const TWordEntry &entry)
{
    const QByteArray rule = PatternRule(entry);
    const QString name = shown(ruleName(entry));
    return rule.isEmpty() ? QStringLiteral("# ") + name + QLatin1Char('*') : name + QLatin1Char('*') + shown(rule);
}

} // namespace

RuleFileUpdate updatedRuleFile(const QString &listPath, const QByteArray &existing)
{
    const QList<TWordEntry> entries = listEntries(listPath);
    const WordFileText text = DecodeWordFile(existing);
    TRuleList rules;
    for (WordFileLines lines(text); !lines.atEnd();) {
        const QByteArray line = lines.next();
        // A "# word*" line waits for the teacher's rule: its word is not proposed again.
        if (line.startsWith("# ") && line.endsWith('*') && line.size() > 3) {
            rules.insert(line.mid(2).chopped(1), "#");
            continue;
        }
        const RuleLine parsed = ParseRuleLine(line);
        if (parsed.kind == RuleLine::Kind::Rule && !rules.contains(parsed.word))
            rules.insert(parsed.word, parsed.rule);
    }
    RuleFileUpdate update;
    for (const TWordEntry &entry : entries) {
        if (RuleLineFor(rules, entry).isEmpty())
            update.added << proposedLine(entry);
    }

    const bool utf8 = text.encoding == WordFileEncoding::Utf8 || text.encoding == WordFileEncoding::Utf8Bom;
    const bool keptAsItIs = utf8 || text.encoding == WordFileEncoding::Cp1250;
    const QByteArray lineEnd = text.lineEnd == '\n' && !existing.isEmpty() ? "\n" : "\r\n";
    // Other encodings (UTF-16, ISO-8859-2) are written again as Windows-1250 whole.
    update.data = keptAsItIs ? existing : text.bytes;
    if (!update.data.isEmpty() && !update.data.endsWith(lineEnd.back()))
        update.data += lineEnd;
    for (const QString &line : std::as_const(update.added))
        update.data += (utf8 ? line.toUtf8() : Cp1250::fromUnicode(line).value()) + lineEnd;
    return update;
}
