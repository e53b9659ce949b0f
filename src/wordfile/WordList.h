#pragma once

#include "WordFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A string of at most Capacity Windows-1250 bytes with its length byte.
template <int Capacity>
struct ShortString
{
    std::uint8_t length = 0;
    char bytes[Capacity] = {};

    QByteArray text() const { return QByteArray(bytes, length); }
};

using Field = ShortString<20>;

// One line of a list: "g*ra*ó" is the word góra with its gap.
struct TWordEntry
{
    Field Before;  // the part of the word in front of the gap
    Field After;   // the part behind the gap
    Field Missing; // the letters that fill the gap: "ó", "rz", "ch", ...
};

// The entry a list's line stands for ("g*ra*ó"), and the line of an entry.
TWordEntry EntryOfLine(QByteArray line);
QByteArray LineOfEntry(const TWordEntry &entry);

QByteArray MaskedWord(const TWordEntry &entry); // Before + "_" + After
QByteArray FullWord(const TWordEntry &entry);   // Before + Missing + After

struct TWordList
{
    static constexpr int SlotCount = 400;
    static constexpr int MaxCount = 255; // what the one-byte Count can hold

    std::uint8_t Count = 0;
    TWordEntry Slots[SlotCount + 1]; // numbered from 1; slot 0 is never used

    TWordEntry &operator[](int index) { return Slots[index]; }
    const TWordEntry &operator[](int index) const { return Slots[index]; }
};

// Only the first 20 bytes of a line are used.
constexpr int LineBytesUsed = 20;

// Reads a word file into list, line by line from slot 1 upward, and returns the text
// it read; throws InOutError. A relative path starts at the captured working folder.
// The list is empty after a failure or a file without lines; lines read before a
// read error stay.
WordFileText ReadWordFile(const QString &path, TWordList &list);

// Moves the next "*"-separated field from the front of line into field.
void TakeField(QByteArray &line, Field &field);
