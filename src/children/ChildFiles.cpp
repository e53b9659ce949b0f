/*
 * Keeps the slow folder work of one child, or of the user's own notebook, on a single worker, and
 * hands the results back on the caller's thread. Opening a child marks the folder, reads it and
 * brings in what an earlier run had to keep elsewhere. Confirmed settings pass through m_settings,
 * which the caller's thread and the worker share under m_mutex. Letting go removes the mark,
 * closes the worker and then moves what is still unwritten to the user's folder.
 */
#include "ChildFiles.h"

#include "KeptAnswers.h"
#include "PracticeMark.h"

#include <QSet>

#include <utility>

// The members are built in the order the class declares them: the worker before the notebook and
// the log that take its address, and the settings task last, when the mutex and m_settings it uses
// exist.
ChildFiles::ChildFiles(QString childFolder, QString name, QString userFolder)
    : m_folder(std::move(childFolder)),
      m_name(std::move(name)),
      m_userFolder(std::move(userFolder)),
      m_notebook(m_folder, &m_worker, NotebookStore::Folder::MustExist),
      m_log(std::in_place, m_folder, &m_worker),
      m_settingsWrite(m_worker.add([this] { return writeSettings(); }))
{
}

// userFolder is copied into m_folder before it is moved from, which relies on m_folder being
// declared first. The name stays empty, so isChilds() is false, and there is no log and no
// settings task.
ChildFiles::ChildFiles(QString userFolder)
    : m_folder(userFolder), m_userFolder(std::move(userFolder)), m_notebook(m_folder, &m_worker)
{
}

ChildFiles::~ChildFiles()
{
    // The worker's jobs use this object's members, so it has to end before they are destroyed.
    m_worker.close();
}

void ChildFiles::open(QObject *context, std::function<void(Opened)> opened)
{
    m_worker.ask<Opened>(
        [this] {
            Opened found;
            if (isChilds()) {
                PracticeMark::write(m_folder);
                found.accommodations = Accommodations::read(m_folder);
                found.settings = ChildSettings::read(m_folder);
                // Settings confirmed when the folder could not take them are the newer ones.
                if (const std::optional<ChildSettings> kept = takeKept())
                    found.settings = kept;
            }
            m_notebook.read();
            return found;
        },
        context, std::move(opened));
}

void ChildFiles::renew(QObject *context, std::function<void()> read)
{
    m_worker.ask<bool>(
        [this] {
            if (isChilds())
                PracticeMark::write(m_folder);
            m_notebook.read();
            return true;
        },
        context, [read = std::move(read)](bool) { read(); });
}

// What an earlier trainer could not write for the child goes where it belongs, each line once:
// one that reached the log after all (a share that answered late) is not written again.
// Returns the settings kept, if any.
std::optional<ChildSettings> ChildFiles::takeKept()
{
    const KeptAnswers kept = KeptAnswers::takeFrom(m_userFolder, m_name, m_folder);
    if (kept.isEmpty())
        return std::nullopt;
    if (kept.settings)
        keepSettings(*kept.settings);
    for (const NotebookAnswer &answer : kept.notebook)
        m_notebook.record(answer);
    // Entries are compared by their log text, and the log is read before any kept entry is added
    // to it.
    QSet<QString> logged;
    for (const PracticeEntry &entry : PracticeLog::read(m_folder))
        logged.insert(PracticeLog::textOf(entry));
    for (const PracticeEntry &entry : kept.log)
        if (!logged.contains(PracticeLog::textOf(entry)))
            m_log->add(entry);
    return kept.settings;
}

// Only the latest settings wait: a second call before the write replaces the first.
void ChildFiles::keepSettings(const ChildSettings &settings)
{
    if (!isChilds())
        return;
    {
        const std::lock_guard guard(m_mutex);
        m_settings = settings;
    }
    m_worker.wake(m_settingsWrite);
}

bool ChildFiles::writeSettings()
{
    std::optional<ChildSettings> settings;
    {
        const std::lock_guard guard(m_mutex);
        if (m_settingsKept)
            return true;
        // The worker writes from a copy with the mutex released, so keepSettings never waits for a
        // slow share.
        settings = m_settings;
    }
    if (!settings)
        return true;
    // On failure m_settings stays filled, so the values are still there for a later try or for
    // keepUnwritten.
    if (!settings->write(m_folder))
        return false;
    const std::lock_guard guard(m_mutex);
    // Settings confirmed during the write differ from the copy and must stay: if tempo 1 was being
    // written when tempo 2 was confirmed, tempo 2 remains, and keepSettings wakes the task for it.
    if (m_settings == settings)
        m_settings.reset();
    return true;
}

void ChildFiles::keepUnwritten()
{
    // Both ways of closing end here, and only the first call may gather the leftovers. The test
    // for a child also guards m_log, which is empty for the user's own notebook.
    if (!isChilds() || std::exchange(m_kept, true))
        return;
    KeptAnswers unwritten;
    unwritten.notebook = m_notebook.giveUp();
    unwritten.log = m_log->giveUp();
    {
        const std::lock_guard guard(m_mutex);
        m_settingsKept = true; // a write stuck on the share writes them no more
        unwritten.settings = std::exchange(m_settings, std::nullopt);
    }
    if (!unwritten.isEmpty())
        unwritten.addTo(m_userFolder, m_name, m_folder);
}

void ChildFiles::removeMark()
{
    // The job holds a copy of the folder's path instead of this, so it touches no member.
    if (isChilds())
        m_worker.run([folder = m_folder] { PracticeMark::remove(folder); });
}

void ChildFiles::closeLater(QObject *context, std::function<void()> ended)
{
    removeMark();
    // The callback uses this, so the object has to live until ended has been called.
    m_worker.closeLater(context, [this, ended = std::move(ended)] {
        keepUnwritten();
        ended();
    });
}

bool ChildFiles::close(std::chrono::milliseconds bound)
{
    removeMark();
    const bool ended = m_worker.close(bound);
    // This runs also when the bound has passed, so the leftovers of a stuck worker are kept too.
    keepUnwritten();
    return ended;
}
