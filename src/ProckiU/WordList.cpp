#include "WordList.h"

#include "Cp1250.h"
#include "Errors.h"
#include "WorkFolder.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

TWordList Words;
QString BaseDir;
int WordSet = 0;

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char EndOfData = 0x1A;

DrawClock &drawClock()
{
    static DrawClock replaced;
    return replaced;
}

WordFileOpened &wordFileOpened()
{
    static WordFileOpened action;
    return action;
}

bool hasHighBytes(const QByteArray &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// The text behind a byte-order mark of markLength bytes; a second mark is kept and
// becomes "?", and so does a broken sequence.
QString textAfterMark(const QByteArray &raw, qsizetype markLength, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(raw).sliced(markLength));
}

} // namespace

QByteArray ReadWordFileBytes(const QString &path, int &error)
{
    return WorkFolder::read(path, MaxWordFileSize, error, wordFileOpened());
}

void CaptureWorkDir()
{
    BaseDir = WorkFolder::capture();
}

WordFileText DecodeWordFile(const QByteArray &raw)
{
    WordFileText text;
    QString unicode;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        text.encoding = WordFileEncoding::Utf8Bom;
        unicode = textAfterMark(raw, 3, QStringDecoder::Utf8);
    } else if (raw.startsWith("\xFF\xFE")) {
        text.encoding = WordFileEncoding::Utf16Le;
        unicode = textAfterMark(raw, 2, QStringDecoder::Utf16LE);
    } else if (raw.startsWith("\xFE\xFF")) {
        text.encoding = WordFileEncoding::Utf16Be;
        unicode = textAfterMark(raw, 2, QStringDecoder::Utf16BE);
    } else if (hasHighBytes(raw)) {
        // Valid UTF-8 is kept as decoded here; any other bytes stay Windows-1250.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        unicode = utf8(raw);
        if (!utf8.hasError())
            text.encoding = WordFileEncoding::Utf8;
    }
    text.bytes = text.encoding == WordFileEncoding::Cp1250 ? raw : Cp1250::fromUnicodeLossy(unicode, text.replaced);
    text.lineEnd = text.bytes.contains(CR) ? CR : LF;
    return text;
}

WordFileLines::WordFileLines(const WordFileText &text)
    : m_bytes(text.bytes), m_lineEnd(text.lineEnd), m_end(text.bytes.indexOf(EndOfData))
{
    if (m_end < 0)
        m_end = m_bytes.size();
}

QByteArray WordFileLines::next()
{
    const qsizetype found = m_bytes.indexOf(m_lineEnd, m_pos);
    const qsizetype end = found < 0 || found > m_end ? m_end : found;
    const QByteArray line = m_bytes.sliced(m_pos, end - m_pos);
    m_pos = end + 1;
    if (m_lineEnd == CR && m_pos < m_end && m_bytes[m_pos] == LF)
        ++m_pos;
    return line;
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
    WordFileText text = DecodeWordFile(ReadWordFileBytes(path, readError));
    // After a read error only the lines that were read to their end count.
    if (readError != 0)
        text.bytes.truncate(text.bytes.lastIndexOf(text.lineEnd) + 1);
    WordFileLines lines(text);
    // Count is one byte: lines after the 255th are not read.
    for (int i = 1; i <= TWordList::MaxCount && !lines.atEnd(); ++i) {
        QByteArray line = lines.next().left(LineBytesUsed);
        TWordEntry &entry = list[i];
        TakeField(line, entry.Before);
        TakeField(line, entry.After);
        TakeField(line, entry.Missing);
        list.Count = static_cast<std::uint8_t>(i);
    }
    if (readError != 0)
        throw InOutError(readError);
    return text;
}

QString WordSetPath(int wordSet)
{
    switch (wordSet) {
    case 1: return QStringLiteral("Dane/WyrazyU.Txt");
    case 2: return QStringLiteral("Dane/WyrazyH.Txt");
    case 3: return QStringLiteral("Dane/WyrazyRZ.Txt");
    default: return {};
    }
}

void LoadWordSet()
{
    const QString path = WordSetPath(WordSet);
    if (!path.isEmpty())
        ReadWordFile(path, Words);
}

int DrawWordIndex(const TWordList &list)
{
    // Only lists of three or more entries follow the rule; the two shorter ones
    // still answer an entry that exists.
    if (list.Count == 0)
        return 0;
    if (list.Count < 3)
        return 1;
    const QTime now = drawClock() ? drawClock()() : QDateTime::currentDateTimeUtc().time();
    std::uint32_t seed = ((now.hour() * 60 + now.minute()) * 60 + now.second()) * 1000 + now.msec();
    seed = seed * 134775813u + 1u;
    const std::uint64_t range = list.Count - 2;
    return static_cast<int>((range * seed) >> 32) + 1;
}

void SetDrawClock(DrawClock clock)
{
    drawClock() = std::move(clock);
}

void SetWordFileOpened(WordFileOpened action)
{
    wordFileOpened() = std::move(action);
}

const TWordEntry &WordAt(int index)
{
    static const TWordEntry none;
    return index >= 1 && index <= TWordList::SlotCount ? Words[index] : none;
}

QByteArray MaskedWord(int index)
{
    const TWordEntry &entry = WordAt(index);
    return entry.Before.text() + '_' + entry.After.text();
}

QByteArray FullWord(int index)
{
    const TWordEntry &entry = WordAt(index);
    return entry.Before.text() + entry.Missing.text() + entry.After.text();
}
