#pragma once

#include <QStringList>
#include <QTextStream>

// pisomir-lista dziennik IMIĘ [--od DATE] [--do DATE] [--uczniowie FOLDER] [-o PAGE]: the
// child's practice log over the period (from DATE, else 30 days before its end; to DATE,
// else today) on one HTML page (practicePage), the child found as raport finds the class;
// written to PAGE, else dziennik-IMIĘ.html in the working folder. Returns 0 written, 1
// written but the period holds no answer, 2 a wrong command or date, an unknown child, or
// the page could not be written.
int runLogCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
