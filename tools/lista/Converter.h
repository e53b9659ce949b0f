#pragma once

#include "Finding.h"
#include "WordPair.h"

#include <QByteArray>
#include <QStringList>

struct Conversion
{
    QByteArray data;         // the word file; empty when refused
    QList<Finding> problems; // why it was refused, by line of the text
    QStringList notes;       // what was added on the way
    int lineCount = 0;       // lines written
};

// Turns a teacher's text into a word file as the trainer reads it: Windows-1250,
// CR LF after every line, one entry g*ra*ó per line, ending with two lines that
// repeat words of the list. The text may be in any encoding the trainer reads (UTF-8,
// UTF-16, ISO-8859-2, Windows-1250) with any line ends; an entry may be written g*ra*ó or g[ó]ra, with blanks around it and empty
// lines between. With a known pair, fillings of another pair are refused.
Conversion convertText(const QByteArray &text, WordPair pair);
