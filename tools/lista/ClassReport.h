#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

// What a child's review notebook says of the child on a day.
struct ChildSummary
{
    QString name;
    bool readable = true;
    int dueToday = 0;
    // Words whose last miss fell within the last 7 (30) days, today included.
    int missedIn7Days = 0;
    int missedIn30Days = 0;
    // Each rule's misses over the words in the notebook; words without a rule are not counted.
    QMap<QString, int> missesByRule;
};

// The rules with the most misses, the most first (ties in the rules' order), at most count of them.
QList<std::pair<QString, int>> rulesMissedMost(const QMap<QString, int> &missesByRule, qsizetype count);

// Each child's summary, in the order of names; the rule of a word is its line in the
// rule files of rulesFolder, else the rule the word shows itself.
QList<ChildSummary> summariseChildren(const QString &childrenFolder, const QStringList &names,
                                      const QString &rulesFolder, QDate today);
