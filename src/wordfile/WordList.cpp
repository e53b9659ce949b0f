#include "WordList.h"

#include "Errors.h"

#include <algorithm>
#include <cstring>

TWordEntry EntryOfLine(QByteArray line)
{
    TWordEntry entry;
    TakeField(line, entry.Before);
    TakeField(line, entry.After);
    TakeField(line, entry.Missing);
    return entry;
}

QByteArray LineOfEntry(const TWordEntry &entry)
{
    return entry.Before.text() + '*' + entry.After.text() + '*' + entry.Missing.text();
}

QByteArray MaskedWord(const TWordEntry &entry)
{
    return entry.Before.text() + '_' + entry.After.text();
}

QByteArray FullWord(const TWordEntry &entry)
{
    return entry.Before.text() + entry.Missing.text() + entry.After.text();
}

void TakeField(QByteArray &line, Field &field)
{
    qsizetype pos = 0;
    while (pos < line.size() && line[pos] == '*')
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && line[pos] != '*')
        ++pos;
    const auto length = static_cast<std::uint8_t>(std::min<qsizetype>(pos - start, sizeof field.bytes));
    std::memcpy(field.bytes, line.constData() + start, length);
    field.length = length;
    line.remove(0, pos);
}

WordFileText ReadWordFile(const QString &path, TWordList &list)
{
    list.Count = 0;
    int readError = 0;
    const WordFileText text = ReadWordFileText(path, readError);
    WordFileLines lines(text);
    // Count is one byte: lines after the 255th are not read.
    for (int i = 1; i <= TWordList::MaxCount && !lines.atEnd(); ++i) {
        list[i] = EntryOfLine(lines.next().left(LineBytesUsed));
        list.Count = static_cast<std::uint8_t>(i);
    }
    if (readError != 0)
        throw InOutError(readError);
    return text;
}
