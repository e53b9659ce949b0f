#pragma once

#include <QStringList>
#include <QTextStream>

// pisomir-lista raport [--uczniowie FOLDER] [-o PAGE]: the class on one HTML page
// (classPage) from the notebooks of the children in FOLDER, else in the children's
// folder the trainer uses; written to PAGE, else raport-klasy.html in the working
// folder. Returns 0 written, 1 no children, 2 the page could not be written or the
// command was wrong.
int runClassCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
