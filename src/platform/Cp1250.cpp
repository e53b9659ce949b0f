#include "Cp1250.h"

#include <QStringDecoder>

#include <algorithm>

#include <array>

namespace {

// Unicode code points of the bytes 0x80 … 0xFF; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The Windows-1250 byte of a UTF-16 unit, or −1 when it has none.
int byteOf(char16_t unicode)
{
    if (unicode < 0x80)
        return unicode;
    for (int index = 0; index < 128; ++index) {
        if (upperHalf[index] == unicode)
            return 0x80 + index;
    }
    return -1;
}

} // namespace

QString Cp1250::lineToUnicode(QByteArrayView line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(line);
    return utf8.hasError() ? toUnicode(line) : text;
}

QString Cp1250::toUnicode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            text.append(QChar(b));
        else if (const char16_t unicode = upperHalf[b - 0x80])
            text.append(QChar(unicode));
        else
            text.append(QChar::ReplacementCharacter);
    }
    return text;
}

std::optional<QByteArray> Cp1250::fromUnicode(QStringView text)
{
    int replaced = 0;
    QByteArray bytes = fromUnicodeLossy(text, replaced);
    if (replaced > 0)
        return std::nullopt;
    return bytes;
}

QByteArray Cp1250::fromUnicodeLossy(QStringView text, int &replaced)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = byteOf(text[i].unicode());
        if (byte >= 0) {
            bytes.append(static_cast<char>(byte));
            continue;
        }
        // A character beyond U+FFFF is two units and one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append('?');
        ++replaced;
    }
    return bytes;
}

bool Cp1250::holdsControl(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto b = static_cast<unsigned char>(byte);
        return b < 0x20 || b == 0x7F;
    });
}

QByteArray cp1250(const char *utf8)
{
    return Cp1250::fromUnicode(QString::fromUtf8(utf8)).value();
}
