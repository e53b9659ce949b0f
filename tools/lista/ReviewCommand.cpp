#include "ReviewCommand.h"

#include "ChildrenCommand.h"
#include "Finding.h"
#include "ReviewReport.h"
#include "UserFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int Failed = 2;

int print(const QString &notebook, QTextStream &out, QTextStream &err)
{
    return printNotebook(notebook, trainerRulesFolder(), out, err);
}

// A path to a notebook the trainer has not made yet: what it set aside there is still worth saying.
bool notebookToBe(const QFileInfo &file)
{
    return file.fileName().compare(NotebookFileName, Qt::CaseInsensitive) == 0 && file.dir().exists();
}

// A name as it is typed in a command: in quotation marks where it holds a blank.
QString typed(const QString &name)
{
    return name.contains(QLatin1Char(' ')) ? QStringLiteral("\"%1\"").arg(name) : name;
}

QString childrenNamed(const QStringList &names)
{
    return QStringLiteral("Uczniowie: %1.").arg(names.join(QStringLiteral(", ")));
}

struct Found
{
    Children children;
    QStringList names;
};

// The children where the trainer finds them; none, said on err, when they cannot be looked at.
std::optional<Found> childrenFound(QTextStream &err)
{
    const std::optional<Children> children = childrenFolderFor({}, err);
    if (!children)
        return std::nullopt;
    const std::optional<Children::Listing> listing = childrenListed(*children, {}, err);
    if (!listing)
        return std::nullopt;
    return Found{*children, listing->names};
}

// Without a name: with children, the user's own notebook is the one from before them, which
// the trainer no longer asks from.
int ownOrTheChildren(QTextStream &out, QTextStream &err)
{
    const std::optional<Found> found = childrenFound(err);
    if (!found)
        return Failed;
    const QStringList &names = found->names;
    const QString own = QDir(UserFolder::path()).filePath(NotebookFileName);
    if (names.isEmpty())
        return print(own, out, err);
    int status = 0;
    if (QFileInfo::exists(own)) {
        status = print(own, out, err);
        out << QStringLiteral("\nTo zeszyt sprzed dodania uczniów: trener już z niego nie pyta. Można go oddać uczniowi, "
                              "który nie ma jeszcze własnego: pisomir-lista uczniowie przypisz IMIĘ.\n");
    }
    out << QStringLiteral("Każdy uczeń ma własny zeszyt powtórek; wypisuje go pisomir-lista powtorka IMIĘ, np. "
                          "pisomir-lista powtorka %1. %2\n")
               .arg(typed(names.first()), childrenNamed(names));
    return status;
}

} // namespace

int runReviewCommand(const QString &given, QTextStream &out, QTextStream &err)
{
    if (given.isEmpty())
        return ownOrTheChildren(out, err);
    const QFileInfo file(given);
    if (file.isFile() || notebookToBe(file))
        return print(given, out, err);
    const std::optional<Found> found = childrenFound(err);
    if (!found)
        return Failed;
    const Children &children = found->children;
    const QStringList &names = found->names;
    if (const QString child = Children::findIn(names, given); !child.isEmpty())
        return print(QDir(children.folderOf(child)).filePath(NotebookFileName), out, err);
    // A folder or a pipe: the notebook's reader says why it is none.
    if (file.exists())
        return print(given, out, err);
    err << QStringLiteral("Nie ma pliku ani ucznia %1. %2\n")
               .arg(quoted(given), names.isEmpty()
                                       ? QStringLiteral("W %1 nie ma jeszcze uczniów.").arg(shownPath(children.folder()))
                                       : childrenNamed(names));
    return Failed;
}
