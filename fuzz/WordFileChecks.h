#pragma once

// What must hold for any bytes read as a word file, shared by the fuzzer and the
// test that replays its corpus. Each check returns a description of the first
// broken rule, or an empty string.

#include "Cp1250.h"
#include "Errors.h"
#include "WordList.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace WordFileChecks {

inline QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// UTF-16 without a mark, its high bytes at offset high: no low byte is zero and at least
// half of the high bytes are.
inline bool bareUtf16(const QByteArray &data, int high)
{
    if (data.isEmpty() || data.size() % 2)
        return false;
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < data.size(); i += 2) {
        if (data.at(i + (1 - high)) == 0)
            return false;
        zeros += data.at(i + high) == 0;
    }
    return 4 * zeros >= data.size();
}

// ISO-8859-2: a byte of ą ś ź Ą Ś Ź there, and none of these letters as Windows-1250
// writes them. Read through Windows-1250, whose bytes differ from it in these places.
inline bool latin2(const QByteArray &data)
{
    const QByteArray own("\xB1\xB6\xBC\xA1\xA6\xAC");
    const QByteArray cp1250Own("\xB9\x9C\x9F\xA5\x8C\x8F");
    const auto holds = [&data](const QByteArray &bytes) {
        return std::any_of(bytes.begin(), bytes.end(), [&data](char b) { return data.contains(b); });
    };
    return holds(own) && !holds(cp1250Own);
}

inline QString fromLatin2(const QByteArray &data)
{
    static const QByteArray from("\xA1\xA5\xA6\xA9\xAB\xAC\xAE\xB1\xB5\xB6\xB7\xB9\xBB\xBC\xBE");
    static const QByteArray to("\xA5\xBC\x8C\x8A\x8D\x8F\x8E\xB9\xBE\x9C\xA1\x9A\x9D\x9F\x9E");
    QString text;
    for (const char byte : data) {
        if (quint8(byte) >= 0x80 && quint8(byte) < 0xA0)
            text += QChar(quint8(byte)); // a control character there
        else if (const qsizetype at = from.indexOf(byte); at >= 0)
            text += Cp1250::toUnicode(QByteArray(1, to.at(at)));
        else
            text += Cp1250::toUnicode(QByteArray(1, byte));
    }
    return text;
}

// The lines of data before decoding, each with its end: at CR when data holds one, else at LF.
inline QList<QByteArray> rawLines(const QByteArray &data)
{
    const char end = data.contains('\r') ? '\r' : '\n';
    QList<QByteArray> lines;
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype found = data.indexOf(end, start);
        const qsizetype next = found < 0 ? data.size() : found + 1;
        lines << data.sliced(start, next - start);
        start = next;
    }
    return lines;
}

// A UTF-8 letter: two to four bytes that decode to one character.
inline bool holdsUtf8Letter(const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        for (int n = 2; n <= 4 && i + n <= line.size(); ++n) {
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const QString character = decoder(QByteArrayView(line).sliced(i, n));
            if (!decoder.hasError() && character.toUcs4().size() == 1 && character.toUtf8().size() == n)
                return true;
        }
    }
    return false;
}

inline bool aboveAscii(const QByteArray &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) >= 0x80; });
}

// UTF-8 with a few other lines: more lines above ASCII hold a UTF-8 letter than do not.
// Each line is then read on its own: UTF-8 where it holds a letter (a broken sequence
// becomes U+FFFD), else ISO-8859-2 where all such lines show it, else Windows-1250.
inline std::optional<QString> mostlyUtf8(const QByteArray &data)
{
    const QList<QByteArray> lines = rawLines(data);
    int utf8 = 0, other = 0;
    QByteArray foreign;
    for (const QByteArray &line : lines) {
        const bool letter = holdsUtf8Letter(line);
        if (aboveAscii(line))
            ++(letter ? utf8 : other);
        if (!letter)
            foreign += line;
    }
    if (utf8 <= other)
        return std::nullopt;
    QString text;
    for (const QByteArray &line : lines) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(line);
        if (!decoder.hasError() || holdsUtf8Letter(line))
            text += decoded;
        else
            text += latin2(foreign) ? fromLatin2(line) : Cp1250::toUnicode(line);
    }
    return text;
}

// The Windows-1250 text the reader makes of data: text in UTF-8 (with a byte-order
// mark, or valid and with a byte above 0x7F, or mostly so), UTF-16 (with a byte-order
// mark, or bare) or ISO-8859-2 loses its invisible characters, is composed and
// converted, one "?" for each character Windows-1250 lacks; other data stays as it is.
inline QByteArray expectedText(const QByteArray &data)
{
    QString text;
    const auto decode = [](QStringDecoder::Encoding encoding, QByteArrayView bytes, bool *broken = nullptr) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = decoder(bytes);
        if (broken)
            *broken = decoder.hasError();
        return decoded;
    };
    bool broken = true;
    if (data.startsWith("\xEF\xBB\xBF"))
        text = decode(QStringDecoder::Utf8, QByteArrayView(data).sliced(3));
    else if (data.startsWith("\xFF\xFE"))
        text = decode(QStringDecoder::Utf16LE, QByteArrayView(data).sliced(2));
    else if (data.startsWith("\xFE\xFF"))
        text = decode(QStringDecoder::Utf16BE, QByteArrayView(data).sliced(2));
    else if (bareUtf16(data, 1))
        text = decode(QStringDecoder::Utf16LE, data);
    else if (bareUtf16(data, 0))
        text = decode(QStringDecoder::Utf16BE, data);
    else if (text = decode(QStringDecoder::Utf8, data, &broken); !broken && text.size() == data.size())
        return data; // no more than ASCII
    else if (const std::optional<QString> lines = broken ? mostlyUtf8(data) : std::nullopt)
        text = *lines;
    else if (broken && latin2(data))
        text = fromLatin2(data);
    else if (broken)
        return data; // Windows-1250
    // Invisible characters go: the marks of files joined into one, zero-width spaces, ...
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    QByteArray bytes;
    for (const char32_t character : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        bytes += Cp1250::fromUnicode(one).value_or("?");
    }
    return bytes;
}

// The entries the line rules give for data, worked out on the bytes in memory: after
// the conversion above, lines end at CR (an LF right after it goes with it) or, in a
// text without any CR, at LF; the data ends at 0x1A, only 20 bytes of a line count,
// and at most 255 lines are stored.
inline QList<QByteArrayList> expectedEntries(const QByteArray &data)
{
    const QByteArray text = expectedText(data);
    const char lineEnd = text.contains('\r') ? '\r' : '\n';
    QList<QByteArrayList> entries;
    QByteArray rest = text.left(text.indexOf('\x1A') < 0 ? text.size() : text.indexOf('\x1A'));
    while (!rest.isEmpty() && entries.size() < TWordList::MaxCount) {
        const qsizetype end = rest.indexOf(lineEnd);
        QByteArray used = rest.left(end < 0 ? rest.size() : end).left(20);
        const bool lfAfterCr = lineEnd == '\r' && rest.mid(end + 1, 1) == "\n";
        rest = end < 0 ? QByteArray() : rest.mid(end + (lfAfterCr ? 2 : 1));
        QByteArrayList fields;
        for (const QByteArray &part : used.split('*')) {
            if (!part.isEmpty() && fields.size() < 3)
                fields << part;
        }
        while (fields.size() < 3)
            fields << QByteArray();
        entries << fields;
    }
    return entries;
}

// Reads the file at path, which holds data, into a list and checks every entry and
// the texts built from it.
inline QString checkReadWordFile(const QString &path, const QByteArray &data)
{
    // An earlier load left an entry in every slot.
    static TWordList list;
    list = TWordList();
    for (int i = 1; i <= TWordList::SlotCount; ++i) {
        for (Field *field : {&list[i].Before, &list[i].After, &list[i].Missing}) {
            field->length = 2;
            field->bytes[0] = field == &list[i].Missing ? 'o' : 'l';
            field->bytes[1] = char('0' + i % 10);
        }
    }
    list.Count = 1;
    try {
        ReadWordFile(path, list);
    } catch (const AppError &error) {
        if (data.size() > MaxWordFileSize && error.message() == QLatin1String("File access denied")
            && list.Count == 0)
            return {};
        return QStringLiteral("a regular file was refused: ") + error.message();
    }
    if (data.size() > MaxWordFileSize)
        return QStringLiteral("a file of %1 bytes was read").arg(data.size());
    const QList<QByteArrayList> expected = expectedEntries(data);
    if (list.Count != expected.size())
        return QStringLiteral("Count %1, expected %2").arg(list.Count).arg(expected.size());
    for (int i = 1; i <= list.Count; ++i) {
        const TWordEntry &entry = list[i];
        for (const Field *field : {&entry.Before, &entry.After, &entry.Missing}) {
            if (field->length > sizeof field->bytes)
                return QStringLiteral("entry %1 has a field of %2 bytes").arg(i).arg(field->length);
        }
        const QByteArrayList fields{entry.Before.text(), entry.After.text(), entry.Missing.text()};
        if (fields != expected.at(i - 1))
            return QStringLiteral("entry %1 is %2, expected %3")
                .arg(i)
                .arg(hex(fields.join('|')), hex(expected.at(i - 1).join('|')));
        if (MaskedWord(list[i]) != fields[0] + '_' + fields[1])
            return QStringLiteral("masked word of entry %1").arg(i);
        if (FullWord(list[i]) != fields[0] + fields[2] + fields[1])
            return QStringLiteral("full word of entry %1").arg(i);
    }
    // The slots above Count keep what the earlier load left.
    for (int i = list.Count + 1; i <= TWordList::SlotCount; ++i) {
        const QByteArray digit(1, char('0' + i % 10));
        if (FullWord(list[i]) != "l" + digit + "o" + digit + "l" + digit || MaskedWord(list[i]) != "l" + digit + "_l" + digit)
            return QStringLiteral("slot %1 above Count %2 reads %3").arg(i).arg(list.Count).arg(hex(FullWord(list[i])));
    }
    return {};
}

// Takes fields from line until it is used up.
inline QString checkTakeField(QByteArray line)
{
    while (!line.isEmpty()) {
        const QByteArray before = line;
        Field field;
        TakeField(line, field);
        if (field.length > sizeof field.bytes)
            return QStringLiteral("a field of %1 bytes").arg(field.length);
        if (line.size() >= before.size() || !before.endsWith(line))
            return QStringLiteral("the line did not lose its front");
        QByteArray taken = before.left(before.size() - line.size());
        while (taken.startsWith('*'))
            taken.remove(0, 1);
        if (taken.contains('*') || !taken.startsWith(field.text())
            || field.length != qMin<qsizetype>(taken.size(), 20))
            return QStringLiteral("field %1 taken from %2").arg(hex(field.text()), hex(before));
        if (!line.isEmpty() && !line.startsWith('*'))
            return QStringLiteral("the field stopped short of a star");
    }
    return {};
}

} // namespace WordFileChecks
