#pragma once

#include "WordList.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <mutex>

class FolderWorker;

// One answer or time-out of a child, as the practice log keeps it.
struct PracticeEntry
{
    enum class Result { Right, Wrong, TimedOut };
    enum class Mode { Training, Competition, Review };

    QDateTime when;   // local time, to the second
    int wordSet = 0;  // the word's own set: 1 ó/u, 2 h/ch, 3 ż/rz (also in the review)
    QString word;     // the full word
    QString line;     // the word's list line with its gap in stars (g*ó*ra), for its rule
    Result result = Result::Right;
    Mode mode = Mode::Training;

    // The line of a list's entry as the log writes it: the gap in place (g*ó*ra).
    static QString lineOf(const TWordEntry &entry);
    // The entry as its list writes it (g*ra*ó), for its rule.
    TWordEntry listEntry() const;

    bool operator==(const PracticeEntry &) const = default;
};

// The practice log of a child, Dziennik.Txt in the child's folder: one line for every
// answer and time-out (date and time, set, word, result, mode, list line; tab-separated
// UTF-8 that a parent can open), the last twelve months of it. An entry is added at once
// and written by the folder's worker, so that no answer waits for the disk; what could not
// be written is tried again with the next entry and when the log closes. Two trainers with
// the same child lose no line of each other. The log never makes the child's folder.
class PracticeLog
{
public:
    static inline const QString FileName = QStringLiteral("Dziennik.Txt");

    // worker: the child's folder's; none: a worker of its own.
    explicit PracticeLog(QString childFolder, FolderWorker *worker = nullptr);
    // With a worker of its own, writes what is still unwritten first; gives up after a few
    // seconds. A shared worker must have been closed before.
    ~PracticeLog();
    PracticeLog(const PracticeLog &) = delete;
    PracticeLog &operator=(const PracticeLog &) = delete;

    // Returns at once; the entry reaches the file soon after.
    void add(const PracticeEntry &entry);
    // Waits until every entry added is written, or the next try has failed.
    void flush();
    // The entries not written yet.
    QList<PracticeEntry> unwritten() const;

    // The log of the child's folder, oldest first; a line that cannot be read is skipped.
    static QList<PracticeEntry> read(const QString &childFolder);
    // The entry as a line of the file, without its end, and back; none for a line that is no entry.
    static QString textOf(const PracticeEntry &entry);
    static std::optional<PracticeEntry> entryOfLine(const QByteArray &line);

private:
    bool writeNow(const QList<PracticeEntry> &entries);
    bool writePending();

    const QString m_folder;
    mutable std::mutex m_mutex;
    QList<PracticeEntry> m_pending;
    bool m_oldLinesLookedFor = false; // by the worker alone
    std::unique_ptr<FolderWorker> m_ownWorker;
    FolderWorker *m_worker;
    int m_write;
};
