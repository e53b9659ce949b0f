#include "LogReport.h"

#include "Cp1250.h"
#include "Notebook.h"
#include "ReviewReport.h"
#include "RuleLines.h"
#include "WordList.h"
#include "WordSets.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

QString keyOf(const PracticeEntry &entry)
{
    return QString::number(entry.wordSet) + QLatin1Char('\t') + entry.word;
}

// The words learnt, in the order of the log: it is replayed as the notebook counts.
QStringList learntBetween(const QList<PracticeEntry> &log, QDate from, QDate to)
{
    struct Progress
    {
        int rightDays = 0;
        QDate lastRightDay;
    };
    QHash<QString, Progress> words;
    QStringList learnt;
    for (const PracticeEntry &entry : log) {
        const QDate day = entry.when.date();
        if (day > to)
            break;
        Progress &word = words[keyOf(entry)];
        if (entry.result != PracticeEntry::Result::Right) {
            word = {};
        } else if (entry.mode == PracticeEntry::Mode::Review && day != word.lastRightDay) {
            word.lastRightDay = day;
            if (++word.rightDays == Notebook::RightAnswersToLeave) {
                word = {};
                if (day >= from && !learnt.contains(entry.word))
                    learnt << entry.word;
            }
        }
    }
    return learnt;
}

int sittingMinutes(const QList<PracticeEntry> &period, int &sittings)
{
    qint64 seconds = 0;
    sittings = 0;
    for (qsizetype first = 0, last = 0; first < period.size(); first = ++last) {
        while (last + 1 < period.size() && period[last].when.secsTo(period[last + 1].when) < PracticeSummary::SittingGapMinutes * 60)
            ++last;
        seconds += period[first].when.secsTo(period[last].when) + 60;
        ++sittings;
    }
    return int((seconds + 30) / 60);
}

} // namespace

PracticeSummary summarisePractice(const QList<PracticeEntry> &log, QDate from, QDate to, const QString &rulesFolder)
{
    QList<PracticeEntry> sorted = log;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PracticeEntry &a, const PracticeEntry &b) { return a.when < b.when; });
    QList<PracticeEntry> period;
    for (const PracticeEntry &entry : std::as_const(sorted))
        if (entry.when.date() >= from && entry.when.date() <= to)
            period << entry;

    PracticeSummary summary;
    summary.from = from;
    summary.to = to;
    const QDate firstMonday = from.addDays(1 - from.dayOfWeek());
    for (QDate monday = firstMonday; monday <= to; monday = monday.addDays(7))
        summary.weeks << PracticeWeek{std::max(monday, from)};
    QMap<int, TRuleList> rulesBySet;
    for (const WordSet &set : WordSets::all())
        rulesBySet[set.number] = rulesOf(set, rulesFolder);

    QSet<QDate> days;
    QSet<QString> words;
    QMap<QString, PracticeRule> byRule;
    QHash<QString, QString> ruleOfLine;
    for (const PracticeEntry &entry : std::as_const(period)) {
        const bool right = entry.result == PracticeEntry::Result::Right;
        days.insert(entry.when.date());
        words.insert(keyOf(entry));
        ++summary.answers;
        summary.right += right;
        summary.timedOut += entry.result == PracticeEntry::Result::TimedOut;
        switch (entry.mode) {
        case PracticeEntry::Mode::Training: ++summary.training; break;
        case PracticeEntry::Mode::Competition: ++summary.competition; break;
        case PracticeEntry::Mode::Review: ++summary.review; break;
        }
        PracticeWeek &week = summary.weeks[firstMonday.daysTo(entry.when.date()) / 7];
        ++week.answers;
        week.right += right;
        // A word comes back many times: its rule is found once.
        QString &rule = ruleOfLine[QString::number(entry.wordSet) + QLatin1Char('\t') + entry.line];
        if (rule.isNull())
            rule = Cp1250::toUnicode(RuleFor(rulesBySet.value(entry.wordSet), entry.listEntry()));
        PracticeRule &counted = byRule[rule];
        counted.rule = rule;
        ++counted.answers;
        counted.right += right;
    }
    summary.days = int(days.size());
    summary.words = int(words.size());
    summary.minutes = sittingMinutes(period, summary.sittings);
    summary.rules = byRule.values();
    std::stable_sort(summary.rules.begin(), summary.rules.end(), [](const PracticeRule &a, const PracticeRule &b) {
        if (a.rule.isEmpty() != b.rule.isEmpty())
            return b.rule.isEmpty();
        return a.answers > b.answers;
    });
    summary.learnt = learntBetween(sorted, from, to);
    return summary;
}
