#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <optional>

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

class Notebook
{
public:
    // The oldest miss leaves first beyond this many words.
    static constexpr int MaxWords = 500;

    const QList<NotebookEntry> &entries() const { return m_entries; }

    // A wrong answer or a time-out of the word, in any mode and any set: due at once.
    void recordMiss(int wordSet, const QByteArray &line, QDate today);
    // A right answer in the review: due again one, three, seven days later, then gone.
    void recordRight(int wordSet, const QByteArray &line, QDate today);
    // The words due on that day, in the notebook's order.
    QList<NotebookEntry> dueOn(QDate today) const;

    // The file a parent can read: UTF-8, one word a line, tab-separated columns under a
    // comment that names them.
    QByteArray toText() const;
    // Null for text that is no notebook: a line that does not parse, or too many words.
    static std::optional<Notebook> fromText(const QByteArray &text);

private:
    NotebookEntry *find(int wordSet, const QByteArray &line);

    QList<NotebookEntry> m_entries;

public:
    // The word leaves the notebook.
    void remove(int wordSet, const QByteArray &line);
    // The word is kept under its list's new line; when one is kept under that line
    // already, the two are that one.
    void replaceLine(int wordSet, const QByteArray &line, const QByteArray &newLine);
};
