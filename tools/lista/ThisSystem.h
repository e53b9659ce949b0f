#pragma once

#include <QString>

// What pisomir-lista finds differently on Linux and on Windows.

// The Polish word list sprawdz looks words up in without --slownik: Debian's (package
// wpolish) on Linux; Windows has none, so there it is empty.
QString defaultDictionary();
// What sprawdz says when it has no dictionary to read at path (empty: none was given).
QString noDictionaryNote(const QString &path);

// While it lives, what the program writes to a console shows its Polish letters: a
// Windows console shows the code page of the system's language (852 in Polish), not UTF-8.
class ConsoleText
{
public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText &) = delete;
    ConsoleText &operator=(const ConsoleText &) = delete;

private:
    unsigned m_codePage = 0;
};
