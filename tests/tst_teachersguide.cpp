#include "Cp1250.h"
#include "RuleLines.h"
#include "WordList.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

// The teachers' guide, docs/NAUCZYCIELE.md, against the word lists and rule files the
// trainer ships with: what the guide says of the rules under the verdict is what the
// rule files give.
class TestTeachersGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listTableMatchesItsRuleFile_data();
    void listTableMatchesItsRuleFile();
    void ruleLinesQuotedAreTheFilesLines();
    void wordsLeftOutOfAPatternRuleHaveAnotherRule();
    void noAdviceRemovesTheReviewNotebook_data();
    void noAdviceRemovesTheReviewNotebook();
    void wayBackToTheShippedListsKeepsTheNotebook();
    void claimsTeachersMended_data();
    void claimsTeachersMended();

private:
    // An asked word of a shipped list: its gap and the rule its rule file gives.
    struct Asked
    {
        TWordEntry entry;
        QString missing;
        QString rule;
    };
    struct ListFiles
    {
        QList<QString> order;        // the asked words, each once, in the list's order
        QHash<QString, Asked> asked; // by word
    };
    // One row of a table: the rule texts of its first cell, the other cells as they stand.
    struct Row
    {
        QStringList rules;
        QStringList cells;
    };

    static ListFiles readList(const QString &list, const QString &rules);
    // The rule without the example after its colon: "ó wymienia się na o: mróz – mrozy"
    // counts as "ó wymienia się na o".
    static QString familyOf(const QString &rule);
    static Row row(const QString &line);
    // A clause of a text: one line of code, or one sentence (up to ".", ";", "!" or "?") of a
    // paragraph of prose, its lines joined; with the number of its paragraph.
    struct Clause
    {
        QString text;
        int paragraph = 0;
    };
    static QList<Clause> clausesOf(const QString &text);
    // A user folder path in a clause that tells to remove something, with what follows it
    // ("~/.local/share/pisomir/Dane/WyrazyU.Txt" gives "/Dane/WyrazyU.Txt").
    struct Removed
    {
        QString path;
        QString rest;
        int paragraph = 0;
    };
    static QList<Removed> removedUserPaths(const QString &text);
    static QString readSource(const QString &path);

    QString m_guide;
    QMap<QString, ListFiles> m_lists; // by list file name
};

namespace {

const QStringList ListNames = {QStringLiteral("WyrazyU.Txt"), QStringLiteral("WyrazyH.Txt"),
                               QStringLiteral("WyrazyRZ.Txt")};

QString ruleFileFor(const QString &list)
{
    return QString(list).replace(QStringLiteral("Wyrazy"), QStringLiteral("Zasady"));
}

// The words of a cell: letters only ("rz po przedrostku: odrzucić" gives rz, po,
// przedrostku, odrzucić).
QStringList wordsOf(const QString &cell)
{
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = word.globalMatch(cell); it.hasNext();)
        words << it.next().captured();
    return words;
}

// The folder the trainer keeps the review notebook in, and a teacher's lists in its Dane:
// ~/.local/share/pisomir or $XDG_DATA_HOME/pisomir in Linux, %APPDATA%\Pisomir in Windows;
// then what follows the name up to a blank, a quote or a bracket.
const QRegularExpression UserFolder(
    QStringLiteral("(?:(?:~|\\$HOME|\\$\\{HOME\\})/\\.local/share/pisomir|\\$\\{?XDG_DATA_HOME\\}?/pisomir|%APPDATA%\\\\Pisomir)"
                   "([^\\s`'\"(),;]*)"),
    QRegularExpression::CaseInsensitiveOption);

// A word that tells to remove: the Polish verbs and the commands of both systems.
const QRegularExpression Removing(
    QStringLiteral("(?:^|[^\\w-])(?:usu[nńw]\\w*|skasuj\\w*|wykasuj\\w*|wyczyść|rm|rmdir|del|rd|Remove-Item)(?:$|[^\\w-])"),
    QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);

// "/Dane", "\\Dane", "/Dane/" or a file in that folder: what a teacher may remove.
bool isInListFolder(const QString &rest)
{
    static const QRegularExpression dane(QStringLiteral("^[/\\\\]Dane(?:$|[/\\\\])"));
    return dane.match(rest).hasMatch();
}

} // namespace

void TestTeachersGuide::initTestCase()
{
    const QString source = qEnvironmentVariable("PISOMIR_SOURCE_DIR");
    QFile guide(source + QStringLiteral("/docs/NAUCZYCIELE.md"));
    QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(guide.fileName()));
    m_guide = QString::fromUtf8(guide.readAll());
    for (const QString &name : ListNames) {
        m_lists.insert(name, readList(source + QStringLiteral("/Dane/") + name,
                                      source + QStringLiteral("/Dane/") + ruleFileFor(name)));
        QVERIFY2(m_lists.value(name).order.size() > 2, qPrintable(name));
    }
}

TestTeachersGuide::ListFiles TestTeachersGuide::readList(const QString &list, const QString &rules)
{
    const auto words = std::make_unique<TWordList>();
    ReadWordFile(list, *words);
    const TRuleList ruleLines = ReadRuleFile(rules);
    ListFiles files;
    // The last two lines are never drawn.
    for (int i = 1; i <= words->Count - 2; ++i) {
        const TWordEntry &entry = (*words)[i];
        const QString word = Cp1250::toUnicode(RuleWord(entry));
        if (files.asked.contains(word))
            continue;
        files.order << word;
        files.asked.insert(word, {entry, Cp1250::toUnicode(entry.Missing.text()),
                                  Cp1250::toUnicode(RuleLineFor(ruleLines, entry))});
    }
    return files;
}

QString TestTeachersGuide::familyOf(const QString &rule)
{
    const qsizetype colon = rule.indexOf(u':');
    return (colon < 0 ? rule : rule.left(colon)).trimmed();
}

TestTeachersGuide::Row TestTeachersGuide::row(const QString &line)
{
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    Row parsed;
    parsed.cells = line.mid(1, line.size() - 2).split(u'|');
    for (QString &cell : parsed.cells)
        cell = cell.trimmed();
    for (auto it = quoted.globalMatch(parsed.cells.value(0)); it.hasNext();)
        parsed.rules << it.next().captured(1);
    return parsed;
}

void TestTeachersGuide::listTableMatchesItsRuleFile_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : ListNames)
        QTest::newRow(qPrintable(name)) << name;
}

// Under "**`WyrazyU.Txt` – ó i u** (253 wyrazy do losowania: ó 118, u 135)" the table
// "| zasada | wyrazów | przykłady |" names every rule of the list's rule file, each in
// backquotes as the child reads it, with the number of asked words that rule explains
// and examples of them.
void TestTeachersGuide::listTableMatchesItsRuleFile()
{
    QFETCH(QString, name);
    const ListFiles &files = m_lists[name];

    const QRegularExpression heading(
        QStringLiteral("^\\*\\*`%1` – .*\\*\\* \\((\\d+) wyraz\\w* do losowania: (\\S+) (\\d+), (\\S+) (\\d+)\\)$")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::UseUnicodePropertiesOption);
    const QStringList lines = m_guide.split(u'\n');
    qsizetype at = -1;
    QRegularExpressionMatch counts;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i) {
        counts = heading.match(lines[i]);
        if (counts.hasMatch())
            at = i;
    }
    QVERIFY2(at >= 0, "the guide has no table of this list's rules");

    // The heading's counts.
    QCOMPARE(counts.captured(1).toInt(), files.order.size());
    for (int side : {2, 4}) {
        const QString letter = counts.captured(side);
        const auto withLetter = std::count_if(files.asked.begin(), files.asked.end(),
                                              [&](const Asked &a) { return a.missing == letter; });
        QVERIFY2(withLetter > 0, qPrintable(letter + QStringLiteral(" is no gap of this list")));
        QCOMPARE(counts.captured(side + 1).toInt(), withLetter);
    }

    // The rule files' words by their rule.
    QMap<QString, QStringList> wordsByRule;
    for (const QString &word : files.order)
        wordsByRule[familyOf(files.asked[word].rule)] << word;

    // The table: from the row under its head to the first line that is no row.
    const qsizetype head = lines.indexOf(QStringLiteral("| zasada | wyrazów | przykłady |"), at);
    QVERIFY2(head > at, "the list's heading has no table under it");
    QStringList wrong;
    QSet<QString> named;
    int rows = 0;
    for (qsizetype i = head + 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const Row r = row(lines[i]);
        ++rows;
        if (r.rules.isEmpty() || r.cells.size() != 3) {
            wrong << QStringLiteral("a row that names no rule: ") + lines[i];
            continue;
        }
        qsizetype words = 0;
        for (const QString &rule : r.rules) {
            if (!wordsByRule.contains(rule))
                wrong << QStringLiteral("„%1” explains no word of %2").arg(rule, ruleFileFor(name));
            if (named.contains(rule))
                wrong << QStringLiteral("„%1” has two rows").arg(rule);
            named << rule;
            words += wordsByRule.value(rule).size();
        }
        if (r.cells[1].toInt() != words)
            wrong << QStringLiteral("„%1”: %2 words, not %3").arg(r.rules.join(u' ')).arg(words).arg(r.cells[1]);
        // "stół – stoły": stół is asked, under one of the row's rules, with that example.
        for (const QString &example : r.cells[2].split(QStringLiteral(", "))) {
            const QString word = example.section(QStringLiteral(" – "), 0, 0);
            if (!files.asked.contains(word)) {
                wrong << word + QStringLiteral(" is not asked");
                continue;
            }
            const QString rule = files.asked[word].rule;
            if (!r.rules.contains(familyOf(rule)))
                wrong << QStringLiteral("%1 is under „%2”, but its line is „%3”").arg(word, r.rules.join(u' '), rule);
            else if (example.contains(QStringLiteral(" – ")) && !rule.endsWith(QStringLiteral(": ") + example))
                wrong << QStringLiteral("%1: the line is „%2”").arg(example, rule);
        }
    }
    QVERIFY2(rows > 0, "the table has no rows");
    for (auto it = wordsByRule.cbegin(); it != wordsByRule.cend(); ++it) {
        if (!named.contains(it.key()))
            wrong << QStringLiteral("„%1” (%2) is missing from the table").arg(it.key(), it.value().join(QStringLiteral(", ")));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// A rule line the guide quotes as "word*rule", in backquotes or in a block, is that word's
// line in the rule file of a list that asks it.
void TestTeachersGuide::ruleLinesQuotedAreTheFilesLines()
{
    static const QRegularExpression inQuotes(QStringLiteral("`([^`*\\s]+)\\*([^`]+)`"));
    static const QRegularExpression inBlock(QStringLiteral("^([^`*\\s]+)\\*([^*\\n]+)$"),
                                            QRegularExpression::MultilineOption);
    QStringList wrong;
    int checked = 0;
    for (const QRegularExpression *quote : {&inQuotes, &inBlock}) {
        for (auto it = quote->globalMatch(m_guide); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString word = m.captured(1);
            const QString rule = m.captured(2).trimmed();
            QStringList lines;
            for (const ListFiles &files : std::as_const(m_lists)) {
                if (files.asked.contains(word))
                    lines << files.asked[word].rule;
            }
            // Words of no shipped list stand for a teacher's own ("wyraz*zasada").
            if (lines.isEmpty())
                continue;
            ++checked;
            if (!lines.contains(rule))
                wrong << QStringLiteral("%1*%2: the rule files say „%3”").arg(word, rule, lines.join(QStringLiteral("”, „")));
        }
    }
    QVERIFY2(checked > 0, "the guide quotes no line of the shipped rule files");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// The table of the rules the trainer sees in a word itself: each rule it names is one the
// shipped rule files give, and a word of the shipped lists it says the rule leaves out has
// another line in its rule file and does not get the rule from its look either.
void TestTeachersGuide::wordsLeftOutOfAPatternRuleHaveAnotherRule()
{
    const QStringList lines = m_guide.split(u'\n');
    const qsizetype at = lines.indexOf(QStringLiteral("| zasada | kiedy | czego nie obejmuje |"));
    QVERIFY2(at >= 0, "the guide has no table of the rules a word shows itself");

    QSet<QString> families;
    for (const ListFiles &files : std::as_const(m_lists)) {
        for (const Asked &asked : files.asked)
            families << familyOf(asked.rule);
    }
    QStringList wrong;
    int rules = 0;
    for (qsizetype i = at + 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const Row r = row(lines[i]);
        if (r.rules.isEmpty() || r.cells.size() != 3) {
            wrong << QStringLiteral("a row that names no rule: ") + lines[i];
            continue;
        }
        for (const QString &rule : r.rules) {
            ++rules;
            if (!families.contains(rule))
                wrong << QStringLiteral("„%1” is in no shipped rule file").arg(rule);
        }
        for (const QString &word : wordsOf(r.cells[2])) {
            for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
                if (!it->asked.contains(word))
                    continue;
                const Asked &asked = it->asked[word];
                if (r.rules.contains(familyOf(asked.rule)))
                    wrong << QStringLiteral("%1 is left out of „%2”, but %3 gives it that rule")
                                 .arg(word, r.rules.join(u' '), ruleFileFor(it.key()));
                if (r.rules.contains(Cp1250::toUnicode(PatternRule(asked.entry))))
                    wrong << QStringLiteral("%1 is left out of „%2”, but the trainer sees that rule in it")
                                 .arg(word, r.rules.join(u' '));
            }
        }
    }
    QVERIFY2(rules > 0, "the table names no rule");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QString TestTeachersGuide::readSource(const QString &path)
{
    QFile file(qEnvironmentVariable("PISOMIR_SOURCE_DIR") + u'/' + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QList<TestTeachersGuide::Clause> TestTeachersGuide::clausesOf(const QString &text)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.;!?])\\s+"));
    QList<Clause> clauses;
    int paragraph = 0;
    QStringList prose;
    const auto endProse = [&] {
        for (const QString &sentence : prose.join(u' ').split(sentenceEnd, Qt::SkipEmptyParts))
            clauses.append({sentence, paragraph});
        prose.clear();
    };
    bool fenced = false;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("```"))) {
            fenced = !fenced;
            continue;
        }
        if (fenced || line.startsWith(QStringLiteral("    ")) || line.startsWith(u'\t')) {
            clauses.append({trimmed, paragraph});
            continue;
        }
        if (trimmed.isEmpty()) {
            endProse();
            ++paragraph;
            continue;
        }
        prose << trimmed;
    }
    endProse();
    return clauses;
}

QList<TestTeachersGuide::Removed> TestTeachersGuide::removedUserPaths(const QString &text)
{
    QList<Removed> removed;
    for (const Clause &clause : clausesOf(text)) {
        if (!Removing.match(clause.text).hasMatch())
            continue;
        for (auto it = UserFolder.globalMatch(clause.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            removed.append({m.captured(), m.captured(1), clause.paragraph});
        }
    }
    return removed;
}

void TestTeachersGuide::noAdviceRemovesTheReviewNotebook_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("guide") << QStringLiteral("docs/NAUCZYCIELE.md");
    QTest::newRow("README") << QStringLiteral("README.md");
    QTest::newRow("manual page") << QStringLiteral("tools/lista/pisomir-lista.1");
}

// The review notebook, Powtorka.Txt, lies in the user folder beside the folder of the
// teacher's lists, Dane: a text that tells to remove something there ("usuń", "rm") names
// Dane or a file in it, never the user folder itself ("rm -r ~/.local/share/pisomir").
void TestTeachersGuide::noAdviceRemovesTheReviewNotebook()
{
    QFETCH(QString, path);
    const QString text = readSource(path);
    QVERIFY2(!text.isEmpty(), qPrintable(path));

    QStringList wrong;
    for (const Removed &r : removedUserPaths(text)) {
        if (!isInListFolder(r.rest))
            wrong << r.path;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("removes the review notebook with: ") + wrong.join(QStringLiteral(", "))));
}

// The guide tells how to go back to all the lists the trainer ships with: remove the
// folder of the teacher's lists, Dane, and the paragraph that says so says the notebook
// Powtorka.Txt stays.
void TestTeachersGuide::wayBackToTheShippedListsKeepsTheNotebook()
{
    const QList<Clause> clauses = clausesOf(m_guide);
    QStringList wayBack;
    for (const Removed &r : removedUserPaths(m_guide)) {
        if (r.rest != QStringLiteral("/Dane") && r.rest != QStringLiteral("/Dane/"))
            continue;
        wayBack << r.path;
        const bool namesNotebook = std::any_of(clauses.begin(), clauses.end(), [&](const Clause &c) {
            return c.paragraph == r.paragraph && c.text.contains(QStringLiteral("`Powtorka.Txt`"));
        });
        QVERIFY2(namesNotebook, qPrintable(r.path + QStringLiteral(": the paragraph does not say the notebook stays")));
    }
    QVERIFY2(!wayBack.isEmpty(), "the guide does not tell to remove ~/.local/share/pisomir/Dane to go back to the shipped lists");
}

void TestTeachersGuide::claimsTeachersMended_data()
{
    QTest::addColumn<QString>("phrase"); // as the guide reads, its line ends as blanks
    QTest::addColumn<bool>("says");

    // u does alternate, with y: słuchać – słyszeć.
    QTest::newRow("u alternates with y") << QStringLiteral("u w ogóle się nie wymienia") << false;
    QTest::newRow("u alternates with no o, e, a") << QStringLiteral("u nie wymienia się na o, e ani a") << true;
}

// What a teacher's review of the guide found wrong is no longer said, and its mending is.
void TestTeachersGuide::claimsTeachersMended()
{
    QFETCH(QString, phrase);
    QFETCH(bool, says);
    const QString guide = m_guide.simplified();
    QVERIFY2(guide.contains(phrase) == says, qPrintable((says ? QStringLiteral("the guide does not say: ")
                                                              : QStringLiteral("the guide says: ")) + phrase));
}

QTEST_GUILESS_MAIN(TestTeachersGuide)
#include "tst_teachersguide.moc"
