#include "PracticeLog.h"

#include "Cp1250.h"
#include "FileSizeLimit.h"
#include "FolderWorker.h"
#include "WholeFile.h"
#include "WordSets.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <utility>

// The log is appended to, never rewritten for an answer: a year of answers is megabytes,
// and a whole rewrite (the notebook's way) would cost that much on every answer. An
// answer costs one append of whole lines under the lock. A cut that a full disk leaves
// is taken back at once (the file goes back to its old end); one that a crash leaves
// is skipped by the reader, and the next append starts on a line of its own. Only the
// dropping of lines older than twelve months writes the file whole, through a new file
// that replaces it, and only when the oldest line is over a week past that.

namespace {

using namespace std::chrono_literals;

const char Header[] = "# Pisomir: dziennik ćwiczeń ucznia, jedna odpowiedź w wierszu. Kolumny (oddzielone tabulatorem): "
                      "data i godzina, zestaw, wyraz, wynik (dobrze, źle, nie zdążył), tryb (trening, zawody, "
                      "powtórka), wiersz listy.\r\n";
const char *const ResultNames[] = {"dobrze", "źle", "nie zdążył"};
const char *const ModeNames[] = {"trening", "zawody", "powtórka"};
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// How long one try waits for another trainer's lock.
constexpr int LockWaitMs = 3000;
// The writer lets a moment pass after an answer before it touches the disk: the verdict is
// painted first, and a child answering quickly costs one write for several answers.
constexpr auto GatherFor = 300ms;
// Old lines are dropped once the oldest is this many days past the twelve months: a
// child who practises daily costs one rewrite a week, not one a sitting.
constexpr int DaysBeforeDropping = 7;
// The first readable entry is looked for among this many lines at the start of the file.
constexpr int LinesToOldest = 1000;

QString pathIn(const QString &childFolder)
{
    return childFolder + QLatin1Char('/') + PracticeLog::FileName;
}

// The log keeps what is newer than this.
QDateTime keptSince()
{
    return QDateTime(QDate::currentDate().addMonths(-12), QTime(0, 0));
}

template <typename Enum, std::size_t Size>
std::optional<Enum> named(const QString &text, const char *const (&names)[Size])
{
    for (std::size_t i = 0; i < Size; ++i)
        if (text == QString::fromUtf8(names[i]))
            return Enum(i);
    return std::nullopt;
}

bool holdsControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

QString PracticeLog::textOf(const PracticeEntry &entry)
{
    const WordSet *set = WordSets::find(entry.wordSet);
    return QStringList{entry.when.toString(TimeFormat), QString::fromUtf8(set ? set->pairName : "?"), entry.word,
                       QString::fromUtf8(ResultNames[int(entry.result)]), QString::fromUtf8(ModeNames[int(entry.mode)]),
                       entry.line}
        .join(QLatin1Char('\t'));
}

// A line of the file, UTF-8 or (saved from Notepad as "ANSI") Windows-1250, without its end.
std::optional<PracticeEntry> PracticeLog::entryOfLine(const QByteArray &line)
{
    QByteArray bytes = line;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.isEmpty() || bytes.startsWith('#'))
        return std::nullopt;
    const QStringList columns = Cp1250::lineToUnicode(bytes).split(QLatin1Char('\t'));
    if (columns.size() != 6)
        return std::nullopt;
    PracticeEntry entry;
    entry.when = QDateTime::fromString(columns[0].trimmed(), TimeFormat);
    const auto set = std::find_if(WordSets::all().begin(), WordSets::all().end(), [&](const WordSet &each) {
        return columns[1].trimmed() == QString::fromUtf8(each.pairName);
    });
    const auto result = named<PracticeEntry::Result>(columns[3].trimmed(), ResultNames);
    const auto mode = named<PracticeEntry::Mode>(columns[4].trimmed(), ModeNames);
    entry.word = columns[2].trimmed();
    entry.line = columns[5];
    if (!entry.when.isValid() || set == WordSets::all().end() || !result || !mode || entry.word.isEmpty())
        return std::nullopt;
    entry.wordSet = set->number;
    entry.result = *result;
    entry.mode = *mode;
    return entry;
}

namespace {

// The whole lines of bytes; a last line without its end was cut by a crash and is left out.
QList<QByteArray> wholeLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    return lines;
}

// Adds the lines at the end of the file, on a line of their own; false, with the file
// as it was, when they could not be written whole.
bool appendLines(const QString &path, const QByteArray &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const qint64 size = file.size();
    QByteArray bytes;
    if (size == 0) {
        bytes = Header;
    } else {
        char last = 0;
        if (!file.seek(size - 1) || file.read(&last, 1) != 1)
            return false;
        if (last != '\n')
            bytes = "\r\n";
    }
    bytes += lines;
    if (file.seek(size) && file.write(bytes) == bytes.size())
        return true;
    file.resize(size);
    return false;
}

// When the first entry of the file was written; invalid when none is found near its start.
QDateTime oldestIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (int i = 0; i < LinesToOldest && !file.atEnd(); ++i) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (const auto entry = PracticeLog::entryOfLine(line))
            return entry->when;
    }
    return {};
}

// Writes the file whole without its entries from before since; every other line stays as it was.
void dropLinesBefore(const QString &path, const QDateTime &since)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    file.close();
    QByteArray kept;
    kept.reserve(bytes.size());
    for (const QByteArray &line : wholeLines(bytes)) {
        const auto entry = PracticeLog::entryOfLine(line);
        if (!entry || entry->when >= since)
            kept += line + '\n';
    }
    WriteWholeFile(path, kept);
}

} // namespace

QString PracticeEntry::lineOf(const TWordEntry &entry)
{
    return Cp1250::toUnicode(entry.Before.text() + '*' + entry.Missing.text() + '*' + entry.After.text());
}

TWordEntry PracticeEntry::listEntry() const
{
    const QList<QByteArray> parts = Cp1250::fromUnicode(line).value_or(QByteArray()).split('*');
    if (parts.size() != 3 || parts[1].isEmpty())
        return {};
    // A gap at the word's start or end is a blank in the list's line.
    const auto orBlank = [](const QByteArray &part) { return part.isEmpty() ? QByteArray(" ") : part; };
    return EntryOfLine(orBlank(parts[0]) + '*' + orBlank(parts[2]) + '*' + parts[1]);
}

PracticeLog::PracticeLog(QString childFolder, FolderWorker *worker)
    : m_folder(std::move(childFolder)),
      m_ownWorker(worker ? nullptr : new FolderWorker),
      m_worker(worker ? worker : m_ownWorker.get()),
      m_write(m_worker->add([this] { return writePending(); }, GatherFor))
{
    FileSizeLimit::failWritesBeyondIt();
}

PracticeLog::~PracticeLog()
{
    m_ownWorker.reset();
}

void PracticeLog::add(const PracticeEntry &entry)
{
    // A tab or a line end would break the file's columns; no word holds one.
    if (m_folder.isEmpty() || holdsControl(entry.word) || holdsControl(entry.line))
        return;
    {
        const std::lock_guard guard(m_mutex);
        m_pending << entry;
    }
    m_worker->wake(m_write);
}

void PracticeLog::flush()
{
    m_worker->flush();
}

QList<PracticeEntry> PracticeLog::giveUp()
{
    const std::lock_guard guard(m_mutex);
    m_givenUp = true;
    return std::exchange(m_pending, {});
}

QList<PracticeEntry> PracticeLog::read(const QString &childFolder)
{
    QFile file(pathIn(childFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QDateTime since = keptSince();
    QList<PracticeEntry> entries;
    for (const QByteArray &line : wholeLines(bytes))
        if (auto entry = PracticeLog::entryOfLine(line); entry && entry->when >= since)
            entries << std::move(*entry);
    return entries;
}

bool PracticeLog::writeNow(const QList<PracticeEntry> &entries)
{
    const QString path = pathIn(m_folder);
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return false;
    QByteArray lines;
    for (const PracticeEntry &entry : entries)
        lines += textOf(entry).toUtf8() + "\r\n"; // CR LF: Notepad shows the lines
    {
        const std::lock_guard guard(m_mutex);
        if (m_givenUp)
            return false; // what it would write is kept elsewhere now
    }
    if (!appendLines(path, lines))
        return false;
    // Once a log's life is often enough to look; a rewrite that fails is tried by the next log.
    if (!m_oldLinesLookedFor) {
        m_oldLinesLookedFor = true;
        const QDateTime since = keptSince();
        const QDateTime oldest = oldestIn(path);
        if (oldest.isValid() && oldest < since.addDays(-DaysBeforeDropping))
            dropLinesBefore(path, since);
    }
    return true;
}

// The worker's write: every entry added so far, at the end of the file.
bool PracticeLog::writePending()
{
    QList<PracticeEntry> entries;
    {
        const std::lock_guard guard(m_mutex);
        if (m_pending.isEmpty())
            return true;
        entries = m_pending;
    }
    const bool ok = writeNow(entries);
    const std::lock_guard guard(m_mutex);
    if (ok)
        m_pending.remove(0, entries.size());
    return ok || m_givenUp;
}
