#include "NotebookStore.h"

#include "FileSizeLimit.h"
#include "FolderWorker.h"
#include "WholeFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

const QString FileName = QStringLiteral("Powtorka.Txt");
const QString UnreadFileName = QStringLiteral("Powtorka.nieczytelne.Txt");

// How long one try to write waits for another trainer's lock.
constexpr int LockWaitMs = 5000;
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

void NotebookAnswer::applyTo(Notebook &notebook) const
{
    if (right)
        notebook.recordRight(wordSet, line, day);
    else
        notebook.recordMiss(wordSet, line, day);
}

NotebookStore::NotebookStore(QString folder, FolderWorker *worker, Folder made)
    : m_folder(std::move(folder)),
      m_made(made),
      m_ownWorker(worker ? nullptr : new FolderWorker),
      m_worker(worker ? worker : m_ownWorker.get()),
      m_write(m_worker->add([this] { return writePending(); }))
{
    FileSizeLimit::failWritesBeyondIt();
}

NotebookStore::~NotebookStore()
{
    m_ownWorker.reset();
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
        m_pending << Pending{[](Notebook &) {}, std::nullopt};
        m_worker->wake(m_write);
    }
    return m_view;
}

void NotebookStore::change(Change change)
{
    queue({std::move(change), std::nullopt});
}

void NotebookStore::record(const NotebookAnswer &answer)
{
    queue({[answer](Notebook &notebook) { answer.applyTo(notebook); }, answer});
}

void NotebookStore::queue(Pending pending)
{
    {
        const std::lock_guard guard(m_mutex);
        pending.change(m_view);
        if (m_folder.isEmpty()) {
            m_keeps = false;
            return;
        }
        m_pending << std::move(pending);
    }
    m_worker->wake(m_write);
}

QList<NotebookAnswer> NotebookStore::giveUp()
{
    const std::lock_guard guard(m_mutex);
    m_givenUp = true;
    QList<NotebookAnswer> answers;
    for (const Pending &pending : std::as_const(m_pending))
        if (pending.answer)
            answers << *pending.answer;
    m_pending.clear();
    return answers;
}

void NotebookStore::flush()
{
    m_worker->flush();
}

void NotebookStore::viewFromDisk()
{
    m_view = m_disk;
    for (const Pending &pending : std::as_const(m_pending))
        pending.change(m_view);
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

bool NotebookStore::writeNow(const QList<Pending> &changes, Notebook &written)
{
    if (m_made == Folder::MadeWhenNeeded ? !QDir().mkpath(m_folder) : !QFileInfo(m_folder).isDir())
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
    for (const Pending &pending : changes)
        pending.change(written);
    {
        const std::lock_guard guard(m_mutex);
        if (m_givenUp)
            return false; // what it would write is kept elsewhere now
    }
    return WriteWholeFile(filePath(), written.toText());
}

// The worker's write: every change queued so far, on the file as it is now.
bool NotebookStore::writePending()
{
    QList<Pending> changes;
    {
        const std::lock_guard guard(m_mutex);
        if (m_pending.isEmpty())
            return true;
        changes = m_pending;
    }
    Notebook written;
    const bool ok = writeNow(changes, written);
    const std::lock_guard guard(m_mutex);
    m_keeps = ok;
    if (ok) {
        m_pending.remove(0, changes.size());
        m_disk = written;
        viewFromDisk();
    }
    return ok || m_givenUp;
}
