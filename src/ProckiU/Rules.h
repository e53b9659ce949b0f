#pragma once

#include "WordList.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The spelling rule shown under the verdict: the line of the rule file beside the list,
// else a rule the word shows itself. All texts are Windows-1250 bytes.

// A rule text longer than this is cut.
constexpr int RuleTextBytes = 60;

// The rule lines of the loaded word set, by the complete word ("góra") or by the word
// with its gap in brackets ("żołnie[rz]").
using TRuleList = QHash<QByteArray, QByteArray>;
extern TRuleList Rules;

QString RuleSetPath(int wordSet); // relative to the working folder
// The rule file beside a word file: "Wyrazy" in its name becomes "Zasady"; empty when
// the name holds no "Wyrazy".
QString RuleFilePathFor(const QString &wordFilePath);

// One line of a rule file: the word, one "*", the rule text. A word that holds its gap's
// pair of spellings more than once (żołnierz: ż and rz) names the gap in brackets, so
// the rule is never shown for the other place: "[ż]ołnierz*...", "żołnie[rz]*...".
struct RuleLine
{
    enum class Kind { Comment, Rule, NoStar, Empty };
    Kind kind = Kind::Comment;
    QByteArray word;
    QByteArray rule; // whole, not cut
};
// An empty line and one starting with "#" are comments; a line whose word or rule text
// is empty or holds a control byte is Empty, one without "*" NoStar.
RuleLine ParseRuleLine(const QByteArray &line);

// Reads a rule file (the word files' reader, encodings and size bound); the first line
// of a word holds and its text is cut at RuleTextBytes. Throws InOutError.
TRuleList ReadRuleFile(const QString &path);
// Loads the rule file of the current WordSet into Rules, as the list is loaded; a file
// that is missing or cannot be read leaves Rules empty and shows no error.
void LoadRuleSet();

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
// The rule line for entry index of Words: the rule file's, else the pattern rule.
QByteArray RuleFor(int index);
