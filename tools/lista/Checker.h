#pragma once

#include "Finding.h"
#include "WordPair.h"

#include <QStringList>

struct CheckReport
{
    QList<Finding> problems; // by line
    QStringList notes;       // worth knowing, but the list works
    int drawnLines = 0;      // lines the draw can choose: all but the last two
    int leftCount = 0;       // of those, correct entries answered with ó, ż or h
    int rightCount = 0;      // ... and with u, rz or ch
};

// Reads the word file at path exactly as the trainer does and tells, by line, what
// would make it ask a word wrongly. pair may be Unknown: fillings of another pair
// then go unnoticed. Words are looked up in the word list at dictionary when it
// exists. Throws InOutError when the trainer could not read the file.
CheckReport checkWordFile(const QString &path, WordPair pair, const QString &dictionary);
