/*
 * Checks one word file and collects findings tied to line numbers along with general notes, in
 * Polish, for the person who edits the list. checkWordFile reads the file through ReadWordFile and
 * hands the text and the parsed entries to a Check. That object tests the line structure,
 * remembers the words that pass as candidates, then looks them all up in the dictionary at once
 * and weighs left against right answers. Findings are sorted by line at the end. A line that
 * cannot be judged drops out early, so later steps see only words with accepted letters.
 */
#include "Checker.h"

#include "Cp1250.h"
#include "Dictionary.h"
#include "ThisSystem.h"
#include "WordList.h"
#include "WordSets.h"

#include <algorithm>
#include <memory>

namespace {

constexpr char LF = '\n';
// The byte at which the data ends, whatever follows it in the file.
constexpr char EndOfData = 0x1A;

// Findings quote bytes of the list, which are in Windows-1250 by then; this turns them into text
// for the messages.
QString shown(QByteArrayView bytes)
{
    return Cp1250::toUnicode(bytes);
}

// The lines as the trainer splits them, all of them.
QList<QByteArray> trainerLines(const WordFileText &text)
{
    // Lines beyond the trainer's limit are included, so that run can report how many there are.
    QList<QByteArray> lines;
    for (WordFileLines reader(text); !reader.atEnd();)
        lines.append(reader.next());
    return lines;
}

// What the trainer did to the file before reading its lines, or an empty text.
QString conversionNote(const WordFileText &text)
{
    // Stays empty for Windows-1250, which needs no conversion, and then no sentence about the
    // encoding is added.
    QString encoding;
    switch (text.encoding) {
    case WordFileEncoding::Cp1250: break;
    case WordFileEncoding::Utf8: encoding = QStringLiteral("UTF-8"); break;
    case WordFileEncoding::Utf8Bom: encoding = QStringLiteral("UTF-8 ze znacznikiem BOM"); break;
    case WordFileEncoding::Utf16Le: encoding = QStringLiteral("UTF-16 LE (Unicode z Notatnika)"); break;
    case WordFileEncoding::Utf16Be: encoding = QStringLiteral("UTF-16 BE"); break;
    case WordFileEncoding::Utf16LeNoBom: encoding = QStringLiteral("UTF-16 LE bez znacznika BOM"); break;
    case WordFileEncoding::Utf16BeNoBom: encoding = QStringLiteral("UTF-16 BE bez znacznika BOM"); break;
    case WordFileEncoding::Latin2: encoding = QStringLiteral("ISO-8859-2 (Latin-2)"); break;
    }
    QStringList done;
    if (!encoding.isEmpty())
        done << QStringLiteral("plik jest zapisany w %1, więc trener przekształca go na znaki Windows-1250").arg(encoding);
    if (!text.notUtf8Lines.isEmpty()) {
        QStringList numbers;
        for (int number : text.notUtf8Lines)
            numbers << QString::number(number);
        done << QStringLiteral("%1 %2 nie jest zapisany w UTF-8 jak reszta pliku: trener czyta w nim uszkodzoną "
                               "literę jako „?”, a wiersz bez liter UTF-8 jako Windows-1250; zapisz te wiersze "
                               "jeszcze raz")
                    .arg(numbers.size() == 1 ? QStringLiteral("wiersz") : QStringLiteral("każdy z wierszy"),
                         numbers.join(QStringLiteral(", ")));
    }
    if (text.replaced > 0)
        done << QStringLiteral("znaków, których nie ma w Windows-1250, jest %1: trener pokaże każdy jako „?”")
                    .arg(text.replaced);
    if (text.lineEnd == LF)
        done << QStringLiteral("w pliku nie ma ani jednego znaku CR, więc trener kończy wiersze na znaku LF");
    // No remarks means an empty text, which run takes as nothing to note.
    if (done.isEmpty())
        return {};
    QString note = done.join(QStringLiteral("; ")) + QLatin1Char('.');
    // The remarks start in lower case because they may follow a semicolon; only the first one
    // opens the sentence.
    note[0] = note[0].toUpper();
    return note;
}

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

bool hasBlank(const QByteArray &field)
{
    return std::any_of(field.begin(), field.end(), isBlank);
}

// One blank stands for the empty side of a gap at the start or the end of a word:
// " *erbata*h" asks " _erbata", "da* *ch" asks "da_ ".
const QByteArray EdgeGap(" ");

// Exactly one space counts as the mark. Two spaces or a tab stay as they are, and hasBlank then
// finds them.
QByteArray withoutEdgeGap(const QByteArray &side)
{
    return side == EdgeGap ? QByteArray() : side;
}

// Compares the parsed parts rather than the raw lines, so two lines that differ only in bytes the
// trainer drops count as the same entry.
bool sameEntry(const TWordEntry &a, const TWordEntry &b)
{
    return a.Before.text() == b.Before.text() && a.After.text() == b.After.text()
        && a.Missing.text() == b.Missing.text();
}

// A line whose word can be asked and judged: looked up in the dictionary.
struct Candidate
{
    // Counted from 1, as in the findings.
    int line;
    QString word;  // as the trainer shows it when answered
    QString other; // the same word with the other button's letters
};

// The lower-case form lets a capitalised word match an ordinary entry, but a word written in lower
// case does not match an entry with a capital. lookUp has to ask for both forms, since found can
// only answer for words that were in the query.
bool inDictionary(const QSet<QString> &found, const QString &word)
{
    return found.contains(word) || found.contains(word.toLower());
}

// Words from the built-in list of gaps count as correct even though the dictionary does not
// confirm them.
bool lackedByDictionaries(const QString &word)
{
    return wordsDictionariesLack().contains(word.toLower());
}

// Made for a single run: candidates and counts pile up in the object and in the report, and
// nothing resets them. The report is held by reference and must outlive the object.
class Check
{
public:
    Check(WordPair pair, CheckReport &report) : m_pair(pair), m_report(report) {}

    void run(const WordFileText &file, const TWordList &list, const QString &dictionary)
    {
        const QByteArray &data = file.bytes;
        const qsizetype endOfData = data.indexOf(EndOfData);
        // The part before the end mark, or the whole file without one; it serves to place the
        // finding about data after the mark.
        const QByteArrayView text = endOfData < 0 ? QByteArrayView(data) : QByteArrayView(data).first(endOfData);
        const QList<QByteArray> lines = trainerLines(file);
        if (const QString note = conversionNote(file); !note.isEmpty())
            m_report.notes << note;
        if (lines.isEmpty()) {
            add(Issue::EmptyFile, 0,
                QStringLiteral("Plik jest pusty: trener nie wczyta z niego żadnego wyrazu, a lista wyrazów będzie "
                               "pusta."));
            return;
        }
        // An end mark that is the very last byte hides nothing and is not reported.
        if (endOfData >= 0 && endOfData + 1 < data.size()) {
            const bool onNewLine = text.endsWith(file.lineEnd) || text.endsWith(QByteArrayView("\r\n"));
            add(Issue::DataAfterEnd, int(lines.size()) + (onNewLine ? 1 : 0),
                QStringLiteral("stoi tu znak końca danych (bajt 0x1A); trener nie czyta niczego, co jest za nim."));
        }
        // Reported once, on the first line that is no longer read; the lines after it get no
        // findings of their own.
        if (lines.size() > TWordList::MaxCount) {
            add(Issue::TooManyLines, TWordList::MaxCount + 1,
                QStringLiteral("plik ma %1 wierszy, a trener czyta najwyżej %2; od tego wiersza nic nie będzie pytane.")
                    .arg(lines.size())
                    .arg(TWordList::MaxCount));
        }

        const int count = list.Count;
        // The draw never chooses the last two entries (with fewer than three, only the first).
        const int lastDrawn = count >= 3 ? count - 2 : std::min(count, 1);
        m_report.drawnLines = lastDrawn;
        // Entries count from 1 and lines from 0, hence i - 1. The loop stops at list.Count, so
        // lines the trainer did not load are skipped.
        for (int i = 1; i <= count; ++i)
            checkLine(i, lines[i - 1], list[i], i <= lastDrawn);
        for (int i = lastDrawn + 1; i <= count; ++i)
            checkNeverAsked(i, list, lastDrawn);
        // Both steps need the loop above to be complete: lookUp reads the candidates it gathered
        // and noteBalance the counts.
        lookUp(dictionary);
        noteBalance();

        // The lookup adds its findings after all the others, so they have to be sorted in. A
        // stable sort keeps findings on the same line in the order the checks made them.
        std::stable_sort(m_report.problems.begin(), m_report.problems.end(),
                         [](const Finding &a, const Finding &b) { return a.line < b.line; });
    }

private:
    void add(Issue issue, int line, const QString &text) { m_report.problems.append({issue, line, text}); }

    // The checks run from the shape of the line to its letters, and most of them return at the
    // first finding, since the later ones would only repeat the same fault in other words. The
    // line feed and length findings let the checks go on. Only a line that gets to the end becomes
    // a candidate for the dictionary.
    void checkLine(int line, const QByteArray &raw, const TWordEntry &entry, bool drawn)
    {
        const bool lineFeed = raw.contains(LF);
        qsizetype joined = 1;
        if (lineFeed) {
            // A line feed at the very end leaves an empty last part, which is not a line of its
            // own: "a\nb\n" counts as 2 joined lines, and "a\n" as 1, which selects the other
            // message.
            QList<QByteArray> parts = raw.split(LF);
            if (parts.size() > 1 && parts.back().isEmpty())
                parts.removeLast();
            joined = parts.size();
            add(Issue::LoneLineFeed, line,
                joined > 1
                    ? QStringLiteral("wiersze kończą się samym znakiem LF, bez CR (zapis innego edytora); trener nie "
                                     "kończy na nim wiersza, więc skleja je w jeden (sklejonych wierszy: %1) i bierze "
                                     "z niego tylko 20 pierwszych bajtów. Przekształć plik poleceniem napraw.")
                          .arg(joined)
                    : QStringLiteral("na końcu wiersza stoi sam znak LF, bez CR; trener weźmie go za literę wyrazu."));
        }
        // Joined lines are left out because their message already says that only the first 20
        // bytes are used.
        if (raw.size() > LineBytesUsed && joined == 1) {
            add(Issue::TooLong, line,
                QStringLiteral("ma %1 bajtów, a trener czyta tylko 20 pierwszych: %2 przepada.")
                    .arg(raw.size())
                    .arg(quoted(shown(raw.sliced(LineBytesUsed)))));
        }
        if (raw.isEmpty()) {
            add(Issue::EmptyLine, line,
                QStringLiteral("pusty wiersz: trener zrobi z niego wyraz bez liter, który wylosowany pokaże samą "
                               "lukę „_”, a żaden przycisk nie uzna odpowiedzi."));
            return;
        }
        const QByteArray before = entry.Before.text();
        const QByteArray after = entry.After.text();
        const QByteArray missing = entry.Missing.text();
        // Decided on the raw bytes, because the parsed entry no longer shows that a star stood
        // first. It comes before the test for missing parts so that the message can name the real
        // cause.
        if (raw.startsWith('*')) {
            add(Issue::LeadingStar, line,
                QStringLiteral("zaczyna się od „*”: trener pominie gwiazdkę i weźmie %1 za początek wyrazu%2. Lukę "
                               "na początku wyrazu zapisuje się z odstępem przed gwiazdką, np. „ *erbata*h”.")
                    .arg(quoted(shown(before)),
                         missing.isEmpty() ? QStringLiteral(", więc żaden przycisk nie uzna odpowiedzi") : QString()));
            return;
        }
        // A single space counts as a filled part here, so the mark for a gap at the edge of a word
        // passes.
        if (before.isEmpty() || after.isEmpty() || missing.isEmpty()) {
            add(Issue::MissingField, line,
                QStringLiteral("%1 nie ma trzech części początek*koniec*brakujące litery (np. g*ra*ó); żaden "
                               "przycisk nie uzna odpowiedzi.")
                    .arg(quoted(shown(raw.first(std::min<qsizetype>(raw.size(), LineBytesUsed))))));
            return;
        }
        // In a run of joined lines the letters mean nothing yet.
        if (lineFeed)
            return;

        const WordPair fillingPair = pairOfFilling(missing);
        if (fillingPair == nullptr) {
            // The trimmed letters serve only to choose the message: if they would be accepted, the
            // blank is the sole fault. The line is refused either way.
            const QByteArray trimmed = missing.trimmed();
            if (pairOfFilling(trimmed) != nullptr) {
                add(Issue::BlankAfterFilling, line,
                    QStringLiteral("przy brakujących literach %1 stoi odstęp; trener go nie usuwa, więc żaden przycisk "
                                   "nie uzna odpowiedzi.")
                        .arg(quoted(shown(trimmed))));
            } else {
                add(Issue::FillingNotAccepted, line,
                    QStringLiteral("brakujących liter %1 nie przyjmuje żaden przycisk; przyciski przyjmują: %2.")
                        .arg(quoted(shown(missing)), acceptedFillingsText()));
            }
            return;
        }
        // Without a pair the file belongs to no particular set, and letters of any known pair will
        // do.
        if (m_pair != nullptr && fillingPair != m_pair) {
            add(Issue::OtherPair, line,
                QStringLiteral("%1 należy do zestawu %2, a ten plik jest zestawem %3.")
                    .arg(quoted(shown(missing)), pairName(fillingPair), pairName(m_pair)));
            return;
        }
        const QByteArray start = withoutEdgeGap(before);
        const QByteArray end = withoutEdgeGap(after);
        if (start.isEmpty() && end.isEmpty()) {
            add(Issue::BlankInWord, line,
                QStringLiteral("po obu stronach luki stoi sam odstęp: poza luką wyraz nie ma żadnej litery."));
            return;
        }
        // Blanks that marked an edge gap are gone by now, so whatever blank is left really stands
        // in the word.
        if (hasBlank(start) || hasBlank(end)) {
            add(Issue::BlankInWord, line,
                QStringLiteral("odstęp w wyrazie: trener pokaże go jako %1. Jeden odstęp stoi tylko zamiast pustej "
                               "strony luki na początku albo na końcu wyrazu („ *erbata*h”, „da* *ch”).")
                    .arg(quoted(shown(before + '_' + after))));
            return;
        }
        // For " *erbata*h" start is empty and the word becomes "herbata"; the other spelling puts
        // the result of otherFilling in the same place. Lines that are never drawn are added too,
        // so their spelling is also checked.
        m_candidates.append({line, shown(start + missing + end), shown(start + otherFilling(missing) + end)});
        // Only lines that can be drawn are counted, so that the repeated words at the end of the
        // list do not shift the balance.
        if (drawn && WordSets::isLeftAnswer(missing))
            ++m_report.leftCount;
        else if (drawn)
            ++m_report.rightCount;
    }

    void checkNeverAsked(int line, const TWordList &list, int lastDrawn)
    {
        const TWordEntry &entry = list[line];
        const QByteArray word = entry.Before.text() + entry.Missing.text() + entry.After.text();
        // An entry without any letters has already been reported by checkLine.
        if (word.isEmpty())
            return;
        for (int i = 1; i <= lastDrawn; ++i) {
            if (sameEntry(list[i], entry))
                return;
        }
        add(Issue::NeverAsked, line,
            QStringLiteral("%1 nie padnie nigdy, bo trener nie losuje dwóch ostatnich wierszy; dopisz na końcu dwa "
                           "wiersze powtarzające wyrazy z listy.")
                .arg(quoted(shown(word))));
    }

    void lookUp(const QString &dictionary)
    {
        if (m_candidates.isEmpty())
            return;
        // Up to four forms of each candidate go into one query, so the dictionary is searched once
        // for the whole file; the set drops repeated forms.
        QSet<QString> words;
        for (const Candidate &c : std::as_const(m_candidates))
            words << c.word << c.word.toLower() << c.other << c.other.toLower();
        const std::optional<QSet<QString>> found = findInDictionary(dictionary, words);
        // A missing dictionary is not an error: the note says so and the checks that can do
        // without it still run.
        if (!found) {
            m_report.notes << noDictionaryNote(dictionary);
        }
        for (const Candidate &c : std::as_const(m_candidates)) {
            // Without a dictionary each word passes as correct and no other spelling counts as
            // found, so just the built-in list in the last branch can still raise a finding.
            const bool word = !found || inDictionary(*found, c.word) || lackedByDictionaries(c.word);
            const bool other = found && inDictionary(*found, c.other);
            // The branches exclude each other, so a candidate gets at most one finding here. A
            // word that is not confirmed comes first, and its message mentions the other spelling
            // if that one was found.
            if (!word) {
                add(Issue::NotInDictionary, c.line,
                    other ? QStringLiteral("%1 nie ma w słowniku, ale jest %2: czy nie pomylone litery?")
                                .arg(quoted(c.word), quoted(c.other))
                          : QStringLiteral("%1 nie ma w słowniku języka polskiego; sprawdź pisownię.")
                                .arg(quoted(c.word)));
            } else if (other) {
                add(Issue::BothSpellingsAreWords, c.line,
                    QStringLiteral("%1 też jest poprawnym wyrazem, więc dobre byłyby oba przyciski.")
                        .arg(quoted(c.other)));
            } else if (lackedByDictionaries(c.other)) {
                add(Issue::BothSpellingsAreWords, c.line,
                    QStringLiteral("%1 też jest wyrazem, choć słownik go nie zna, więc dobre byłyby oba przyciski.")
                        .arg(quoted(c.other)));
            }
        }
    }

    void noteBalance()
    {
        // Lines with faults were never counted, so the total may be smaller than the number of
        // drawn lines. Below 10 words a percentage says too little to be worth a note.
        const int total = m_report.leftCount + m_report.rightCount;
        if (total < 10)
            return;
        // Each spelling in 45 to 55 % of the words: pressing one button all the time pays little.
        if (100 * m_report.leftCount >= 45 * total && 100 * m_report.leftCount <= 55 * total)
            return;
        // Adding half the total rounds to the nearest percent: 7 of 11 gives (700 + 5) / 11 = 64.
        // The right share is taken as the rest, 36, so the two always add up to 100.
        const int leftShare = (100 * m_report.leftCount + total / 2) / total;
        m_report.notes << QStringLiteral("Uwaga: odpowiedzi lewym przyciskiem jest %1 %, prawym %2 %, a każdej "
                                         "powinno być od 45 do 55 %: kto naciska wciąż ten sam przycisk, ma więcej "
                                         "niż połowę dobrych odpowiedzi.")
                              .arg(leftShare)
                              .arg(100 - leftShare);
    }

    // Null when the file is not tied to one set.
    WordPair m_pair;
    CheckReport &m_report;
    QList<Candidate> m_candidates;
};

} // namespace

CheckReport checkWordFile(const QString &path, WordPair pair, const QString &dictionary)
{
    // The trainer's own reader decides what each entry is, and fails as the trainer fails.
    const auto list = std::make_unique<TWordList>();
    // Fills the list and returns the converted text from the same read, so entries and lines
    // describe the same content.
    const WordFileText text = ReadWordFile(path, *list);

    CheckReport report;
    // The findings reach the caller through report, which the temporary Check fills by reference.
    Check(pair, report).run(text, *list, dictionary);
    return report;
}
