#pragma once

#include "Accommodations.h"
#include "ChildSettings.h"
#include "FolderWorker.h"
#include "NotebookStore.h"
#include "PracticeLog.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

// The files of the one practising, all behind one worker of their folder, so that no window
// waits for a school's share: a child's notebook, practice log, settings, accommodations and
// the mark that the child practises here; or, without children, the user's own notebook.
// What cannot reach a child's folder by the time the child is let go (the answers, the
// settings confirmed last) is kept in the user's own folder (KeptAnswers) and written there
// by the next trainer that opens the child.
class ChildFiles
{
public:
    // What the child's folder held when it was opened.
    struct Opened
    {
        Accommodations accommodations;
        std::optional<ChildSettings> settings;
    };

    // A child's files; userFolder: where what cannot reach the child's folder waits.
    ChildFiles(QString childFolder, QString name, QString userFolder);
    // The user's own notebook in userFolder (empty: kept for this run only), as before children existed.
    explicit ChildFiles(QString userFolder);
    // Waits for the worker without a bound: let the files go with close() where a share may hang.
    ~ChildFiles();
    ChildFiles(const ChildFiles &) = delete;
    ChildFiles &operator=(const ChildFiles &) = delete;

    QString name() const { return m_name; }
    NotebookStore *notebook() { return &m_notebook; }
    PracticeLog *log() { return m_log ? &*m_log : nullptr; }

    // Reads the files on the worker, and writes into them what was kept for the child; opened
    // gets what they hold on context's thread.
    void open(QObject *context, std::function<void(Opened)> opened);
    // Renews the mark that the child practises here and reads the notebook again, for what
    // another trainer wrote; read runs on context's thread after.
    void renew(QObject *context, std::function<void()> read);
    void keepSettings(const ChildSettings &settings);

    // Lets the files go: what is unwritten is tried once more and the mark removed; what
    // still could not be written is kept. ended runs on context's thread after.
    void closeLater(QObject *context, std::function<void()> ended);
    // The same, waiting at most bound; false when the worker is stuck on the share, and this
    // must then stay alive.
    bool close(std::chrono::milliseconds bound);

private:
    bool isChilds() const { return !m_name.isEmpty(); }
    std::optional<ChildSettings> takeKept();
    void keepUnwritten();
    void removeMark();
    bool writeSettings();

    const QString m_folder;
    const QString m_name; // empty: the user's own notebook
    const QString m_userFolder;
    FolderWorker m_worker;
    NotebookStore m_notebook;
    std::optional<PracticeLog> m_log;
    std::mutex m_mutex;
    std::optional<ChildSettings> m_settings; // confirmed, not written yet
    bool m_settingsKept = false;             // given to the user's folder
    int m_settingsWrite = -1;
    bool m_kept = false; // what was unwritten has been kept, once
};
