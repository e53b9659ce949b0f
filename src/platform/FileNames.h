#pragma once

#include <QString>
#include <QStringList>

// File names as the system spells them. Windows spells them in UTF-16, which a QString
// holds whole. Linux spells them in bytes, nearly always UTF-8; a name that is not (one
// saved by an older system in Windows-1250 or Latin-2) keeps each of its stray bytes as
// a lone surrogate U+DC80..U+DCFF, as Python does, so that it reaches the system again
// unchanged.
namespace FileNames {

// The program's arguments after its own name, file names among them kept whole.
QStringList arguments(int argc, char *argv[]);

} // namespace FileNames
