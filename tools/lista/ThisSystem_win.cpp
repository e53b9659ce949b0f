#include "ThisSystem.h"

#include <QDir>

#include <windows.h>

QString defaultDictionary()
{
    return {};
}

QString noDictionaryNote(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Pisowni wyrazów nie sprawdzam: podaj słownik opcją --slownik PLIK (lista polskich "
                              "wyrazów w UTF-8, jeden w wierszu).");
    return QStringLiteral("Nie mogę odczytać słownika %1, więc pisowni wyrazów nie sprawdzam.").arg(path);
}

ConsoleText::ConsoleText() : m_codePage(GetConsoleOutputCP())
{
    if (m_codePage != 0)
        SetConsoleOutputCP(CP_UTF8); // QTextStream writes UTF-8
}

ConsoleText::~ConsoleText()
{
    // The console goes on after the program, in the teacher's own code page.
    if (m_codePage != 0)
        SetConsoleOutputCP(m_codePage);
}
