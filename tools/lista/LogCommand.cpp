#include "LogCommand.h"

#include "Accommodations.h"
#include "Children.h"
#include "ChildrenCommand.h"
#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "LogPage.h"
#include "LogReport.h"
#include "PracticeLog.h"
#include "ReviewReport.h"

#include <QDir>
#include <QRegularExpression>

namespace {

enum Status { Written = 0, NoPractice = 1, Failed = 2 };

// Without --od the period is this many days, its last day included.
constexpr int DefaultDays = 30;

// A date as RRRR-MM-DD; invalid for anything else.
QDate dateOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return shape.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
}

struct Request
{
    QString name;
    QString childrenFolder;
    QString page;
    QString from, to;
};

bool parse(const QStringList &arguments, Request &request)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString *option = argument == QLatin1String("--od") ? &request.from
            : argument == QLatin1String("--do")             ? &request.to
            : argument == QLatin1String("--uczniowie")      ? &request.childrenFolder
            : argument == QLatin1String("-o")               ? &request.page
                                                            : nullptr;
        if (option == nullptr) {
            if (argument.startsWith(QLatin1Char('-')) || !request.name.isEmpty())
                return false;
            request.name = argument;
            continue;
        }
        if (i + 1 == arguments.size() || arguments[i + 1].isEmpty())
            return false;
        *option = arguments[++i];
    }
    return !request.name.isEmpty();
}

} // namespace

int runLogCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Request request;
    if (!parse(arguments, request)) {
        err << QStringLiteral("Nieznane polecenie: pisomir-lista dziennik %1. Zobacz pisomir-lista --help.\n")
                   .arg(arguments.join(QLatin1Char(' ')));
        return Failed;
    }
    const QDate today = QDate::currentDate();
    for (const QString &given : {request.from, request.to}) {
        if (!given.isEmpty() && !dateOf(given).isValid()) {
            err << QStringLiteral("Zła data %1: podaj ją jako RRRR-MM-DD, np. %2.\n")
                       .arg(quoted(given), today.toString(QStringLiteral("yyyy-MM-dd")));
            return Failed;
        }
    }
    const QDate to = request.to.isEmpty() ? today : dateOf(request.to);
    const QDate from = request.from.isEmpty() ? to.addDays(1 - DefaultDays) : dateOf(request.from);
    if (from > to) {
        err << QStringLiteral("Okres zaczyna się (--od %1) po swoim końcu (--do %2).\n")
                   .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
        return Failed;
    }

    const std::optional<Children> children = childrenFolderFor(request.childrenFolder, err);
    if (!children)
        return Failed;
    const std::optional<Children::Listing> listing = childrenListed(*children, QStringLiteral("Nie zapisałem dziennika."), err);
    if (!listing)
        return Failed;
    const QString name = Children::findIn(listing->names, request.name);
    if (name.isEmpty()) {
        const QStringList &names = listing->names;
        err << QStringLiteral("W %1 nie ma ucznia %2. ").arg(shownPath(children->folder()), quoted(request.name));
        if (names.isEmpty())
            err << QStringLiteral("Nie ma tam żadnego ucznia; dodaje ich: pisomir-lista uczniowie dodaj IMIĘ…\n");
        else
            err << QStringLiteral("Uczniowie: %1.\n").arg(names.join(QStringLiteral(", ")));
        return Failed;
    }

    const QString folder = children->folderOf(name);
    const PracticeSummary summary = summarisePractice(PracticeLog::read(folder), from, to, trainerRulesFolder());
    const QString page = request.page.isEmpty() ? QStringLiteral("dziennik-%1.html").arg(name) : request.page;
    try {
        replaceFile(page, practicePage(name, summary, Accommodations::read(folder).described(), today).toUtf8());
    } catch (const AppError &error) {
        err << QStringLiteral("Nie można zapisać pliku %1: %2\n").arg(shownPath(page), reasonOf(error));
        return Failed;
    }
    const QString period = QStringLiteral("%1 – %2").arg(from.toString(QStringLiteral("dd.MM.yyyy")),
                                                         to.toString(QStringLiteral("dd.MM.yyyy")));
    const QString written = shownPath(QDir(page).absolutePath());
    if (summary.answers == 0) {
        err << QStringLiteral("W dzienniku ćwiczeń (%1) nie ma żadnej odpowiedzi z okresu %2. Zapisałem w %3 stronę, "
                              "która to mówi.\n").arg(name, period, written);
        return NoPractice;
    }
    out << QStringLiteral("Zapisałem dziennik ćwiczeń (%1, %2: %3) w %4. Otwórz go w przeglądarce albo wydrukuj.\n")
               .arg(name, period, countOf(summary.answers, "odpowiedź", "odpowiedzi", "odpowiedzi"), written);
    return Written;
}
