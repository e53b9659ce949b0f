#include "WordFile.h"

#include "Cp1250.h"
#include "Errors.h"
#include "WorkFolder.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char EndOfData = 0x1A;

WordFileOpened &wordFileOpened()
{
    static WordFileOpened action;
    return action;
}

bool hasHighBytes(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// The text behind a byte-order mark of markLength bytes (none when 0); a broken
// sequence becomes U+FFFD, later "?".
QString textAfterMark(const QByteArray &raw, qsizetype markLength, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(raw).sliced(markLength));
}

// UTF-16 without a byte-order mark shows in every other byte: the high byte of each
// character (first bytes at offset 1 in little-endian order, at offset 0 in big-endian
// order) is zero in at least half of them (line ends and ASCII), the low byte never.
// No byte of a text in one of the single-byte encodings is zero.
bool isUtf16WithoutMark(const QByteArray &raw, qsizetype highOffset)
{
    if (raw.isEmpty() || raw.size() % 2 != 0)
        return false;
    qsizetype zeroHigh = 0;
    for (qsizetype i = 0; i < raw.size(); i += 2) {
        if (raw[i + 1 - highOffset] == 0)
            return false;
        zeroHigh += raw[i + highOffset] == 0;
    }
    return zeroHigh * 2 >= raw.size() / 2;
}

// Bytes of ą ś ź Ą Ś Ź in ISO-8859-2 that stand for characters no Polish word holds in
// Windows-1250 (± ¶ Ľ ˇ ¦ ¬), and the bytes of the same letters in Windows-1250.
constexpr unsigned char Latin2Letters[] = {0xB1, 0xB6, 0xBC, 0xA1, 0xA6, 0xAC};
constexpr unsigned char Cp1250Letters[] = {0xB9, 0x9C, 0x9F, 0xA5, 0x8C, 0x8F};

bool holdsAny(const QByteArray &raw, const unsigned char (&bytes)[6])
{
    return std::any_of(raw.begin(), raw.end(), [&bytes](char b) {
        return std::find(std::begin(bytes), std::end(bytes), static_cast<unsigned char>(b)) != std::end(bytes);
    });
}

// A list saved in ISO-8859-2 shows in one of its own Polish letters, where no letter
// written the Windows-1250 way stands.
bool isLatin2(const QByteArray &raw)
{
    return holdsAny(raw, Latin2Letters) && !holdsAny(raw, Cp1250Letters);
}

// ISO-8859-2 is ASCII and the control characters below 0xA0, then these characters.
constexpr char16_t Latin2High[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179,
    0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161,
    0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106,
    0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155,
    0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED,
    0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA,
    0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

QString fromLatin2(const QByteArray &raw)
{
    QString text(raw.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        text[i] = QChar(byte < 0xA0 ? char16_t(byte) : Latin2High[byte - 0xA0]);
    }
    return text;
}

// The length of the valid UTF-8 sequence of two to four bytes at pos, or 0.
int multiByteSequenceAt(QByteArrayView bytes, qsizetype pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || pos + length > bytes.size())
        return 0;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes.sliced(pos, length));
    return utf8.hasError() ? 0 : length;
}

bool holdsMultiByteSequence(QByteArrayView bytes)
{
    for (qsizetype pos = 0; pos < bytes.size(); ++pos) {
        if (multiByteSequenceAt(bytes, pos) > 0)
            return true;
    }
    return false;
}

// The lines of raw with their line ends, split where the line rules will split them.
QList<QByteArrayView> rawLines(const QByteArray &raw)
{
    const char lineEnd = raw.contains(CR) ? CR : LF;
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < raw.size();) {
        const qsizetype found = raw.indexOf(lineEnd, start);
        const qsizetype end = found < 0 ? raw.size() : found + 1;
        lines.append(QByteArrayView(raw).sliced(start, end - start));
        start = end;
    }
    return lines;
}

// Which lines hold a UTF-8 letter.
QList<bool> linesWithUtf8Letters(const QList<QByteArrayView> &lines)
{
    QList<bool> with;
    for (QByteArrayView line : lines)
        with << holdsMultiByteSequence(line);
    return with;
}

// A UTF-8 file in which a few lines are not UTF-8: a line cut inside a letter, or one
// typed or pasted in another encoding. Lines holding UTF-8 letters outnumber lines
// holding none among those with bytes above ASCII. A Windows-1250 file hardly ever
// holds a byte pair that is a UTF-8 letter, and never on most of its lines.
bool isMostlyUtf8(const QList<QByteArrayView> &lines, const QList<bool> &withUtf8Letters)
{
    int utf8 = 0;
    int other = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (hasHighBytes(lines[i]))
            ++(withUtf8Letters[i] ? utf8 : other);
    }
    return utf8 > other;
}

// Each line of a mostly UTF-8 file on its own: a line with UTF-8 letters is UTF-8 (a
// broken sequence in it becomes U+FFFD, later "?"), a line without any is ISO-8859-2
// where those lines show it, else Windows-1250. Lines that are not valid UTF-8 are
// numbered from 1 in unread.
QString fromMostlyUtf8(const QList<QByteArrayView> &lines, const QList<bool> &withUtf8Letters, QList<int> &unread)
{
    QByteArray foreign;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!withUtf8Letters[i])
            foreign += lines[i];
    }
    const bool latin2 = isLatin2(foreign);
    QString unicode;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(lines[i]);
        if (!utf8.hasError()) {
            unicode += decoded;
            continue;
        }
        unread.append(int(i) + 1);
        if (withUtf8Letters[i])
            unicode += decoded;
        else
            unicode += latin2 ? fromLatin2(lines[i].toByteArray()) : Cp1250::toUnicode(lines[i]);
    }
    return unicode;
}

} // namespace

QByteArray ReadWordFileBytes(const QString &path, int &error)
{
    return WorkFolder::read(path, MaxWordFileSize, error, wordFileOpened());
}

QString DecodeWordFileUnicode(const QByteArray &raw, WordFileEncoding &encoding, QList<int> *notUtf8Lines)
{
    QString unicode;
    encoding = WordFileEncoding::Cp1250;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        encoding = WordFileEncoding::Utf8Bom;
        unicode = textAfterMark(raw, 3, QStringDecoder::Utf8);
    } else if (raw.startsWith("\xFF\xFE")) {
        encoding = WordFileEncoding::Utf16Le;
        unicode = textAfterMark(raw, 2, QStringDecoder::Utf16LE);
    } else if (raw.startsWith("\xFE\xFF")) {
        encoding = WordFileEncoding::Utf16Be;
        unicode = textAfterMark(raw, 2, QStringDecoder::Utf16BE);
    } else if (isUtf16WithoutMark(raw, 1)) {
        encoding = WordFileEncoding::Utf16LeNoBom;
        unicode = textAfterMark(raw, 0, QStringDecoder::Utf16LE);
    } else if (isUtf16WithoutMark(raw, 0)) {
        encoding = WordFileEncoding::Utf16BeNoBom;
        unicode = textAfterMark(raw, 0, QStringDecoder::Utf16BE);
    } else if (hasHighBytes(raw)) {
        // Valid UTF-8 is kept as decoded here; other bytes are ISO-8859-2 where they show
        // it, else Windows-1250.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        unicode = utf8(raw);
        QList<QByteArrayView> lines;
        QList<bool> withUtf8Letters;
        if (!utf8.hasError()) {
            encoding = WordFileEncoding::Utf8;
        } else if (lines = rawLines(raw), withUtf8Letters = linesWithUtf8Letters(lines);
                   isMostlyUtf8(lines, withUtf8Letters)) {
            encoding = WordFileEncoding::Utf8;
            QList<int> unread;
            unicode = fromMostlyUtf8(lines, withUtf8Letters, unread);
            if (notUtf8Lines)
                *notUtf8Lines = unread;
        } else if (isLatin2(raw)) {
            encoding = WordFileEncoding::Latin2;
            unicode = fromLatin2(raw);
        }
    }
    if (encoding == WordFileEncoding::Cp1250)
        return {};
    // Invisible characters an editor or a copy from a web page leaves (byte-order marks of
    // files joined one after the other, zero-width spaces, right-to-left marks) would show
    // as "?" in a word or a rule: Windows-1250 lacks them.
    unicode.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    // An editor may keep a letter as its base and a combining accent (o + ́); Windows-1250
    // has only the composed letter (ó).
    return unicode.normalized(QString::NormalizationForm_C);
}

WordFileText ReadWordFileText(const QString &path, int &error)
{
    WordFileText text = DecodeWordFile(ReadWordFileBytes(path, error));
    // After a read error only the lines that were read to their end count.
    if (error != 0)
        text.bytes.truncate(text.bytes.lastIndexOf(text.lineEnd) + 1);
    return text;
}

WordFileText DecodeWordFile(const QByteArray &raw)
{
    WordFileText text;
    const QString unicode = DecodeWordFileUnicode(raw, text.encoding, &text.notUtf8Lines);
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

void SetWordFileOpened(WordFileOpened action)
{
    wordFileOpened() = std::move(action);
}
