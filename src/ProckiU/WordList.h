#pragma once

#include "WorkFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>

// A string of at most Capacity Windows-1250 bytes with its length byte.
template <int Capacity>
struct ShortString
{
    std::uint8_t length = 0;
    char bytes[Capacity] = {};

    QByteArray text() const { return QByteArray(bytes, length); }
};

using Field = ShortString<20>;

struct TWordEntry
{
    Field Before;  // the part of the word in front of the gap
    Field After;   // the part behind the gap
    Field Missing; // the letters that fill the gap: "ó", "rz", "ch", ...
};

struct TWordList
{
    static constexpr int SlotCount = 400;
    static constexpr int MaxCount = 255; // what the one-byte Count can hold

    std::uint8_t Count = 0;
    TWordEntry Slots[SlotCount + 1]; // numbered from 1; slot 0 is never used

    TWordEntry &operator[](int index) { return Slots[index]; }
    const TWordEntry &operator[](int index) const { return Slots[index]; }
};

extern TWordList Words;
extern QString BaseDir; // the working folder's path as shown; "." when it cannot be read
extern int WordSet;     // 1 ó/u, 2 h/ch, 3 ż/rz

// Captures the working folder at start-up: the word lists are opened relative to it
// from then on, also when it is renamed or deleted or its path cannot be spelled.
void CaptureWorkDir();

// A word list is a few kilobytes; a larger file is refused.
constexpr qint64 MaxWordFileSize = 1024 * 1024;
// Only the first 20 bytes of a line are used.
constexpr int LineBytesUsed = 20;

// The bytes of the word file at path, no more than the size it had when it was
// opened; throws InOutError when it cannot be opened or is no word list. A read error
// ends the reading: the bytes read so far are returned and the error code is left in
// error. A relative path starts at the captured working folder.
QByteArray ReadWordFileBytes(const QString &path, int &error);

// How the bytes of a word file became the Windows-1250 text the line rules read.
enum class WordFileEncoding { Cp1250, Utf8, Utf8Bom, Utf16Le, Utf16Be, Utf16LeNoBom, Utf16BeNoBom, Latin2 };

struct WordFileText
{
    QByteArray bytes; // Windows-1250
    WordFileEncoding encoding = WordFileEncoding::Cp1250;
    char lineEnd = '\r'; // LF in a text without any CR
    int replaced = 0;    // characters with no Windows-1250 byte, written as "?"
    QList<int> notUtf8Lines; // in a UTF-8 file, the lines that were not UTF-8, from 1
};

// Converts UTF-8 (with a byte-order mark, or valid with a multi-byte sequence, or with
// such sequences on most lines that hold bytes above ASCII), UTF-16
// (with a byte-order mark, or without one where every other byte shows it) and ISO-8859-2
// (where its Polish letters show it) to Windows-1250, letters with combining accents
// composed first; other bytes stay as they are.
WordFileText DecodeWordFile(const QByteArray &raw);
// The text DecodeWordFile converts, in Unicode, and how it was read; empty for a
// Windows-1250 file, which is read byte for byte.
// In a mostly UTF-8 file each line is read on its own (the lines that are not UTF-8 go to
// notUtf8Lines): a line with a broken UTF-8 letter keeps its other letters, a line
// without UTF-8 letters is read as Windows-1250 or ISO-8859-2.
QString DecodeWordFileUnicode(const QByteArray &raw, WordFileEncoding &encoding, QList<int> *notUtf8Lines = nullptr);

// The lines of a word file's text: each ends at the line end (an LF right after a
// CR goes with it), and the text ends at the first 0x1A.
class WordFileLines
{
public:
    explicit WordFileLines(const WordFileText &text);
    bool atEnd() const { return m_pos >= m_end; }
    QByteArray next(); // the whole line, without its line end

private:
    QByteArray m_bytes;
    char m_lineEnd;
    qsizetype m_pos = 0;
    qsizetype m_end;
};

// Reads a word file into list, line by line from slot 1 upward, and returns the text
// it read; throws InOutError. A relative path starts at the captured working folder.
// The list is empty after a failure or a file without lines; lines read before a
// read error stay.
WordFileText ReadWordFile(const QString &path, TWordList &list);
// Loads the file of the current WordSet into Words; other values load nothing.
void LoadWordSet();
QString WordSetPath(int wordSet); // relative to the working folder

// Moves the next "*"-separated field from the front of line into field.
void TakeField(QByteArray &line, Field &field);

// The entry to ask: 1 … Count − 2, drawn from the UTC time of day; 0 when the
// list is empty.
int DrawWordIndex(const TWordList &list);

// The entry of Words at index, as its slot holds it (also above Count, left by an
// earlier load); an index outside the 400 slots reads as an empty entry.
const TWordEntry &WordAt(int index);
QByteArray MaskedWord(int index); // Before + "_" + After
QByteArray FullWord(int index);   // Before + Missing + After

// Tests fix the time of day the draw sees; an empty function restores the clock.
using DrawClock = std::function<QTime()>;
void SetDrawClock(DrawClock clock);

// Tests act on a word file between its opening and its reading (given its handle, a
// descriptor on Linux); an empty function ends that.
using WordFileOpened = WorkFolder::Opened;
void SetWordFileOpened(WordFileOpened action);
