#pragma once

#include "WorkFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reading a word file (a list or a rule file): its bytes, the encoding a teacher's editor
// saved it in, and its lines, all as the Windows-1250 text the line rules read.

// A word list is a few kilobytes; a larger file is refused.
constexpr qint64 MaxWordFileSize = 1024 * 1024;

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

// The decoded text of the word file at path (ReadWordFileBytes, then DecodeWordFile).
// After a read error, whose code is left in error, it holds only the lines read to
// their end.
WordFileText ReadWordFileText(const QString &path, int &error);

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

// Tests act on a word file between its opening and its reading (given its handle, a
// descriptor on Linux); an empty function ends that.
using WordFileOpened = WorkFolder::Opened;
void SetWordFileOpened(WordFileOpened action);
