#pragma once

#include "Notebook.h"

#include <QString>
#include <functional>

// The notebook's file, Powtorka.Txt in the user's own folder. Every change is made to
// the file as it is on disk at that moment, under a lock that a second trainer waits
// for, and written whole to a new file that then replaces the old one: a crash or a
// full disk leaves the last good notebook, and two trainers lose no word of each other.
// A file that is no notebook is never written over: it is set aside under a name that
// says so, and a new notebook starts.
class NotebookStore
{
public:
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // folder: where the file is kept, made when first needed; empty when there is none.
    explicit NotebookStore(QString folder);

    // The notebook as the file holds it (empty when there is none yet).
    const Notebook &read();
    // Makes the change to the notebook on disk and writes it; the change is kept in
    // memory also when the file cannot be written.
    void change(const std::function<void(Notebook &)> &change);

    // The notebook as last read or changed.
    const Notebook &notebook() const { return m_notebook; }
    // Whether the notebook could be read and written the last time it was tried.
    bool keeps() const { return m_keeps; }
    QString filePath() const;
    // Where the last file that was no notebook was set aside; empty when none was.
    QString setAside() const { return m_setAside; }

private:
    bool load();
    bool write();

    QString m_folder;
    Notebook m_notebook;
    bool m_keeps = true;
    bool m_unwritten = false; // the notebook in memory holds changes the file has not got
    QString m_setAside;
};
