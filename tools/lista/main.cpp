/*
 * Runs one command and returns its status; the text streams, declared after their devices, are
 * destroyed and flushed before them.
 */
#include "Command.h"
#include "FileNames.h"
#include "ThisSystem.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto output = openStandardStream(StandardStream::Output);
    const auto error = openStandardStream(StandardStream::Error);
    QTextStream out(output.get());
    QTextStream err(error.get());
    return runCommand(FileNames::arguments(argc, argv), out, err);
}
