#pragma once

#include <QString>
#include <QStringList>

// The rule file beside a word list, as the trainer reads it: what sprawdz notes about it
// (the list still works whatever it says), and the lines zasady proposes for a list.

// Notes on the rule file at rulePath for the word list at listPath: lines the trainer
// skips or cuts, rules for words not on the list, words without a rule. A missing or
// unreadable rule file is a note too. Throws InOutError when the list cannot be read.
QStringList ruleFileNotes(const QString &listPath, const QString &rulePath);

// The rule file existing (empty when there is none) with a line added for every gap of
// the list at listPath it has neither a rule nor a "# word*" line for: "word*rule" where
// the word shows its rule without exception, "# word*" for the teacher to fill in. Its own
// bytes stay as they are; the added lines follow in its encoding (UTF-8 or Windows-1250)
// and its line ends. Throws InOutError when the list cannot be read.
struct RuleFileUpdate
{
    QByteArray data;
    QStringList added;
};
RuleFileUpdate updatedRuleFile(const QString &listPath, const QByteArray &existing);
