#include "Notebook.h"

#include "Cp1250.h"
#include "RuleLines.h"
#include "WordList.h"
#include "WordSets.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <variant>

namespace {

// Days until the next review after the first, second and third right answer.
constexpr int DaysToNextReview[] = {1, 3, 7};
static_assert(std::size(DaysToNextReview) + 1 == Notebook::RightAnswersToLeave);

const char Header[] = "# Pisomir: zeszyt powtórek. Kolumny: wyraz, zestaw, powtórka, błędy, "
                      "dobrze w powtórce, ostatni błąd, wiersz listy.\r\n";

std::optional<int> number(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// What a parent's editor saved: UTF-8 (with or without its mark), UTF-16 with its mark,
// else, line by line, the Windows-1250 that Notepad calls "ANSI" on a Polish Windows.
QStringList decodedLines(const QByteArray &text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(text.mid(3)).split(QLatin1Char('\n'));
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return QString(utf16(text)).split(QLatin1Char('\n'));
    }
    QStringList lines;
    for (const QByteArray &line : text.split('\n'))
        lines << Cp1250::lineToUnicode(line);
    return lines;
}

// Whether a line holds what no editor writes into a text: a control byte other than a tab
// or a CR, or bytes that no encoding reads.
bool holdsNoText(const QString &line)
{
    return std::any_of(line.begin(), line.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter || (c.category() == QChar::Other_Control && c != u'\t' && c != u'\r');
    });
}

// Most lines that hold anything hold what no text holds: a program's file, or UTF-16
// without its mark. A line or two of stray bytes in a notebook is only those lines.
bool isNoText(const QStringList &lines)
{
    const auto filled = std::count_if(lines.begin(), lines.end(), [](const QString &line) { return !line.trimmed().isEmpty(); });
    return 2 * std::count_if(lines.begin(), lines.end(), holdsNoText) > filled;
}

// One line of the file as an entry, or what is wrong with it. Blanks around a column
// and empty columns (a tab too many) are forgiven; the list line is kept as it is.
std::variant<NotebookEntry, QString> entryOfLine(const QString &line)
{
    QStringList columns = line.split(QLatin1Char('\t'));
    columns.removeIf([](const QString &column) { return column.trimmed().isEmpty(); });
    if (columns.size() != 7)
        return QStringLiteral("%1 kolumn zamiast 7").arg(columns.size());
    for (int i = 0; i < 6; ++i)
        columns[i] = columns[i].trimmed();
    NotebookEntry entry;
    const auto set = std::find_if(WordSets::all().begin(), WordSets::all().end(), [&](const WordSet &each) {
        return columns[1] == QString::fromUtf8(each.pairName);
    });
    if (set == WordSets::all().end())
        return QStringLiteral("nieznany zestaw „%1” (ó/u, h/ch albo ż/rz)").arg(columns[1]);
    entry.wordSet = set->number;
    entry.due = QDate::fromString(columns[2], Qt::ISODate);
    if (!entry.due.isValid())
        return QStringLiteral("zła data powtórki „%1” (rok-miesiąc-dzień)").arg(columns[2]);
    // More misses than the counter holds were once written: as many as it holds.
    const std::optional<int> misses = number(columns[3], 1, std::numeric_limits<int>::max());
    if (!misses)
        return QStringLiteral("zła liczba błędów „%1”").arg(columns[3]);
    entry.misses = std::min(*misses, Notebook::MaxMisses);
    const std::optional<int> right = number(columns[4], 0, int(std::size(DaysToNextReview)));
    if (!right)
        return QStringLiteral("zła liczba dobrych odpowiedzi w powtórce „%1” (od 0 do 3)").arg(columns[4]);
    entry.rightInReview = *right;
    entry.lastMissed = QDate::fromString(columns[5], Qt::ISODate);
    if (!entry.lastMissed.isValid())
        return QStringLiteral("zła data ostatniego błędu „%1” (rok-miesiąc-dzień)").arg(columns[5]);
    const std::optional<QByteArray> listLine = Cp1250::fromUnicode(columns[6]);
    if (!listLine || Cp1250::holdsControl(*listLine))
        return QStringLiteral("wiersz listy „%1” ma znaki, których nie ma w listach").arg(columns[6]);
    entry.line = *listLine;
    return entry;
}

// A word written twice is one word: missed as often as the line that says more, due
// at the earlier day, at the earlier step.
void merge(NotebookEntry &into, const NotebookEntry &other)
{
    into.misses = std::max(into.misses, other.misses);
    into.due = std::min(into.due, other.due);
    into.rightInReview = std::min(into.rightInReview, other.rightInReview);
    into.lastMissed = std::max(into.lastMissed, other.lastMissed);
}

} // namespace

NotebookEntry *Notebook::find(int wordSet, const QByteArray &line)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const NotebookEntry &entry) {
        return entry.wordSet == wordSet && entry.line == line;
    });
    return found == m_entries.end() ? nullptr : &*found;
}

void Notebook::recordMiss(int wordSet, const QByteArray &line, QDate today)
{
    // A tab or a line end would break the file's columns; no word holds one.
    if (Cp1250::holdsControl(line))
        return;
    NotebookEntry *entry = find(wordSet, line);
    if (!entry) {
        m_entries.append({wordSet, line, 0, today, 0, today});
        entry = &m_entries.last();
    }
    entry->rightInReview = 0;
    entry->due = today;
    entry->lastMissed = today;
    entry->misses = std::min(entry->misses + 1, MaxMisses);
    if (m_entries.size() <= MaxWords)
        return;
    // The word just missed stays; a miss dated after today (a wrong clock) is as new as today's.
    const auto missedAt = [today](const NotebookEntry &each) { return std::min(each.lastMissed, today); };
    const NotebookEntry *kept = entry;
    auto oldest = m_entries.end();
    for (auto each = m_entries.begin(); each != m_entries.end(); ++each) {
        if (&*each != kept && (oldest == m_entries.end() || missedAt(*each) < missedAt(*oldest)))
            oldest = each;
    }
    m_entries.erase(oldest);
}

void Notebook::recordRight(int wordSet, const QByteArray &line, QDate today)
{
    NotebookEntry *entry = find(wordSet, line);
    if (!entry)
        return;
    if (entry->rightInReview == int(std::size(DaysToNextReview))) {
        m_entries.removeIf([entry](const NotebookEntry &each) { return &each == entry; });
        return;
    }
    entry->due = today.addDays(DaysToNextReview[entry->rightInReview]);
    ++entry->rightInReview;
}

QList<NotebookEntry> Notebook::dueOn(QDate today) const
{
    // A day far ahead was written under a wrong clock: the word is due now.
    const auto dueDay = [today](const NotebookEntry &entry) {
        return entry.due > today.addDays(MaxDaysAhead) ? today : entry.due;
    };
    QList<NotebookEntry> due;
    int rightToday = 0;
    for (const NotebookEntry &entry : m_entries) {
        if (dueDay(entry) <= today)
            due << entry;
        // A right answer in the review moved the word on by exactly its step.
        else if (entry.rightInReview > 0 && entry.due == today.addDays(DaysToNextReview[entry.rightInReview - 1]))
            ++rightToday;
    }
    std::stable_sort(due.begin(), due.end(),
                     [&](const NotebookEntry &a, const NotebookEntry &b) { return dueDay(a) < dueDay(b); });
    due.resize(std::clamp<qsizetype>(MaxWordsADay - rightToday, 0, due.size()));
    return due;
}

QByteArray Notebook::toText() const
{
    QByteArray text = Header;
    for (const NotebookEntry &entry : m_entries) {
        const WordSet *set = WordSets::find(entry.wordSet);
        const QStringList columns = {
            Cp1250::toUnicode(RuleWord(EntryOfLine(entry.line))), // "góra"; no blank of a gap at the start
            set ? QString::fromUtf8(set->pairName) : QString::number(entry.wordSet),
            entry.due.toString(Qt::ISODate),
            QString::number(entry.misses),
            QString::number(entry.rightInReview),
            entry.lastMissed.toString(Qt::ISODate),
            Cp1250::toUnicode(entry.line),
        };
        text += columns.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    return text;
}

NotebookReading Notebook::fromText(const QByteArray &text)
{
    NotebookReading reading;
    QList<NotebookEntry> &entries = reading.notebook.m_entries;
    QList<UnreadLine> linesOfEntries; // the line each entry was first read from
    const QStringList lines = decodedLines(text);
    if (isNoText(lines)) {
        reading.noText = true;
        return reading;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto read = entryOfLine(line);
        if (const QString *problem = std::get_if<QString>(&read)) {
            reading.unread << UnreadLine{int(i) + 1, line, *problem};
            continue;
        }
        const NotebookEntry &entry = std::get<NotebookEntry>(read);
        if (NotebookEntry *same = reading.notebook.find(entry.wordSet, entry.line)) {
            merge(*same, entry);
            continue;
        }
        entries << entry;
        linesOfEntries << UnreadLine{int(i) + 1, line, QStringLiteral("ponad %1 wyrazów: ten pomylony najdawniej").arg(MaxWords)};
    }
    if (entries.size() <= MaxWords)
        return reading;
    // The newest misses stay, in the file's order.
    QList<qsizetype> newestFirst(entries.size());
    std::iota(newestFirst.begin(), newestFirst.end(), 0);
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](qsizetype a, qsizetype b) { return entries[a].lastMissed > entries[b].lastMissed; });
    QList<bool> keep(entries.size(), false);
    for (int i = 0; i < MaxWords; ++i)
        keep[newestFirst[i]] = true;
    QList<NotebookEntry> kept;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (keep[i])
            kept << entries[i];
        else
            reading.unread << linesOfEntries[i];
    }
    entries = kept;
    return reading;
}

void Notebook::remove(int wordSet, const QByteArray &line)
{
    m_entries.removeIf([&](const NotebookEntry &entry) { return entry.wordSet == wordSet && entry.line == line; });
}

void Notebook::replaceLine(int wordSet, const QByteArray &line, const QByteArray &newLine)
{
    NotebookEntry *entry = find(wordSet, line);
    if (!entry)
        return;
    if (NotebookEntry *kept = find(wordSet, newLine)) {
        merge(*kept, *entry);
        remove(wordSet, line);
    } else {
        entry->line = newLine;
    }
}
