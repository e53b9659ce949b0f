#include "Command.h"
#include "FileNames.h"
#include "ThisSystem.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ConsoleText console;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommand(FileNames::arguments(argc, argv), out, err);
}
