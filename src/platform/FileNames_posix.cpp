#include "FileNames_posix.h"

namespace {

constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 when there is none.
qsizetype sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const uchar lead = uchar(bytes[at]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // The range of the byte after the lead: no overlong forms, no surrogates, nothing
    // above U+10FFFF.
    uchar low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const uchar next = uchar(bytes[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace

QStringList FileNames::arguments(int argc, char *argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << decode(QByteArray(argv[i]));
    return words;
}

QString FileNames::decode(const QByteArray &name)
{
    QString text;
    qsizetype at = 0;
    while (at < name.size()) {
        const qsizetype length = sequenceLength(name, at);
        if (length > 0)
            text += QString::fromUtf8(name.constData() + at, length);
        else
            text += QChar(char16_t(0xDC00 + uchar(name[at]))); // a stray byte is 80..FF
        at += length > 0 ? length : 1;
    }
    return text;
}

QByteArray FileNames::encode(const QString &name)
{
    QByteArray bytes;
    QString run; // text between stray bytes
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool pairStart = c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pairStart) {
            run += c;
            run += name[++i];
        } else if (c.unicode() >= FirstEscape && c.unicode() <= LastEscape) {
            bytes += run.toUtf8();
            run.clear();
            bytes += char(c.unicode() - 0xDC00);
        } else {
            run += c;
        }
    }
    return bytes + run.toUtf8();
}
