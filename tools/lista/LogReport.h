#pragma once

#include "PracticeLog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One week of the period (Monday to Sunday, within the period): its answers, right ones among them.
struct PracticeWeek
{
    QDate start; // its first day in the period: its Monday, but in the period's first week
    int answers = 0;
    int right = 0;
};

// The answers to the words of one rule; the rule is empty for the words the rule files and
// the words themselves give none.
struct PracticeRule
{
    QString rule;
    int answers = 0;
    int right = 0;
};

// What a child's practice log says of a period, as the school and the counselling centre read it.
struct PracticeSummary
{
    // A sitting is a run of answers less than this many minutes apart; it lasts from its first
    // answer to its last, and a minute more for the first.
    static constexpr int SittingGapMinutes = 5;

    QDate from, to;
    int days = 0;     // days with an answer
    int sittings = 0;
    int minutes = 0;
    int answers = 0;
    int right = 0;
    int timedOut = 0;
    int words = 0;    // different words answered
    int training = 0, competition = 0, review = 0; // answers in each mode
    QList<PracticeWeek> weeks; // every week the period touches, the first first
    QList<PracticeRule> rules; // the most answered first (ties by the rule's text), the words without a rule last
    // Words that left the review notebook in the period: right in the review on four different
    // days after their last miss, the fourth in the period; each once, in that order.
    QStringList learnt;
};

// The summary of the log's entries from from to to, both included; the rule of a word is
// its line in the rule files of rulesFolder, else the rule the word shows itself.
PracticeSummary summarisePractice(const QList<PracticeEntry> &log, QDate from, QDate to, const QString &rulesFolder);
