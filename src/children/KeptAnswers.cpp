/*
 * Keeps undelivered answers as lines of a UTF-8 text file, each led by a tag and a tab, and reads
 * them back. Adding and taking both go through fileFor, which reads candidate files until one
 * names the child's folder. addTo merges into what that file holds and writes it whole; takeFrom
 * hands the answers over only once the file is removed.
 */
#include "KeptAnswers.h"

#include "Cp1250.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString NotebookTag = QStringLiteral("zeszyt");
const QString LogTag = QStringLiteral("dziennik");
const QString SettingsTag = QStringLiteral("ustawienia");
const QString FolderKey = QStringLiteral("folder=");
const QString Right = QStringLiteral("dobrze");
const QString Wrong = QStringLiteral("źle");

// The file holds the folder with native separators while callers may pass either kind, so both
// sides of a comparison go through here. A trailing or doubled slash makes no difference either:
// "/a//b/" becomes "/a/b".
QString sameFolder(const QString &folder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

// answerOf reads these columns by position, so their order and number must change in both.
QString textOf(const NotebookAnswer &answer)
{
    return QStringList{NotebookTag, answer.day.toString(Qt::ISODate), QString::number(answer.wordSet),
                       answer.right ? Right : Wrong, Cp1250::toUnicode(answer.line)}
        .join(QLatin1Char('\t'));
}

std::optional<NotebookAnswer> answerOf(const QStringList &columns)
{
    // A tab inside the list's line would make a sixth column, and the answer is then refused
    // rather than cut short.
    if (columns.size() != 5)
        return std::nullopt;
    NotebookAnswer answer;
    answer.day = QDate::fromString(columns[1], Qt::ISODate);
    answer.wordSet = columns[2].toInt();
    answer.right = columns[3] == Right;
    answer.line = Cp1250::fromUnicode(columns[4]).value_or(QByteArray());
    // Failed conversions end here too: a set that is no number became 0, and a line outside
    // Windows-1250 became empty. An unknown result left right false just as "źle" does, so the
    // column is compared once more.
    if (!answer.day.isValid() || answer.wordSet < 1 || answer.wordSet > 3 || answer.line.isEmpty()
        || (!answer.right && columns[3] != Wrong))
        return std::nullopt;
    return answer;
}

// The folder the file is for, and the answers in it.
std::pair<QString, KeptAnswers> read(const QString &path)
{
    QFile file(path);
    // The empty folder name matches no real child's folder, so fileFor leaves this file alone and
    // tries the next number.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString folder;
    KeptAnswers kept;
    QStringList settings;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(FolderKey))
            folder = sameFolder(text.mid(FolderKey.size()));
        else if (text.startsWith(NotebookTag + QLatin1Char('\t'))) {
            if (const auto answer = answerOf(text.split(QLatin1Char('\t'))))
                kept.notebook << *answer;
        } else if (text.startsWith(LogTag + QLatin1Char('\t'))) {
            // The raw bytes are passed, since entryOfLine decodes them itself. The tag is ASCII,
            // so its 8 characters and the tab are 9 bytes.
            if (const auto entry = PracticeLog::entryOfLine(line.mid(LogTag.size() + 1)))
                kept.log << *entry;
        } else if (text.startsWith(SettingsTag + QLatin1Char('\t'))) {
            settings << text.mid(SettingsTag.size() + 1);
        }
    }
    if (!settings.isEmpty())
        kept.settings = ChildSettings::fromLines(settings);
    return {folder, kept};
}

// The file for the child of childFolder and what it holds: NAME.Txt, or NAME (2).Txt … beside a namesake's.
std::pair<QString, KeptAnswers> fileFor(const QString &userFolder, const QString &name, const QString &childFolder)
{
    const QString stem = userFolder + QLatin1Char('/') + KeptAnswers::FolderName + QLatin1Char('/') + name;
    for (int n = 1;; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".Txt") : stem + QStringLiteral(" (%1).Txt").arg(n);
        if (!QFileInfo::exists(path))
            return {path, {}};
        // The name is taken, so the folder inside decides whether the file is this child's or a
        // namesake's.
        auto [folder, kept] = read(path);
        if (folder == sameFolder(childFolder))
            return {path, kept};
    }
}

} // namespace

QString KeptAnswers::pathFor(const QString &userFolder, const QString &name, const QString &childFolder)
{
    return fileFor(userFolder, name, childFolder).first;
}

bool KeptAnswers::addTo(const QString &userFolder, const QString &name, const QString &childFolder) const
{
    auto [path, kept] = fileFor(userFolder, name, childFolder);
    // Earlier answers stay ahead of the new ones, while settings are replaced only when newer ones
    // are given.
    kept.notebook += notebook;
    kept.log += log;
    if (settings)
        kept.settings = settings;
    // read skips this first line, as it starts with none of the tags.
    QString text = QStringLiteral("# Pisomir: odpowiedzi ucznia, których trener nie zdołał zapisać w jego folderze. "
                                  "Trener dopisze je tam, gdy uczeń znów zostanie wybrany.\r\n")
        + FolderKey + QDir::toNativeSeparators(childFolder) + QStringLiteral("\r\n");
    for (const NotebookAnswer &answer : std::as_const(kept.notebook))
        text += textOf(answer) + QStringLiteral("\r\n");
    for (const PracticeEntry &entry : std::as_const(kept.log))
        text += LogTag + QLatin1Char('\t') + PracticeLog::textOf(entry) + QStringLiteral("\r\n");
    if (kept.settings)
        for (const QString &line : kept.settings->lines())
            text += SettingsTag + QLatin1Char('\t') + line + QStringLiteral("\r\n");
    return QDir().mkpath(QFileInfo(path).path()) && WriteWholeFile(path, text.toUtf8());
}

KeptAnswers KeptAnswers::takeFrom(const QString &userFolder, const QString &name, const QString &childFolder)
{
    const auto [path, kept] = fileFor(userFolder, name, childFolder);
    if (kept.isEmpty() && !QFileInfo::exists(path))
        return {};
    // When removal fails, the answers stay in the file for a later call.
    return QFile::remove(path) ? kept : KeptAnswers{};
}
