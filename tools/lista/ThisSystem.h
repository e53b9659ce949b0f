#pragma once

#include <QIODevice>
#include "SystemFailure.h"

#include <QString>

#include <memory>

// What pisomir-lista finds and says differently on Linux and on Windows.

// The Polish word list sprawdz looks words up in without --slownik: Debian's (package
// wpolish) on Linux; Windows has none, so there it is empty.
QString defaultDictionary();
// What sprawdz says when it has no dictionary to read at path (empty: none was given).
QString noDictionaryNote(const QString &path);
// The help's words on the dictionary used without --slownik, ending its sentence.
QString defaultDictionaryHelp();

// The user's own folder as a person writes it in this system's console, with "/" between
// its parts: "~/.local/share/pisomir", "%APPDATA%/Pisomir".
QString userFolderForPeople();
// Where a lab's setting of the children's folder lies on this system.
QString settingsForPeople();
// Why przygotuj finds no installed lists: how the trainer is installed here.
QString notInstalledNote();

// What the system's code of a failure (errno on Linux, GetLastError() on Windows) says;
// pathMissing: the folder that should hold the file is not there.
SystemFailure systemFailureOf(int code, bool pathMissing);

// Standard output or error as a device that takes UTF-8. A console is given the text
// as characters, so that it shows the Polish letters whatever its code page; a pipe or
// a file gets the UTF-8 bytes.
enum class StandardStream { Output, Error };
std::unique_ptr<QIODevice> openStandardStream(StandardStream stream);
