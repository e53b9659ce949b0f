#include "ClassReport.h"

#include "Cp1250.h"
#include "Errors.h"
#include "ListFiles.h"
#include "Notebook.h"
#include "ReviewReport.h"
#include "RuleLines.h"
#include "WordSets.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace {

ChildSummary summarise(const QString &name, const QString &notebookPath, const QMap<int, TRuleList> &rulesBySet, QDate today)
{
    ChildSummary child;
    child.name = name;
    if (!QFileInfo::exists(notebookPath))
        return child;
    Notebook notebook;
    try {
        notebook = Notebook::fromText(readWholeFile(notebookPath)).notebook;
    } catch (const InOutError &) {
        child.readable = false;
        return child;
    }
    child.dueToday = int(notebook.dueOn(today).size());
    for (const NotebookEntry &entry : notebook.entries()) {
        const qint64 daysAgo = entry.lastMissed.daysTo(today);
        if (entry.lastMissed.isValid() && daysAgo >= 0 && daysAgo < 30) {
            ++child.missedIn30Days;
            if (daysAgo < 7)
                ++child.missedIn7Days;
        }
        const QString rule = Cp1250::toUnicode(RuleFor(rulesBySet.value(entry.wordSet), EntryOfLine(entry.line)));
        if (!rule.isEmpty())
            child.missesByRule[rule] += entry.misses;
    }
    return child;
}

} // namespace

QList<std::pair<QString, int>> rulesMissedMost(const QMap<QString, int> &missesByRule, qsizetype count)
{
    QList<std::pair<QString, int>> ranked;
    for (auto it = missesByRule.cbegin(); it != missesByRule.cend(); ++it)
        ranked.append({it.key(), it.value()});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return ranked.mid(0, count);
}

QList<ChildSummary> summariseChildren(const QString &childrenFolder, const QStringList &names,
                                      const QString &rulesFolder, QDate today)
{
    QMap<int, TRuleList> rulesBySet;
    for (const WordSet &set : WordSets::all())
        rulesBySet[set.number] = rulesOf(set, rulesFolder);
    QList<ChildSummary> children;
    for (const QString &name : names)
        children << summarise(name, QDir(childrenFolder).filePath(name + QStringLiteral("/Powtorka.Txt")), rulesBySet, today);
    return children;
}
