#pragma once

#include <QString>
#include <QTextStream>

// pisomir-lista powtorka [PLIK|IMIĘ]: the review notebook in the file given, else that of
// the child of that name (found as the other commands find children, whatever the letters'
// case). Without either, the user's own notebook while there are no children; with
// children, whose notebooks there are and how to ask for one, below the user's own from
// before children while it is there. Returns printNotebook's status, or 2 when the name
// is neither a file nor a child or the children's folder cannot be looked at.
int runReviewCommand(const QString &given, QTextStream &out, QTextStream &err);
