#include "ClassCommand.h"

#include "ClassPage.h"
#include "ClassReport.h"
#include "Children.h"
#include "ChildrenCommand.h"
#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "ReviewReport.h"

#include <QDate>
#include <QDir>

namespace {

enum Status { Written = 0, NoChildren = 1, Failed = 2 };

} // namespace

int runClassCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString page = QStringLiteral("raport-klasy.html");
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString &option = arguments[i];
        const QString value = arguments.value(i + 1);
        if (option == QLatin1String("--uczniowie") && !value.isEmpty())
            folder = value;
        else if (option == QLatin1String("-o") && !value.isEmpty())
            page = value;
        else {
            err << QStringLiteral("Nieznane polecenie: pisomir-lista raport %1. Zobacz pisomir-lista --help.\n")
                       .arg(arguments.join(QLatin1Char(' ')));
            return Failed;
        }
    }
    const std::optional<Children> children = childrenFolderFor(folder, err);
    if (!children)
        return Failed;
    const std::optional<Children::Listing> listing = childrenListed(*children, QStringLiteral("Nie zapisałem raportu."), err);
    if (!listing)
        return Failed;
    const QStringList &names = listing->names;
    if (names.isEmpty()) {
        err << QStringLiteral("W %1 nie ma uczniów, więc nie ma z czego zrobić raportu. Dodaj ich: "
                              "pisomir-lista uczniowie dodaj IMIĘ…\n").arg(shownPath(children->folder()));
        return NoChildren;
    }
    const QDate today = QDate::currentDate();
    const QString html = classPage(summariseChildren(children->folder(), names, trainerRulesFolder(), today), today);
    try {
        replaceFile(page, html.toUtf8());
    } catch (const AppError &error) {
        err << QStringLiteral("Nie można zapisać pliku %1: %2\n").arg(shownPath(page), reasonOf(error));
        return Failed;
    }
    out << QStringLiteral("Zapisałem raport klasy (uczniów: %1) w %2. Otwórz go w przeglądarce albo wydrukuj.\n")
               .arg(names.size())
               .arg(shownPath(QDir(page).absolutePath()));
    return Written;
}
