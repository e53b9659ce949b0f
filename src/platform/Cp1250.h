#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The program keeps every text as Windows-1250 bytes, the way the word files hold
// them; these convert where a text meets Qt.
namespace Cp1250 {

// Decodes Windows-1250 bytes; the five unassigned bytes become U+FFFD.
QString toUnicode(QByteArrayView bytes);

// A line that a parent's editor saved: UTF-8 where it is valid UTF-8, else Windows-1250,
// which Notepad calls "ANSI". Line by line, so that a line pasted in from elsewhere
// spoils none of the others.
QString lineToUnicode(QByteArrayView line);

// Encodes a text; empty when a character has no Windows-1250 byte.
std::optional<QByteArray> fromUnicode(QStringView text);

// Encodes a text, writing "?" for each character that has no Windows-1250 byte;
// replaced counts them.
QByteArray fromUnicodeLossy(QStringView text, int &replaced);

// Whether bytes hold a control byte (below 0x20, or 0x7F): no word or rule holds one.
bool holdsControl(QByteArrayView bytes);

} // namespace Cp1250

// A text written in this UTF-8 source file, as the Windows-1250 bytes the program uses.
QByteArray cp1250(const char *utf8);
