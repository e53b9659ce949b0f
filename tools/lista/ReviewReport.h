#pragma once

#include <QString>
#include <QTextStream>

// pisomir-lista powtorka: the review notebook at path as a parent or a teacher reads it:
// the words by set, each with its rule line (from the rule files in rulesFolder, else
// the rule the word shows itself), how often it was missed and when it is due; below
// them the rules missed most. Returns the exit status: 0 printed (also when there is
// no notebook yet), 2 the file cannot be read or is no notebook.
int printNotebook(const QString &path, const QString &rulesFolder, QTextStream &out, QTextStream &err);

// The folder of the rule files of the lists the trainer reads: the user's own, else
// those in the working folder, else the installed ones.
QString trainerRulesFolder();
