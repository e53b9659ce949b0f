#include "ChildrenCommand.h"

#include "Children.h"
#include "Cp1250.h"
#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "Notebook.h"
#include "NotebookStore.h"
#include "ThisSystem.h"
#include "UserFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

enum Status { Done = 0, NotDone = 1, Failed = 2 };

const QString notebookName = QStringLiteral("Powtorka.Txt");

// The words due today in the child's notebook, as the trainer counts them; -1 when it cannot be read.
int dueToday(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + notebookName);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly) || file.size() > NotebookStore::MaxFileSize)
        return -1;
    return int(Notebook::fromText(file.readAll()).notebook.dueOn(QDate::currentDate()).size());
}

int list(const Children &children, QTextStream &out, QTextStream &err)
{
    const Children::Listing listing = children.listing();
    if (!listing.answered) {
        err << listing.trouble << '\n';
        return Failed;
    }
    const QStringList &names = listing.names;
    if (names.isEmpty()) {
        err << QStringLiteral("W %1 nie ma jeszcze uczniów. Dodaj ich: pisomir-lista uczniowie dodaj IMIĘ…\n")
                   .arg(shownPath(children.folder()));
        if (!listing.trouble.isEmpty() && QFileInfo::exists(children.folder()))
            err << listing.trouble << '\n';
        return NotDone;
    }
    out << QStringLiteral("Uczniowie w %1 (%2):\n").arg(shownPath(children.folder())).arg(names.size());
    for (const QString &name : names) {
        const int due = dueToday(children.folderOf(name));
        out << QStringLiteral("  %1  %2\n")
                   .arg(name, -40)
                   .arg(due < 0 ? QStringLiteral("zeszytu nie da się odczytać") : QStringLiteral("do powtórki: %1").arg(due));
    }
    return Done;
}

// A class list: UTF-8, else Windows-1250 as Notepad saves "ANSI"; one name a line, empty lines skipped.
QStringList namesInFile(const QString &path)
{
    const QByteArray bytes = readWholeFile(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = Cp1250::toUnicode(bytes);
    QStringList names;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    return names;
}

int add(Children &children, const QStringList &names, QTextStream &out, QTextStream &err)
{
    int added = 0;
    for (const QString &name : names) {
        try {
            out << QStringLiteral("Dodałem ucznia %1.\n").arg(children.add(name));
            ++added;
        } catch (const AppError &error) {
            err << QStringLiteral("Nie dodałem „%1”: %2\n").arg(name, error.message());
        }
    }
    if (added == names.size())
        return Done;
    err << (added == 0 ? QStringLiteral("Nikogo nie dodałem.\n")
                       : QStringLiteral("Dodałem %1 z %2 uczniów.\n").arg(added).arg(names.size()));
    return NotDone;
}

// The user's own notebook from before children existed becomes the child's, if the child has none yet.
int assign(Children &children, const QString &name, QTextStream &out, QTextStream &err)
{
    const QString child = children.find(name);
    if (child.isEmpty()) {
        err << QStringLiteral("Nie ma ucznia „%1”. Dodaj go najpierw: pisomir-lista uczniowie dodaj %1\n").arg(name);
        return NotDone;
    }
    const QString own = UserFolder::path() + QLatin1Char('/') + notebookName;
    const QString childs = children.folderOf(child) + QLatin1Char('/') + notebookName;
    if (!QFileInfo(own).isFile()) {
        err << QStringLiteral("Nie ma zeszytu powtórek %1, więc nic nie przypisałem.\n").arg(shownPath(own));
        return NotDone;
    }
    if (QFileInfo::exists(childs)) {
        err << QStringLiteral("%1 ma już własny zeszyt powtórek (%2); nic nie zmieniłem.\n").arg(child, shownPath(childs));
        return NotDone;
    }
    if (!QFile::rename(own, childs)) {
        err << QStringLiteral("Nie udało się przenieść %1 do %2.\n").arg(shownPath(own), shownPath(childs));
        return Failed;
    }
    out << QStringLiteral("Zeszyt powtórek %1 należy teraz do ucznia %2 (%3).\n").arg(shownPath(own), child, shownPath(childs));
    return Done;
}

} // namespace

int runChildrenCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Children children = Children::ofUser(UserFolder::path());
    if (children.folder().isEmpty()) {
        err << QStringLiteral("Nie wiem, gdzie są uczniowie: zmienna %1 nie wskazuje folderu.\n").arg(UserFolder::variable());
        return Failed;
    }
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (arguments.isEmpty())
        return list(children, out, err);
    try {
        if (command == QLatin1String("dodaj") && rest.size() == 2 && rest[0] == QLatin1String("--z-pliku")) {
            QStringList names;
            try {
                names = namesInFile(rest[1]);
            } catch (const InOutError &error) {
                err << QStringLiteral("Nie można odczytać pliku %1: %2\n").arg(shownPath(rest[1]), readProblem(rest[1], error));
                return Failed;
            }
            if (names.isEmpty()) {
                err << QStringLiteral("W pliku %1 nie ma żadnego imienia; nikogo nie dodałem.\n").arg(shownPath(rest[1]));
                return NotDone;
            }
            return add(children, names, out, err);
        }
        if (command == QLatin1String("dodaj") && !rest.isEmpty() && !rest.contains(QLatin1String("--z-pliku")))
            return add(children, rest, out, err);
        if (command == QLatin1String("zmien") && rest.size() == 2) {
            const QString newName = children.rename(rest[0], rest[1]);
            out << QStringLiteral("Uczeń %1 nazywa się teraz %2.\n").arg(rest[0], newName);
            return Done;
        }
        if (command == QLatin1String("usun") && rest.size() == 1) {
            const QString aside = children.remove(rest[0]);
            out << QStringLiteral("Odłożyłem folder ucznia %1 do %2; nic nie zostało skasowane.\n").arg(rest[0], shownPath(aside));
            return Done;
        }
        if (command == QLatin1String("przypisz") && rest.size() == 1)
            return assign(children, rest[0], out, err);
    } catch (const AppError &error) {
        err << error.message() << QStringLiteral(" Nic nie zmieniłem.\n");
        return NotDone;
    }
    err << QStringLiteral("Nieznane polecenie: pisomir-lista uczniowie %1. Zobacz pisomir-lista --help.\n").arg(arguments.join(QLatin1Char(' ')));
    return Failed;
}
