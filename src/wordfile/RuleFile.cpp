#include "RuleFile.h"

#include "Cp1250.h"
#include "Errors.h"
#include "WordFile.h"

QString RuleFilePathFor(const QString &wordFilePath)
{
    const qsizetype slash = wordFilePath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype at = wordFilePath.indexOf(QLatin1String("Wyrazy"), slash);
    if (at < 0)
        return {};
    return QString(wordFilePath).replace(at, 6, QStringLiteral("Zasady"));
}

RuleLine ParseRuleLine(const QByteArray &line)
{
    RuleLine parsed;
    if (line.isEmpty() || line.startsWith('#'))
        return parsed;
    const qsizetype star = line.indexOf('*');
    if (star < 0) {
        parsed.kind = RuleLine::Kind::NoStar;
        return parsed;
    }
    parsed.word = line.left(star);
    parsed.rule = line.sliced(star + 1);
    const bool good = !parsed.word.isEmpty() && !parsed.rule.isEmpty() && !Cp1250::holdsControl(line);
    parsed.kind = good ? RuleLine::Kind::Rule : RuleLine::Kind::Empty;
    return parsed;
}

TRuleList ReadRuleFile(const QString &path)
{
    int readError = 0;
    const WordFileText text = ReadWordFileText(path, readError);
    TRuleList rules;
    for (WordFileLines lines(text); !lines.atEnd();) {
        const RuleLine line = ParseRuleLine(lines.next());
        if (line.kind == RuleLine::Kind::Rule && !rules.contains(line.word))
            rules.insert(line.word, line.rule.left(RuleTextBytes));
    }
    return rules;
}

TRuleList ReadRuleFileOrNone(const QString &path)
{
    try {
        return ReadRuleFile(path);
    } catch (const AppError &) {
        return {};
    }
}
