#pragma once

#include "RuleFile.h"
#include "WordList.h"

#include <QByteArray>

// The spelling rule shown under the verdict: the line of the rule file beside the list,
// else a rule the word shows itself. All texts are Windows-1250 bytes.

// The word as the child sees it after the answer, without the blanks that mark a gap
// at its start or its end.
QByteArray RuleWord(const TWordEntry &entry);
// The entry's word with its gap in brackets: "g[ó]ra", "[h]erbata".
QByteArray GapKey(const TWordEntry &entry);
// Whether the word alone tells the gap: it holds the spellings of the gap's pair (ó or u,
// ż or rz, h or ch) only once. A rule line keyed by the bare word holds only then.
bool WordNamesItsGap(const TWordEntry &entry);
// The rule file's line for the entry: the one keyed by its gap, else, where the word
// names its gap, the one keyed by the word; empty when there is none.
QByteArray RuleLineFor(const TRuleList &rules, const TWordEntry &entry);
// The rule the word itself shows; empty when none holds without exception.
QByteArray PatternRule(const TWordEntry &entry);
// The rule line shown for entry: the rule file's, else the pattern rule.
QByteArray RuleFor(const TRuleList &rules, const TWordEntry &entry);
