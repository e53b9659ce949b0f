#include "ChildrenCommand.h"

#include "Accommodations.h"
#include "Children.h"
#include "Cp1250.h"
#include "Errors.h"
#include "Finding.h"
#include "KeyValueFile.h"
#include "ListFiles.h"
#include "Notebook.h"
#include "NotebookStore.h"
#include "ReviewReport.h"
#include "ThisSystem.h"
#include "UserFolder.h"
#include "WordFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

enum Status { Done = 0, NotDone = 1, Failed = 2 };

// The words due today in the child's notebook, as the trainer counts them; -1 when it cannot be read.
int dueToday(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + NotebookFileName);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly) || file.size() > NotebookStore::MaxFileSize)
        return -1;
    return int(Notebook::fromText(file.readAll()).notebook.dueOn(QDate::currentDate()).size());
}

// Why the child's file of accommodations, which is there, cannot be read as the trainer
// reads it, in Polish: what it holds cannot be kept. Empty when it can, or there is none.
QString accommodationsProblem(const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + Accommodations::FileName;
    if (!QFileInfo::exists(path) || ReadKeyValues(path))
        return {};
    const QString refused = refusalOf(path, MaxKeyValueFileSize, QStringLiteral("pliki dostosowań"));
    return refused.isEmpty() ? QStringLiteral("brak uprawnień do odczytu tego pliku.") : refused;
}

// "; dostosowania: więcej czasu ×2, kolor liter" for a child who has any.
QString accommodationsOf(const QString &folder)
{
    if (!accommodationsProblem(folder).isEmpty())
        return QStringLiteral("; dostosowań nie da się odczytać");
    const QStringList words = Accommodations::read(folder).described();
    return words.isEmpty() ? QString() : QStringLiteral("; dostosowania: ") + words.join(QStringLiteral(", "));
}

int list(const Children &children, QTextStream &out, QTextStream &err)
{
    const std::optional<Children::Listing> listing = childrenListed(children, {}, err);
    if (!listing)
        return Failed;
    const QStringList &names = listing->names;
    if (names.isEmpty()) {
        err << QStringLiteral("W %1 nie ma jeszcze uczniów. Dodaj ich: pisomir-lista uczniowie dodaj IMIĘ…\n")
                   .arg(shownPath(children.folder()));
        if (!listing->trouble.isEmpty() && QFileInfo::exists(children.folder()))
            err << listing->trouble << '\n';
        return NotDone;
    }
    out << QStringLiteral("Uczniowie w %1 (%2):\n").arg(shownPath(children.folder())).arg(names.size());
    for (const QString &name : names) {
        const int due = dueToday(children.folderOf(name));
        out << QStringLiteral("  %1  %2%3\n")
                   .arg(name, -40)
                   .arg(due < 0 ? QStringLiteral("zeszytu nie da się odczytać") : QStringLiteral("do powtórki: %1").arg(due))
                   .arg(accommodationsOf(children.folderOf(name)));
    }
    // As the chooser says it: the trainer could keep no notebook there.
    if (!listing->trouble.isEmpty())
        err << listing->trouble << '\n';
    return Done;
}

// A class list read as the word lists are (UTF-8, UTF-16 as Notepad saves "Unicode",
// ISO-8859-2, else Windows-1250 as it saves "ANSI"); one name a line, empty lines skipped.
// A name is a folder's name, kept in Unicode, so no letter becomes "?" as in a list; a
// ligature or a non-breaking space of a page or an export becomes its plain letters.
QStringList namesInFile(const QString &path)
{
    const QByteArray bytes = readWholeFile(path);
    WordFileEncoding encoding;
    QString text = DecodeWordFileUnicode(bytes, encoding);
    if (encoding == WordFileEncoding::Cp1250)
        text = Cp1250::toUnicode(bytes);
    text = text.normalized(QString::NormalizationForm_KC);
    QStringList names;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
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
    const QString own = UserFolder::path() + QLatin1Char('/') + NotebookFileName;
    try {
        const QString childs = children.giveNotebook(own, name);
        out << QStringLiteral("Zeszyt powtórek %1 należy teraz do ucznia %2 (%3).\n")
                   .arg(shownPath(own), children.find(name), shownPath(childs));
        return Done;
    } catch (const AppError &error) {
        err << error.message() << QStringLiteral(" Nic nie zmieniłem.\n");
        return NotDone;
    }
}

// What dostosuj asks for: the options given change, the others stay as they are.
struct AccommodationChange
{
    QString child;
    bool usual = false; // --zwykle: none at all
    std::optional<Accommodations::Time> time;
    std::optional<bool> largeLetters, noGrade, colour;

    bool empty() const { return !usual && !time && !largeLetters && !noGrade && !colour; }

    Accommodations appliedTo(Accommodations a) const
    {
        if (usual)
            return {};
        a.time = time.value_or(a.time);
        a.largeLetters = largeLetters.value_or(a.largeLetters);
        a.noGrade = noGrade.value_or(a.noGrade);
        a.colour = colour.value_or(a.colour);
        return a;
    }
};

const struct
{
    QLatin1String option;
    std::optional<bool> AccommodationChange::*member;
} switches[] = {{QLatin1String("--duze-litery"), &AccommodationChange::largeLetters},
                {QLatin1String("--kolor"), &AccommodationChange::colour},
                {QLatin1String("--bez-oceny"), &AccommodationChange::noGrade}};

const QString knownOptions = QStringLiteral("--czas 1.5, 2, bez albo 1 (zwykły czas); --duze-litery, --kolor, "
                                            "--bez-oceny (z „nie” po opcji zdejmuje ją); --zwykle (zdejmuje wszystkie)");

// IMIĘ with options as "--czas 2" or "--czas=2", a switch alone or followed by "tak" or
// "nie"; what is wrong with them in Polish, empty when nothing is.
QString parseChange(const QStringList &words, AccommodationChange &change)
{
    QSet<QString> given;
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (!word.startsWith(QLatin1String("--"))) {
            if (!change.child.isEmpty())
                return QStringLiteral("Podaj jedno imię; „%1” nie jest opcją (imię z odstępem pisze się w "
                                      "cudzysłowie: \"Łucja Żak\").").arg(word);
            change.child = word;
            continue;
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString option = word.left(equals);
        std::optional<QString> value;
        if (equals >= 0)
            value = word.mid(equals + 1);
        if (given.contains(option))
            return QStringLiteral("Opcja %1 jest podana dwa razy.").arg(option);
        given << option;
        const auto which = std::find_if(std::begin(switches), std::end(switches), [&](const auto &s) { return s.option == option; });
        if (option == QLatin1String("--czas")) {
            if (!value && i + 1 < words.size())
                value = words[++i];
            change.time = value ? Accommodations::timeNamed(*value) : std::nullopt;
            if (!change.time)
                return QStringLiteral("Po --czas podaj 1.5 albo 2 (tyle razy więcej czasu), bez (bez limitu czasu) "
                                      "albo 1 (zwykły czas)%1.").arg(value ? QStringLiteral(", nie „%1”").arg(*value) : QString());
        } else if (which != std::end(switches)) {
            if (!value && i + 1 < words.size() && Accommodations::yesOrNo(words[i + 1]))
                value = words[++i];
            change.*which->member = value ? Accommodations::yesOrNo(*value) : true;
            if (!(change.*which->member))
                return QStringLiteral("Po %1 może stać tylko „tak” albo „nie”, nie „%2”.").arg(option, *value);
        } else if (option == QLatin1String("--zwykle") && !value) {
            change.usual = true;
        } else {
            return QStringLiteral("Nieznana opcja %1; dostosuj zna: %2.").arg(word, knownOptions);
        }
    }
    if (change.child.isEmpty())
        return QStringLiteral("Podaj imię ucznia, np. pisomir-lista uczniowie dostosuj Ala --czas 2.");
    if (change.empty())
        return QStringLiteral("Podaj, co ustawić uczniowi %1: %2.").arg(change.child, knownOptions);
    if (change.usual && given.size() > 1)
        return QStringLiteral("--zwykle zdejmuje wszystkie dostosowania; nie łącz go z innymi opcjami.");
    return {};
}

// Sets a child's accommodations; a command that is wrong changes nothing.
int accommodate(const Children &children, const QStringList &words, QTextStream &out, QTextStream &err)
{
    AccommodationChange change;
    if (const QString problem = parseChange(words, change); !problem.isEmpty()) {
        err << problem << QStringLiteral(" Nic nie zmieniłem. Zobacz pisomir-lista --help.\n");
        return Failed;
    }
    const QString child = children.find(change.child);
    if (child.isEmpty()) {
        err << QStringLiteral("Nie ma ucznia „%1”. Dodaj go najpierw: pisomir-lista uczniowie dodaj %1\n").arg(change.child);
        return NotDone;
    }
    const QString folder = children.folderOf(child);
    const QString file = folder + QLatin1Char('/') + Accommodations::FileName;
    // --zwykle takes away whatever the file held; any other change keeps what it holds.
    if (const QString problem = accommodationsProblem(folder); !change.usual && !problem.isEmpty()) {
        err << QStringLiteral("Pliku %1 nie da się odczytać: %2 Nie wiem więc, które dostosowania mają zostać, a trener "
                              "nie stosuje teraz żadnego. Popraw ten plik (to kilka wierszy, np. czas=2) albo go usuń "
                              "i ustaw dostosowania od nowa. Nic nie zmieniłem.\n").arg(shownPath(file), problem);
        return Failed;
    }
    const Accommodations now = change.appliedTo(Accommodations::read(folder));
    try {
        now.write(folder);
    } catch (const AppError &error) {
        err << error.message() << QStringLiteral(" Nic nie zmieniłem.\n");
        return Failed;
    }
    if (now.any())
        out << QStringLiteral("Uczeń %1 ma teraz dostosowania: %2 (zapisane w %3).\n")
                   .arg(child, now.described().join(QStringLiteral(", ")), shownPath(file));
    else
        out << QStringLiteral("Uczeń %1 nie ma teraz żadnych dostosowań.\n").arg(child);
    return Done;
}

} // namespace

std::optional<Children> childrenFolderFor(const QString &named, QTextStream &err)
{
    const Children children = named.isEmpty() ? Children::ofUser(UserFolder::path()) : Children(named, true);
    if (children.folder().isEmpty()) {
        err << QStringLiteral("Nie wiem, gdzie są uczniowie: zmienna %1 nie wskazuje folderu.\n").arg(UserFolder::variable());
        return std::nullopt;
    }
    return children;
}

std::optional<Children::Listing> childrenListed(const Children &children, const QString &notDone, QTextStream &err)
{
    const Children::Listing listing = children.listing();
    // The folder is looked at again only once it has answered: a share that does not would hold the look.
    const auto cannotHoldChildren = [&] {
        const QFileInfo folder(children.folder());
        // Only the user's own folder is made by the first dodaj; a lab's is made by whoever sets it up.
        return listing.names.isEmpty() && !listing.trouble.isEmpty()
            && (folder.exists() ? !folder.isDir() || !folder.isReadable() : children.named());
    };
    if (listing.answered && !cannotHoldChildren())
        return listing;
    err << listing.trouble << (notDone.isEmpty() ? QString() : QLatin1Char(' ') + notDone) << '\n';
    return std::nullopt;
}

int runChildrenCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    std::optional<Children> found = childrenFolderFor({}, err);
    if (!found)
        return Failed;
    Children &children = *found;
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (arguments.isEmpty())
        return list(children, out, err);
    const QString nothingChanged = QStringLiteral("Nic nie zmieniłem.");
    // dodaj makes the folder; the others change a child who must be found there.
    const bool changesAChild = QStringList{QStringLiteral("zmien"), QStringLiteral("usun"), QStringLiteral("przypisz"),
                                           QStringLiteral("dostosuj")}.contains(command);
    if (changesAChild && !childrenListed(children, nothingChanged, err))
        return Failed;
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
        if (command == QLatin1String("dostosuj"))
            return accommodate(children, rest, out, err);
    } catch (const AppError &error) {
        err << error.message() << QLatin1Char(' ') << nothingChanged << '\n';
        return NotDone;
    }
    err << QStringLiteral("Nieznane polecenie: pisomir-lista uczniowie %1. Zobacz pisomir-lista --help.\n").arg(arguments.join(QLatin1Char(' ')));
    return Failed;
}
