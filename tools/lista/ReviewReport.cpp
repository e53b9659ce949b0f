#include "ReviewReport.h"

#include "Cp1250.h"
#include "Errors.h"
#include "Finding.h"
#include "ListFiles.h"
#include "Notebook.h"
#include "NotebookStore.h"
#include "Prepare.h"
#include "RuleLines.h"
#include "UserFolder.h"
#include "WordSets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace {

void printRulesMissedMost(const QMap<QString, int> &missesByRule, QTextStream &out)
{
    QList<std::pair<int, QString>> ranked;
    for (auto it = missesByRule.cbegin(); it != missesByRule.cend(); ++it)
        ranked.append({it.value(), it.key()});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    out << QStringLiteral("\nZasady, przy których było najwięcej błędów:\n");
    for (qsizetype i = 0; i < std::min<qsizetype>(ranked.size(), 5); ++i)
        out << QStringLiteral("  %1  %2\n").arg(ranked[i].first, 3).arg(ranked[i].second);
}

// The files the trainer set aside beside the notebook: a whole file it could not read,
// and the lines it could not.
QStringList setAsideBeside(const QString &path)
{
    const QFileInfo notebook(path);
    const QStringList names = notebook.dir().entryList(
        {QStringLiteral("Powtorka.nieczytelny*.Txt"), QStringLiteral("Powtorka.nieczytelne.Txt")}, QDir::Files);
    QStringList paths;
    for (const QString &name : names)
        paths << shownPath(notebook.dir().filePath(name));
    return paths;
}

} // namespace

int printNotebook(const QString &path, const QString &rulesFolder, QTextStream &out, QTextStream &err)
{
    const QStringList setAside = setAsideBeside(path);
    const auto tellSetAside = [&] {
        for (const QString &file : setAside)
            out << QStringLiteral("Obok leży %1: tego, co w nim jest, trener nie mógł odczytać.\n").arg(file);
    };
    if (!QFileInfo::exists(path)) {
        out << QStringLiteral("Zeszytu powtórek %1 jeszcze nie ma: trener zakłada go przy pierwszym błędzie.\n")
                   .arg(shownPath(path));
        tellSetAside();
        return 0;
    }
    NotebookReading reading;
    try {
        reading = Notebook::fromText(readWholeFile(path));
    } catch (const InOutError &error) {
        err << QStringLiteral("Nie można odczytać pliku %1: %2\n").arg(shownPath(path), readProblem(path, error));
        return 2;
    }
    const Notebook &notebook = reading.notebook;
    if (reading.noText || (notebook.entries().isEmpty() && !reading.unread.isEmpty())) {
        err << QStringLiteral("Plik %1 nie jest zeszytem powtórek trenera.\n").arg(shownPath(path));
        return 2;
    }

    out << QStringLiteral("Zeszyt powtórek %1: %2.\n")
               .arg(shownPath(path), countOf(notebook.entries().size(), "wyraz", "wyrazy", "wyrazów"));
    QMap<QString, int> missesByRule;
    for (const WordSet &set : WordSets::all()) {
        QList<NotebookEntry> entries;
        for (const NotebookEntry &entry : notebook.entries()) {
            if (entry.wordSet == set.number)
                entries << entry;
        }
        if (entries.isEmpty())
            continue;
        std::stable_sort(entries.begin(), entries.end(),
                         [](const NotebookEntry &a, const NotebookEntry &b) { return a.due < b.due; });
        const TRuleList rules = rulesOf(set, rulesFolder);
        out << QStringLiteral("\nWyrazy z %1 (wyraz, błędy, powtórka, zasada):\n").arg(QString::fromUtf8(set.pairName));
        for (const NotebookEntry &entry : std::as_const(entries)) {
            const TWordEntry word = EntryOfLine(entry.line);
            const QString rule = Cp1250::toUnicode(RuleFor(rules, word));
            out << QStringLiteral("  %1 %2 %3  %4\n")
                       .arg(Cp1250::toUnicode(RuleWord(word)), -16)
                       .arg(entry.misses, 3)
                       .arg(entry.due.toString(Qt::ISODate))
                       .arg(rule.isEmpty() ? QStringLiteral("–") : rule);
            if (!rule.isEmpty())
                missesByRule[rule] += entry.misses;
        }
    }
    if (!missesByRule.isEmpty())
        printRulesMissedMost(missesByRule, out);
    if (!reading.unread.isEmpty()) {
        out << QStringLiteral("\nWiersze, których trener nie odczyta (odłoży je do Powtorka.nieczytelne.Txt):\n");
        for (const UnreadLine &line : std::as_const(reading.unread)) {
            out << QStringLiteral("  wiersz %1: %2\n      %3\n").arg(line.number).arg(line.problem, line.text);
        }
    }
    if (!setAside.isEmpty())
        out << '\n';
    tellSetAside();
    return reading.unread.isEmpty() ? 0 : 1;
}


TRuleList rulesOf(const WordSet &set, const QString &rulesFolder)
{
    return ReadRuleFileOrNone(QDir(rulesFolder).filePath(QFileInfo(set.rulePath()).fileName()));
}

QString trainerRulesFolder()
{
    QString rules = QDir(UserFolder::path()).filePath(QStringLiteral("Dane"));
    if (!QFileInfo(rules).isDir())
        rules = QStringLiteral("Dane");
    if (!QFileInfo(rules).isDir())
        rules = shippedListsFolder(QCoreApplication::applicationDirPath());
    return rules;
}
