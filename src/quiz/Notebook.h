#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The review notebook: the words a child missed, each coming back until it is answered
// right in the review on four days, at once and then one, three and seven days later.
// A miss anywhere brings it back to the start.
struct NotebookEntry
{
    int wordSet = 0;     // 1 ó/u, 2 h/ch, 3 ż/rz
    QByteArray line;     // the word's line in its list: "g*ra*ó" (Windows-1250)
    int rightInReview = 0; // 0 … 3
    QDate due;
    int misses = 0;
    QDate lastMissed;
};

// A line of a notebook file that could not be read: kept aside, never lost.
struct UnreadLine
{
    int number = 0;  // from 1
    QString text;    // the line as it was
    QString problem; // what is wrong with it, in Polish
};

struct NotebookReading;

class Notebook
{
public:
    // The oldest miss leaves first beyond this many words.
    static constexpr int MaxWords = 500;
    // A day's review asks at most this many words; the rest wait for the next days.
    static constexpr int MaxWordsADay = 30;
    // A word due further ahead than this was missed under a wrong clock: it is due now.
    static constexpr int MaxDaysAhead = 7;
    static constexpr int MaxMisses = 1'000'000;
    // A word leaves the notebook with its fourth right answer in the review, each on a day of its own.
    static constexpr int RightAnswersToLeave = 4;

    const QList<NotebookEntry> &entries() const { return m_entries; }

    // A wrong answer or a time-out of the word, in any mode and any set: due at once.
    void recordMiss(int wordSet, const QByteArray &line, QDate today);
    // A right answer in the review: due again one, three, seven days later, then gone.
    void recordRight(int wordSet, const QByteArray &line, QDate today);
    // Today's review: the words due, the earliest first, at most MaxWordsADay less those
    // already answered right today.
    QList<NotebookEntry> dueOn(QDate today) const;

    // The file a parent can read: UTF-8, one word a line, tab-separated columns under a
    // comment that names them; CR LF, so that Notepad shows the lines.
    QByteArray toText() const;
    // Reads a notebook file line by line: UTF-8, or Windows-1250 as Notepad saves "ANSI".
    // A word written twice is merged; beyond MaxWords the newest misses stay and the
    // others join the unread lines. Bytes that are no text give no words and no lines.
    static NotebookReading fromText(const QByteArray &text);
    // The word leaves the notebook.
    void remove(int wordSet, const QByteArray &line);
    // The word is kept under its list's new line; when one is kept under that line
    // already, the two are that one.
    void replaceLine(int wordSet, const QByteArray &line, const QByteArray &newLine);

private:
    NotebookEntry *find(int wordSet, const QByteArray &line);

    QList<NotebookEntry> m_entries;
};

// A notebook file read line by line: the words of the lines that could be read, and the
// lines that could not.
struct NotebookReading
{
    Notebook notebook;
    QList<UnreadLine> unread;
    // The bytes are no text at all (most lines hold control bytes or bytes no encoding
    // reads): no line of them is read, and the file is to be set aside whole.
    bool noText = false;
};
