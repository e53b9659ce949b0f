#pragma once

#include <QByteArray>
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
extern QString BaseDir; // the working directory captured at start-up
extern int WordSet;     // 1 ó/u, 2 h/ch, 3 ż/rz

// Reads a word file into list, line by line from slot 1 upward; throws InOutError.
// Lines already stored stay when reading fails; an empty file changes nothing.
void ReadWordFile(const QString &path, TWordList &list);
// Loads the file of the current WordSet into Words; other values load nothing.
void LoadWordSet();
QString WordSetPath(int wordSet);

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
