#include "Children.h"

#include "ChildName.h"
#include "Errors.h"
#include "PracticeMark.h"
#include "SchoolSettings.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

Children::Children(QString folder, bool named) : m_folder(std::move(folder)), m_named(named)
{
}

Children Children::ofUser(const QString &userFolder)
{
    const QString named = SchoolSettings::read().childrenFolder;
    if (!named.isEmpty())
        return Children(QDir::fromNativeSeparators(named), true);
    return Children(userFolder.isEmpty() ? QString() : userFolder + QStringLiteral("/Uczniowie"));
}

void Children::sort(QStringList &names)
{
    QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
    polish.setNumericMode(true); // "Uczeń 2" before "Uczeń 10"
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return polish.compare(a, b) < 0; });
}

QString Children::removedFolderName()
{
    return QStringLiteral("(usunięci)");
}

namespace {

// The last look at each children's folder, to know whether it has ended.
std::mutex looksGuard;
QHash<QString, std::shared_future<void>> lastLooks;

// The answer of look, run on a thread of its own; none when it has not come within
// Children::AnswerBound, or when the last look at folder has not ended yet: that one may
// hang for minutes, and a second thread would only wait beside it.
template <typename Look>
std::optional<std::invoke_result_t<Look>> answerInTime(const QString &folder, Look look)
{
    auto answer = std::make_shared<std::invoke_result_t<Look>>();
    std::shared_future<void> ended;
    {
        const std::lock_guard lock(looksGuard);
        std::shared_future<void> &last = lastLooks[folder];
        if (last.valid() && last.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        std::promise<void> done;
        last = ended = done.get_future().share();
        // By value: the thread may outlive the caller.
        std::thread([answer, look, done = std::move(done)]() mutable {
            *answer = look();
            done.set_value();
        }).detach();
    }
    if (ended.wait_for(Children::AnswerBound) != std::future_status::ready)
        return std::nullopt;
    return *answer;
}

QString notAnswering(const QString &folder)
{
    return QStringLiteral("Folder uczniów %1 nie odpowiada.").arg(QDir::toNativeSeparators(folder));
}

// The folders in the children's folder, as the file system lists them. Only this and the
// troubles' file checks run on a look's own thread: what Qt keeps for a thread's regular
// expressions crashed such a thread as it ended on Windows.
QStringList entriesIn(const QString &folder)
{
    return folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// The children among the folders, in Polish order.
QStringList childrenAmong(const QStringList &entries)
{
    QStringList names;
    QSet<QString> keys; // each name's key once, not each pair of names compared: a class is listed at every start
    // A folder someone made by hand under a name no child can have is no child, nor is a
    // second folder of the same child (ala beside Ala).
    for (const QString &entry : entries) {
        const QString key = ChildName::key(entry);
        if (ChildName::problem(entry, {}).isEmpty() && !keys.contains(key)) {
            keys.insert(key);
            names << entry;
        }
    }
    Children::sort(names);
    return names;
}

// The children, before a change: a folder that does not answer is not changed.
QStringList namesToChange(const QString &folder)
{
    const std::optional<QStringList> entries = answerInTime(folder, [folder] { return entriesIn(folder); });
    if (!entries)
        throw AppError(notAnswering(folder));
    return childrenAmong(*entries);
}

// Whether a file can be made in the folder, as the notebook's writer makes one.
bool canWriteIn(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.pisomir-XXXXXX"));
    return probe.open();
}

QString troubleIn(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty())
        return QStringLiteral("Nie wiadomo, gdzie trzymać zeszyty uczniów.");
    if (!info.exists())
        return QStringLiteral("Nie ma folderu uczniów %1.").arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QStringLiteral("%1 jest plikiem, a powinien być folderem uczniów.").arg(QDir::toNativeSeparators(folder));
    if (!info.isReadable())
        return QStringLiteral("Folderu uczniów %1 nie da się odczytać.").arg(QDir::toNativeSeparators(folder));
    if (!canWriteIn(folder))
        return QStringLiteral("W folderze uczniów %1 nie da się nic zapisać.").arg(QDir::toNativeSeparators(folder));
    return {};
}

QString troubleOfChildIn(const QString &childFolder, const QString &name)
{
    const QFileInfo info(childFolder);
    if (!info.exists())
        return QStringLiteral("Nie ma już folderu ucznia %1.").arg(name);
    if (!info.isDir())
        return QStringLiteral("W miejscu folderu ucznia %1 jest plik.").arg(name);
    if (!canWriteIn(childFolder))
        return QStringLiteral("W folderze ucznia %1 nie da się nic zapisać.").arg(name);
    return {};
}

// A child practising on a trainer is neither renamed nor removed: that trainer goes on
// writing the child's files where they were.
void refuseWhilePractising(const QString &childFolder, const QString &child)
{
    const QString computer = PracticeMark::computerIn(childFolder);
    if (computer.isEmpty())
        return;
    const QString where = computer == QSysInfo::machineHostName() ? QStringLiteral("na tym komputerze")
        : computer == QLatin1String("?")                          ? QStringLiteral("na innym komputerze")
                                                                   : QStringLiteral("na komputerze %1").arg(computer);
    throw AppError(QStringLiteral("%1 właśnie ćwiczy %2; spróbuj po lekcji.").arg(child, where));
}


// Runs look on a thread of its own and hands its answer to done on context's thread, unless context is gone.
template <typename Look, typename Done>
void answerLater(Look look, QObject *context, Done done)
{
    std::thread([look = std::move(look), receiver = QPointer<QObject>(context), done = std::move(done)] {
        auto answer = look();
        if (receiver)
            QMetaObject::invokeMethod(receiver.data(), [done, answer] { done(answer); }, Qt::QueuedConnection);
    }).detach();
}

// The folders and the trouble as the file system gives them; none when the folder did not answer.
std::optional<Children::Listing> lookedAt(const QString &folder)
{
    return answerInTime(folder, [folder] { return Children::Listing{entriesIn(folder), troubleIn(folder)}; });
}

// The children among what a look found, on the caller's thread (childrenAmong checks names).
Children::Listing listingOf(std::optional<Children::Listing> looked, const QString &folder)
{
    if (!looked)
        return Children::Listing{{}, notAnswering(folder), false};
    looked->names = childrenAmong(looked->names);
    return *looked;
}

} // namespace

Children::Listing Children::listing() const
{
    return listingOf(lookedAt(m_folder), m_folder);
}

void Children::listingLater(QObject *context, std::function<void(Listing)> done) const
{
    // The names are checked on context's thread: childrenAmong is no look's work.
    answerLater([folder = m_folder] { return lookedAt(folder); }, context,
                [done = std::move(done), folder = m_folder](const std::optional<Listing> &looked) { done(listingOf(looked, folder)); });
}

QStringList Children::names() const
{
    return childrenAmong(answerInTime(m_folder, [folder = m_folder] { return entriesIn(folder); }).value_or(QStringList()));
}

QString Children::find(const QString &name) const
{
    return Children::findIn(names(), name);
}

QString Children::findIn(const QStringList &names, const QString &name)
{
    const auto it = std::find_if(names.begin(), names.end(), [&](const QString &child) { return ChildName::same(child, name); });
    return it == names.end() ? QString() : *it;
}

QString Children::folderOf(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name;
}

QString Children::trouble() const
{
    return answerInTime(m_folder, [folder = m_folder] { return troubleIn(folder); }).value_or(notAnswering(m_folder));
}

QString Children::troubleOf(const QString &name) const
{
    return answerInTime(m_folder, [childFolder = folderOf(name), name] { return troubleOfChildIn(childFolder, name); })
        .value_or(QStringLiteral("Folder ucznia %1 nie odpowiada.").arg(name));
}

void Children::troubleOfLater(const QString &name, QObject *context, std::function<void(QString)> done) const
{
    answerLater([children = *this, name] { return children.troubleOf(name); }, context, std::move(done));
}

QString Children::add(const QString &typed)
{
    const QString name = ChildName::tidy(typed);
    if (const QString problem = ChildName::problem(name, namesToChange(m_folder)); !problem.isEmpty())
        throw AppError(problem);
    if (!QDir().mkpath(m_folder) || !QDir(m_folder).mkdir(name))
        throw AppError(QStringLiteral("Nie udało się utworzyć folderu ucznia %1 w %2.")
                           .arg(name, QDir::toNativeSeparators(m_folder)));
    return name;
}

QString Children::rename(const QString &name, const QString &typedNewName)
{
    QStringList others = namesToChange(m_folder);
    const QString child = Children::findIn(others, name);
    if (child.isEmpty())
        throw AppError(QStringLiteral("Nie ma ucznia „%1”.").arg(name));
    const QString newName = ChildName::tidy(typedNewName);
    others.removeOne(child);
    if (const QString problem = ChildName::problem(newName, others); !problem.isEmpty())
        throw AppError(problem);
    if (newName == child)
        throw AppError(QStringLiteral("Uczeń już nazywa się „%1”.").arg(child));
    refuseWhilePractising(folderOf(child), child);
    if (!QDir(m_folder).rename(child, newName))
        throw AppError(QStringLiteral("Nie udało się zmienić nazwy folderu ucznia %1.").arg(child));
    return newName;
}

QString Children::remove(const QString &name)
{
    const QString child = Children::findIn(namesToChange(m_folder), name);
    if (child.isEmpty())
        throw AppError(QStringLiteral("Nie ma ucznia „%1”.").arg(name));
    refuseWhilePractising(folderOf(child), child);
    const QString removed = m_folder + QLatin1Char('/') + removedFolderName();
    const QString dated = child + QLatin1Char(' ') + QDate::currentDate().toString(Qt::ISODate);
    QString target = removed + QLatin1Char('/') + dated;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = removed + QLatin1Char('/') + dated + QStringLiteral(" (%1)").arg(n);
    if (!QDir().mkpath(removed) || !QDir().rename(folderOf(child), target))
        throw AppError(QStringLiteral("Nie udało się odłożyć folderu ucznia %1 do %2.")
                           .arg(child, QDir::toNativeSeparators(removed)));
    return target;
}

QString Children::giveNotebook(const QString &ownNotebook, const QString &name)
{
    const QString child = find(name);
    if (child.isEmpty())
        throw AppError(QStringLiteral("Nie ma ucznia „%1”. Dodaj go najpierw: pisomir-lista uczniowie dodaj %1").arg(name));
    const QString childs = folderOf(child) + QLatin1Char('/') + QFileInfo(ownNotebook).fileName();
    if (!QFileInfo(ownNotebook).isFile())
        throw AppError(QStringLiteral("Nie ma zeszytu powtórek %1.").arg(QDir::toNativeSeparators(ownNotebook)));
    if (QFileInfo::exists(childs))
        throw AppError(QStringLiteral("%1 ma już własny zeszyt powtórek (%2).").arg(child, QDir::toNativeSeparators(childs)));
    if (!QFile::rename(ownNotebook, childs))
        throw AppError(QStringLiteral("Nie udało się przenieść %1 do %2.")
                           .arg(QDir::toNativeSeparators(ownNotebook), QDir::toNativeSeparators(childs)));
    return childs;
}
