#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A rule file lies beside a word list (ZasadyU.Txt beside WyrazyU.Txt) and gives the
// spelling rule of its words, one line each: the word, one "*", the rule text. It is
// read by the word files' reader, with its encodings and size bound. All texts are
// Windows-1250 bytes.

// A rule text longer than this is cut.
constexpr int RuleTextBytes = 60;

// The rule lines of a list, by the complete word ("góra") or by the word with its gap
// in brackets ("żołnie[rz]").
using TRuleList = QHash<QByteArray, QByteArray>;

// The rule file beside a word file: "Wyrazy" in its name becomes "Zasady"; empty when
// the name holds no "Wyrazy".
QString RuleFilePathFor(const QString &wordFilePath);

// One line of a rule file. A word that holds its gap's pair of spellings more than once
// (żołnierz: ż and rz) names the gap in brackets, so the rule is never shown for the
// other place: "[ż]ołnierz*...", "żołnie[rz]*...".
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

// Reads a rule file; the first line of a word holds and its text is cut at
// RuleTextBytes. Throws InOutError when the file cannot be opened; after a read error
// the lines read to their end count.
TRuleList ReadRuleFile(const QString &path);
// The rules only explain: a rule file that is missing or cannot be read gives none.
TRuleList ReadRuleFileOrNone(const QString &path);
