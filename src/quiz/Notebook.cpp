#include "Notebook.h"

#include "Cp1250.h"
#include "WordList.h"
#include "WordSets.h"

#include <QStringList>

#include <algorithm>

namespace {

// Days until the next review after the first, second and third right answer.
constexpr int DaysToNextReview[] = {1, 3, 7};

const char Header[] = "# Pisomir: zeszyt powtórek. Kolumny: wyraz, zestaw, powtórka, błędy, "
                      "dobrze w powtórce, ostatni błąd, wiersz listy.\n";

// The word as the child sees it after the answer: "góra".
QString fullWord(const QByteArray &line)
{
    return Cp1250::toUnicode(FullWord(EntryOfLine(line)));
}

std::optional<int> number(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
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
    ++entry->misses;
    if (m_entries.size() > MaxWords) {
        const auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
            [](const NotebookEntry &a, const NotebookEntry &b) { return a.lastMissed < b.lastMissed; });
        m_entries.erase(oldest);
    }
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
    QList<NotebookEntry> due;
    for (const NotebookEntry &entry : m_entries) {
        if (entry.due <= today)
            due << entry;
    }
    return due;
}

QByteArray Notebook::toText() const
{
    QByteArray text = Header;
    for (const NotebookEntry &entry : m_entries) {
        const WordSet *set = WordSets::find(entry.wordSet);
        const QStringList columns = {
            fullWord(entry.line),
            set ? QString::fromUtf8(set->pairName) : QString::number(entry.wordSet),
            entry.due.toString(Qt::ISODate),
            QString::number(entry.misses),
            QString::number(entry.rightInReview),
            entry.lastMissed.toString(Qt::ISODate),
            Cp1250::toUnicode(entry.line),
        };
        text += columns.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}

std::optional<Notebook> Notebook::fromText(const QByteArray &text)
{
    Notebook notebook;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw.endsWith('\r') ? raw.chopped(1) : raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (columns.size() != 7)
            return std::nullopt;
        NotebookEntry entry;
        const WordSet *set = nullptr;
        for (const WordSet &each : WordSets::all()) {
            if (columns[1] == QString::fromUtf8(each.pairName))
                set = &each;
        }
        const std::optional<int> misses = number(columns[3], 1, 1'000'000);
        const std::optional<int> right = number(columns[4], 0, int(std::size(DaysToNextReview)));
        const std::optional<QByteArray> listLine = Cp1250::fromUnicode(columns[6]);
        entry.due = QDate::fromString(columns[2], Qt::ISODate);
        entry.lastMissed = QDate::fromString(columns[5], Qt::ISODate);
        if (!set || !misses || !right || !listLine || listLine->isEmpty() || !entry.due.isValid()
            || !entry.lastMissed.isValid() || notebook.find(set->number, *listLine))
            return std::nullopt;
        entry.wordSet = set->number;
        entry.line = *listLine;
        entry.misses = *misses;
        entry.rightInReview = *right;
        notebook.m_entries << entry;
    }
    if (notebook.m_entries.size() > MaxWords)
        return std::nullopt;
    return notebook;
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
    if (find(wordSet, newLine))
        remove(wordSet, line);
    else
        entry->line = newLine;
}
