#pragma once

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
// A count with its noun in the Polish form for it: countOf(3, "wyraz", "wyrazy", "wyrazów")
// is "3 wyrazy"; 1 takes the first form, 2–4 (not 12–14) the second, the rest the third.
QString countOf(qsizetype count, const char *one, const char *few, const char *many);
