#pragma once

#include "RuleFile.h"

#include <QString>
#include <QTextStream>

struct WordSet;

// The review notebook's file in the user's folder and in each child's.
inline const QString NotebookFileName = QStringLiteral("Powtorka.Txt");

// pisomir-lista powtorka: the review notebook at path as a parent or a teacher reads it:
// the words by set, each with its rule line (from the rule files in rulesFolder, else
// the rule the word shows itself), how often it was missed and when it is due; below
// them the rules missed most. Returns the exit status: 0 printed (also when there is
// no notebook yet), 1 it has lines the trainer cannot read, 2 the file cannot be read or is no notebook.
int printNotebook(const QString &path, const QString &rulesFolder, QTextStream &out, QTextStream &err);

// The rule lines of the set's list, from its rule file in rulesFolder; none when it
// cannot be read.
TRuleList rulesOf(const WordSet &set, const QString &rulesFolder);

// The folder of the rule files of the lists the trainer reads: the user's own, else
// those in the working folder, else the installed ones.
QString trainerRulesFolder();
