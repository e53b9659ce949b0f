#pragma once

#include "Notebook.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The notebook's file, Powtorka.Txt in the user's own folder. A change is made in memory
// at once and written by a thread of the store's own, so that no answer waits for the
// disk: under a lock that a second trainer waits for, to the file as it is on disk at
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

    // folder: where the file is kept, made when first needed; empty when there is none.
    explicit NotebookStore(QString folder);
    // Writes what is still unwritten first; gives up on a lock held for longer than a few seconds.
    ~NotebookStore();
    NotebookStore(const NotebookStore &) = delete;
    NotebookStore &operator=(const NotebookStore &) = delete;

    // The notebook as the file holds it, with the changes not written yet. Waits for no
    // lock: the file is only ever replaced whole.
    Notebook read();
    // Makes the change in memory and has it written. It runs again on the notebook as the
    // file holds it when it is written, on the store's thread: it captures by value.
    void change(Change change);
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
    Loaded load() const;
    bool keepUnread(const QList<UnreadLine> &lines) const;
    bool writeNow(const QList<Change> &changes, Notebook &written);
    void writeLoop();
    void viewFromDisk();

    const QString m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_tried;
    Notebook m_disk;  // as the file held it when last read or written
    Notebook m_view;  // m_disk with the changes not written yet
    QList<Change> m_pending;
    QList<UnreadLine> m_unread;
    QString m_setAside;
    bool m_keeps = true;
    int m_tries = 0;
    bool m_closing = false;
    std::thread m_writer;
};
