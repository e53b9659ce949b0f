#include "Prepare.h"

#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "WordList.h"
#include "WordSets.h"
#include "UserFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

enum Status { Done = 0, Failed = 2 };

} // namespace

QString shippedListsFolder(const QString &programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/" PISOMIR_DATA_FROM_BIN "/Dane"));
}

int prepareUserFolder(const QString &shipped, const QString &target, QTextStream &out, QTextStream &err)
{
    if (!QFileInfo(shipped).isDir()) {
        err << QStringLiteral("Nie znalazłem list dostarczonych z trenerem: brak folderu %1. %2\n")
                   .arg(shownPath(shipped), notInstalledNote());
        return Failed;
    }
    const QString lists = target + QStringLiteral("/Dane");
    if (!QDir().mkpath(lists)) {
        err << QStringLiteral("Nie można utworzyć folderu %1.\n").arg(shownPath(lists));
        return Failed;
    }

    out << QStringLiteral("Listy wyrazów trenera są w folderze %1:\n").arg(shownPath(lists));
    int status = Done;
    bool kept = false;
    // The files the trainer opens for its three word sets: the lists, and the rule files
    // where the trainer was shipped with them.
    QStringList names;
    for (const WordSet &set : WordSets::all()) {
        names << QFileInfo(set.listPath()).fileName();
        const QString rules = QFileInfo(set.rulePath()).fileName();
        if (QFileInfo::exists(shipped + QLatin1Char('/') + rules))
            names << rules;
    }
    for (const QString &name : std::as_const(names)) {
        const QString from = shipped + QLatin1Char('/') + name;
        const QString to = lists + QLatin1Char('/') + name;
        try {
            const QFileInfo there(to);
            if (writeNewFile(to, readWholeFile(from))) {
                out << QStringLiteral("  %1: skopiowana z %2\n").arg(name, shownPath(shipped));
            } else if (there.isSymLink() && !there.exists()) {
                // The trainer could not open it: "File not found".
                err << QStringLiteral("%1 jest dowiązaniem do pliku, którego nie ma: %2. Usuń je i uruchom "
                                      "pisomir-lista przygotuj jeszcze raz.\n")
                           .arg(shownPath(to), shownPath(there.symLinkTarget()));
                status = Failed;
            } else if (!there.isFile()) {
                // The trainer refuses it: "File access denied".
                err << QStringLiteral("%1 nie jest plikiem (to %2), więc trener go nie przeczyta. Usuń go albo zmień "
                                      "jego nazwę i uruchom pisomir-lista przygotuj jeszcze raz.\n")
                           .arg(shownPath(to), there.isDir() ? QStringLiteral("folder") : QStringLiteral("np. potok"));
                status = Failed;
            } else {
                out << QStringLiteral("  %1: już była, zostawiam ją bez zmian\n").arg(name);
                kept = true;
            }
        } catch (const InOutError &error) {
            err << QStringLiteral("Nie można skopiować %1 do %2: %3\n").arg(shownPath(from), shownPath(lists), readProblem(from, error));
            status = Failed;
        }
    }
    if (kept)
        out << QStringLiteral("Nie nadpisuję żadnego pliku. Żeby wrócić do listy dostarczonej z trenerem, usuń "
                              "swoją i uruchom pisomir-lista przygotuj jeszcze raz.\n");
    if (status == Done)
        out << QStringLiteral("Trener uruchomiony z menu czyta listy z tego folderu.\n");
    else
        err << QStringLiteral("Brakuje list w %1, a trener uruchomiony z menu czyta listy z tego folderu. Usuń "
                              "przyczynę błędu i uruchom pisomir-lista przygotuj jeszcze raz.\n").arg(shownPath(lists));
    return status;
}

int runPrepare(QTextStream &out, QTextStream &err)
{
    const QString target = UserFolder::path();
    if (target.isEmpty()) {
        err << QStringLiteral("Nie wiem, gdzie utworzyć folder na listy: nie ustawiono zmiennej %1.\n")
               .arg(UserFolder::variable());
        return Failed;
    }
    // Qt reads the variables as UTF-8, so other bytes come out changed, and the lists
    // would go to a folder the launcher never looks in.
    if (target.contains(QChar::ReplacementCharacter)) {
        err << QStringLiteral("Nazwa folderu %1 zawiera bajty spoza UTF-8 i pisomir-lista nie umie w nim "
                              "zapisać list. Ustaw zmienną XDG_DATA_HOME na inny folder.\n").arg(shownPath(target));
        return Failed;
    }
    return prepareUserFolder(shippedListsFolder(QCoreApplication::applicationDirPath()), target, out, err);
}
