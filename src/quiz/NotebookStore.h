#pragma once

#include "Notebook.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <memory>
#include <mutex>

class FolderWorker;

// What an answer changes in the notebook: a miss, or a right answer in the review.
struct NotebookAnswer
{
    int wordSet = 0;
    QByteArray line; // the word's list line, Windows-1250
    QDate day;
    bool right = false;

    void applyTo(Notebook &notebook) const;
    bool operator==(const NotebookAnswer &) const = default;
};

// The notebook's file, Powtorka.Txt in the user's or a child's folder. A change is made in
// memory at once and written by the folder's worker, so that no answer waits for the disk: under a lock that a second trainer waits for, to the file as it is on disk at
// that moment, whole to a new file that then replaces the old one. A crash or a full disk
// leaves the last good notebook, two trainers lose no word of each other, and a change
// that could not be written is tried again with the next one and when the store closes.
// Lines of the file that cannot be read go to Powtorka.nieczytelne.Txt with what is
// wrong with each; a file that is no notebook at all (a folder, too big) is set aside whole.
class NotebookStore
{
public:
    using Change = std::function<void(Notebook &)>;

    static constexpr qint64 MaxFileSize = 1024 * 1024;

    enum class Folder { MadeWhenNeeded, MustExist };

    // folder: where the file is kept; empty when there is none. A child's folder must exist:
    // one renamed or removed is never made again. worker: the folder's; none: a worker of its own.
    explicit NotebookStore(QString folder, FolderWorker *worker = nullptr, Folder made = Folder::MadeWhenNeeded);
    // With a worker of its own, writes what is still unwritten first; gives up on a lock held
    // for longer than a few seconds. A shared worker must have been closed before.
    ~NotebookStore();
    NotebookStore(const NotebookStore &) = delete;
    NotebookStore &operator=(const NotebookStore &) = delete;

    // The notebook as the file holds it, with the changes not written yet. Waits for no
    // lock: the file is only ever replaced whole.
    Notebook read();
    // Makes the change in memory and has it written. It runs again on the notebook as the
    // file holds it when it is written, on the worker's thread: it captures by value.
    void change(Change change);
    // An answer's change, which is kept elsewhere when it cannot be written here (unwritten()).
    void record(const NotebookAnswer &answer);
    // The answers not written yet.
    QList<NotebookAnswer> unwritten() const;
    // Waits until every change is written, or the next try to write has failed.
    void flush();

    // The notebook as last read or changed.
    Notebook notebook() const;
    // Whether the file could be read and written the last time it was tried.
    bool keeps() const;
    QString filePath() const;
    // Where the last file that was no notebook was set aside; empty when none was.
    QString setAside() const;
    // The lines that the last read could not read; the next write moves them to unreadFile().
    QList<UnreadLine> unread() const;
    QString unreadFile() const;

private:
    struct Loaded;
    struct Pending
    {
        Change change;
        std::optional<NotebookAnswer> answer;
    };
    Loaded load() const;
    bool keepUnread(const QList<UnreadLine> &lines) const;
    bool writeNow(const QList<Pending> &changes, Notebook &written);
    bool writePending();
    void queue(Pending pending);
    void viewFromDisk();

    const QString m_folder;
    const Folder m_made;
    mutable std::mutex m_mutex;
    Notebook m_disk;  // as the file held it when last read or written
    Notebook m_view;  // m_disk with the changes not written yet
    QList<Pending> m_pending;
    QList<UnreadLine> m_unread;
    QString m_setAside;
    bool m_keeps = true;
    std::unique_ptr<FolderWorker> m_ownWorker;
    FolderWorker *m_worker;
    int m_write;
};
