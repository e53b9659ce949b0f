#include "NotebookStore.h"

#include "FileSizeLimit.h"
#include "WholeFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <chrono>

namespace {

using namespace std::chrono_literals;

const QString FileName = QStringLiteral("Powtorka.Txt");
const QString UnreadFileName = QStringLiteral("Powtorka.nieczytelne.Txt");

// How long one try to write waits for another trainer's lock, and how long after a
// failed try the next one comes when no new change brings it earlier.
constexpr int LockWaitMs = 5000;
constexpr auto RetryAfter = 30s;
// A read waits this long at most, so as not to read while a write replaces the file.
constexpr int ReadLockWaitMs = 100;

// The first free name for a file that is no notebook: Powtorka.nieczytelny.Txt,
// Powtorka.nieczytelny-2.Txt, ...
QString setAsideName(const QDir &folder)
{
    for (int i = 1;; ++i) {
        const QString name = i == 1 ? QStringLiteral("Powtorka.nieczytelny.Txt")
                                    : QStringLiteral("Powtorka.nieczytelny-%1.Txt").arg(i);
        if (!QFileInfo::exists(folder.filePath(name)))
            return folder.filePath(name);
    }
}

} // namespace

struct NotebookStore::Loaded
{
    bool ok = false; // false: the file is there but cannot be read now, and is not to be written over
    NotebookReading reading;
    QString setAside;
};

NotebookStore::NotebookStore(QString folder) : m_folder(std::move(folder))
{
    FileSizeLimit::failWritesBeyondIt();
}

NotebookStore::~NotebookStore()
{
    {
        const std::lock_guard guard(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

QString NotebookStore::filePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(FileName);
}

QString NotebookStore::unreadFile() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(UnreadFileName);
}

Notebook NotebookStore::notebook() const
{
    const std::lock_guard guard(m_mutex);
    return m_view;
}

bool NotebookStore::keeps() const
{
    const std::lock_guard guard(m_mutex);
    return m_keeps;
}

QString NotebookStore::setAside() const
{
    const std::lock_guard guard(m_mutex);
    return m_setAside;
}

QList<UnreadLine> NotebookStore::unread() const
{
    const std::lock_guard guard(m_mutex);
    return m_unread;
}

Notebook NotebookStore::read()
{
    if (m_folder.isEmpty()) {
        const std::lock_guard guard(m_mutex);
        m_keeps = false;
        return m_view;
    }
    Loaded loaded;
    {
        QLockFile lock(filePath() + QStringLiteral(".lock"));
        lock.tryLock(ReadLockWaitMs);
        loaded = load();
    }
    const std::lock_guard guard(m_mutex);
    if (!loaded.ok) {
        m_keeps = false;
        return m_view;
    }
    if (!loaded.setAside.isEmpty())
        m_setAside = loaded.setAside;
    // Changes not written yet keep their word on whether the file takes them.
    m_keeps = m_keeps || m_pending.isEmpty();
    m_disk = loaded.reading.notebook;
    m_unread = loaded.reading.unread;
    viewFromDisk();
    // The lines that cannot be read move to their own file with the next write: now.
    if (!m_unread.isEmpty()) {
        m_pending << Change([](Notebook &) {});
        if (!m_writer.joinable())
            m_writer = std::thread(&NotebookStore::writeLoop, this);
        m_wake.notify_all();
    }
    return m_view;
}

void NotebookStore::change(Change change)
{
    const std::lock_guard guard(m_mutex);
    change(m_view);
    if (m_folder.isEmpty()) {
        m_keeps = false;
        return;
    }
    m_pending << std::move(change);
    if (!m_writer.joinable())
        m_writer = std::thread(&NotebookStore::writeLoop, this);
    m_wake.notify_all();
}

void NotebookStore::flush()
{
    std::unique_lock guard(m_mutex);
    const int triesBefore = m_tries;
    m_tried.wait(guard, [&] { return m_pending.isEmpty() || (m_tries > triesBefore && !m_keeps); });
}

void NotebookStore::viewFromDisk()
{
    m_view = m_disk;
    for (const Change &change : std::as_const(m_pending))
        change(m_view);
}

// The file as it is: the lines read, or set aside whole when it is no notebook at all.
NotebookStore::Loaded NotebookStore::load() const
{
    const QFileInfo info(filePath());
    if (!info.exists() && !info.isSymLink())
        return {true, {}, {}};
    if (info.isFile() && info.size() <= MaxFileSize) {
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.read(MaxFileSize + 1);
        if (file.error() != QFileDevice::NoError)
            return {};
        if (bytes.size() <= MaxFileSize) {
            NotebookReading reading = Notebook::fromText(bytes);
            if (!reading.noText)
                return {true, std::move(reading), {}};
        }
    }
    const QString aside = setAsideName(QDir(m_folder));
    if (!QDir().rename(filePath(), aside))
        return {};
    return {true, {}, aside};
}

// Adds the lines to the file of unread lines, each under what is wrong with it, so that a
// parent can mend one and put it back.
bool NotebookStore::keepUnread(const QList<UnreadLine> &lines) const
{
    if (lines.isEmpty())
        return true;
    QByteArray kept;
    QFile old(unreadFile());
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false;
        kept = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return false;
    }
    kept += QStringLiteral("# %1: wiersze zeszytu powtórek, których trener nie odczytał; poprawiony wiersz "
                           "można wkleić z powrotem do %2.\r\n")
                .arg(QDate::currentDate().toString(Qt::ISODate), FileName)
                .toUtf8();
    for (const UnreadLine &line : lines) {
        const QString where = line.number > 0 ? QStringLiteral("wiersz %1: ").arg(line.number) : QString();
        kept += QStringLiteral("# %1%2\r\n%3\r\n").arg(where, line.problem, line.text).toUtf8();
    }
    return WriteWholeFile(unreadFile(), kept);
}

bool NotebookStore::writeNow(const QList<Change> &changes, Notebook &written)
{
    if (!QDir().mkpath(m_folder))
        return false;
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return false;
    const Loaded loaded = load();
    if (!loaded.ok)
        return false;
    if (!loaded.setAside.isEmpty()) {
        const std::lock_guard guard(m_mutex);
        m_setAside = loaded.setAside;
    }
    // The unread lines leave the notebook only once they are kept elsewhere.
    if (!keepUnread(loaded.reading.unread))
        return false;
    written = loaded.reading.notebook;
    for (const Change &change : changes)
        change(written);
    return WriteWholeFile(filePath(), written.toText());
}

void NotebookStore::writeLoop()
{
    std::unique_lock guard(m_mutex);
    for (;;) {
        m_wake.wait(guard, [this] { return m_closing || !m_pending.isEmpty(); });
        if (m_pending.isEmpty())
            return;
        const QList<Change> changes = m_pending;
        guard.unlock();
        Notebook written;
        const bool ok = writeNow(changes, written);
        guard.lock();
        ++m_tries;
        m_keeps = ok;
        if (ok) {
            m_pending.remove(0, changes.size());
            m_disk = written;
            viewFromDisk();
        }
        m_tried.notify_all();
        if (ok)
            continue;
        if (m_closing)
            return;
        const qsizetype waiting = m_pending.size();
        m_wake.wait_for(guard, RetryAfter, [&] { return m_closing || m_pending.size() > waiting; });
        // After the wait, the loop tries again whatever woke it.
    }
}
