#pragma once

#include <QStringList>
#include <QTextStream>

// Runs pisomir-lista with its arguments (without the program name) and returns the
// exit status: 0 nothing wrong (napraw: written), 1 problems found (napraw: nothing
// written), 2 a file could not be read or written, or the command was wrong.
int runCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
