#pragma once

#include "CountedNoun.h"

#include <QList>
#include <QString>

// What can be wrong with a word file (sprawdz) or with a teacher's text (napraw).
enum class Issue {
    EmptyFile,
    LoneLineFeed,
    DataAfterEnd,
    TooManyLines,
    TooLong,
    EmptyLine,
    LeadingStar,
    MissingField,
    BlankInWord,
    BlankAfterFilling,
    FillingNotAccepted,
    OtherPair,
    NeverAsked,
    NotInDictionary,
    BothSpellingsAreWords,
    // found only in a teacher's text
    NoGap,
    GapAtEdge,
    TooManyFields,
    NotInCp1250,
    ControlCharacter,
    TooManyWords,
};

struct Finding
{
    Issue issue;
    int line; // 1-based; 0 for the file as a whole
    QString text;
};

// "wiersz 12: text", or the text alone for the whole file.
QString describe(const Finding &finding);
// Text in Polish quotation marks: „text”.
QString quoted(const QString &text);
// A path as this system's own programs show it: with back slashes on Windows.
QString shownPath(const QString &path);
