#include "Cp1250.h"
#include "Dictionary.h"
#include "Errors.h"
#include "MachineTools.h"
#include "RuleLines.h"
#include "WordList.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

// The three word lists the trainer ships with, read as the trainer reads them.
class TestWordLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void savedForTheTrainer_data() { lists(); }
    void savedForTheTrainer();
    void everyDrawnLineIsAGoodQuestion_data() { lists(); }
    void everyDrawnLineIsAGoodQuestion();
    void lastTwoLinesRepeatDrawnWords_data() { lists(); }
    void lastTwoLinesRepeatDrawnWords();
    void bothSpellingsAboutEquallyOften_data() { lists(); }
    void bothSpellingsAboutEquallyOften();
    void rulesTaughtFirstAreDrilled_data();
    void rulesTaughtFirstAreDrilled();
    void noRuleCrowdsOutTheOthers_data();
    void noRuleCrowdsOutTheOthers();
    void otherFillingMakesNoWordDictionariesLack_data() { lists(); }
    void otherFillingMakesNoWordDictionariesLack();
    void wordsAreRightAndUnambiguous_data() { lists(); }
    void wordsAreRightAndUnambiguous();
    void everyAskedWordHasItsRule_data();
    void everyAskedWordHasItsRule();
    void alternationsTaughtHaveWordsEnough_data();
    void alternationsTaughtHaveWordsEnough();
    void wordsTeachersTookOutAreNotAsked_data();
    void wordsTeachersTookOutAreNotAsked();
    void ruleLinesTeachersMended_data();
    void ruleLinesTeachersMended();

private:
    // One blank stands for the empty side of a gap at the start or the end of a word.
    struct Entry
    {
        QString before, after, missing;
        bool namesItsGap = true; // the word holds its gap's pair of spellings once
        QString start() const { return before == u" " ? QString() : before; }
        QString end() const { return after == u" " ? QString() : after; }
        QString with(const QString &filling) const { return start() + filling + end(); }
        QString word() const { return with(missing); }
        QString other(const QString &left, const QString &right) const { return with(missing == left ? right : left); }
        QString marked() const { return start() + u'[' + missing + u']' + end(); } // "[h]erbata", "da[ch]"
        // How its rule line names it: "góra", or "żołnie[rz]" where the word holds ż or rz twice.
        QString ruleName() const { return namesItsGap ? word() : marked(); }
        bool operator==(const Entry &) const = default;
    };

    static void lists();
    // What keeps the trainer from reading the bytes as they are meant; empty when nothing.
    static QString notWindows1250WithCrLf(const QByteArray &data);
    QByteArray bytesOf(const QString &name) const;
    QList<Entry> entriesOf(const QString &name) const;
    // How many drawn words of the list match pattern, given the word with its gap in brackets.
    qsizetype drawnMatching(const QString &name, const QString &pattern) const;
    // Which of the words Debian's Polish word list holds; read once for all lists.
    const QSet<QString> &dictionaryWords();

    QString m_dane;
    QSet<QString> m_found;
    bool m_dictionaryRead = false;
};

namespace {

const QString Dictionary = QStringLiteral("/usr/share/dict/polish");

// The trainer shows no more of a rule than this many bytes.
constexpr int RuleBytesShown = 60;

// Whether a rule's pair "a – b" shows letter in a where b holds other, as "stół – stoły"
// holds o where stół holds ó: the consonants in front of the two agree, or one front ends
// the other ("podwórko – dwory"); a vowel may alternate there too ("wierzyć – wiara",
// "książka – księga"), so every vowel counts as one letter.
bool showsAlternation(const QString &a, const QString &letter, const QString &b, const QString &other)
{
    static const QRegularExpression vowel(QStringLiteral("[aąeęioóuy]"));
    const auto front = [](const QString &word, qsizetype at) { return word.left(at).replace(vowel, QStringLiteral("a")); };
    for (qsizetype i = a.indexOf(letter); i >= 0; i = a.indexOf(letter, i + 1)) {
        for (qsizetype j = b.indexOf(other); j >= 0; j = b.indexOf(other, j + 1)) {
            const QString before = front(a, i);
            const QString otherBefore = front(b, j);
            if (before == otherBefore)
                return true;
            // An empty front would fit any word.
            if (!before.isEmpty() && !otherBefore.isEmpty()
                && (before.endsWith(otherBefore) || otherBefore.endsWith(before)))
                return true;
        }
    }
    return false;
}

} // namespace

void TestWordLists::initTestCase()
{
    m_dane = qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/Dane/");
}

void TestWordLists::lists()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("ó/u") << QStringLiteral("WyrazyU.Txt") << QStringLiteral("ó") << QStringLiteral("u");
    QTest::newRow("h/ch") << QStringLiteral("WyrazyH.Txt") << QStringLiteral("h") << QStringLiteral("ch");
    QTest::newRow("ż/rz") << QStringLiteral("WyrazyRZ.Txt") << QStringLiteral("ż") << QStringLiteral("rz");
}

QString TestWordLists::notWindows1250WithCrLf(const QByteArray &data)
{
    // No byte that code page leaves unassigned, no UTF-8.
    if (Cp1250::toUnicode(data).contains(QChar::ReplacementCharacter))
        return QStringLiteral("a byte Windows-1250 leaves unassigned");
    if (!QString::fromUtf8(data).contains(QChar::ReplacementCharacter))
        return QStringLiteral("UTF-8, or no Polish letter at all");
    // CR LF after every line, the last one included, and no other control byte.
    if (!data.endsWith("\r\n"))
        return QStringLiteral("no CR LF after the last line");
    if (data.count('\r') != data.count("\r\n") || data.count('\n') != data.count("\r\n"))
        return QStringLiteral("a lone CR or LF");
    for (char byte : data) {
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\r' && byte != '\n')
            return QStringLiteral("control byte %1").arg(int(byte));
    }
    return {};
}

QByteArray TestWordLists::bytesOf(const QString &name) const
{
    QFile file(m_dane + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<TestWordLists::Entry> TestWordLists::entriesOf(const QString &name) const
{
    const auto list = std::make_unique<TWordList>();
    ReadWordFile(m_dane + name, *list);
    QList<Entry> entries;
    for (int i = 1; i <= list->Count; ++i) {
        const TWordEntry &e = (*list)[i];
        entries.append({Cp1250::toUnicode(e.Before.text()), Cp1250::toUnicode(e.After.text()),
                        Cp1250::toUnicode(e.Missing.text()), WordNamesItsGap(e)});
    }
    return entries;
}

qsizetype TestWordLists::drawnMatching(const QString &name, const QString &pattern) const
{
    const QRegularExpression rule(pattern);
    if (!rule.isValid())
        qFatal("invalid pattern %s", qPrintable(pattern));
    const QList<Entry> entries = entriesOf(name);
    const QList<Entry> drawn = entries.mid(0, entries.size() - 2);
    return std::count_if(drawn.begin(), drawn.end(), [&](const Entry &e) { return rule.match(e.marked()).hasMatch(); });
}

const QSet<QString> &TestWordLists::dictionaryWords()
{
    if (m_dictionaryRead)
        return m_found;
    m_dictionaryRead = true;
    QSet<QString> wanted;
    const QList<QPair<QString, QString>> pairs = {{"ó", "u"}, {"h", "ch"}, {"ż", "rz"}};
    for (const QString &name : {"WyrazyU.Txt", "WyrazyH.Txt", "WyrazyRZ.Txt"}) {
        for (const Entry &e : entriesOf(name)) {
            wanted << e.word();
            for (const auto &[left, right] : pairs)
                wanted << e.with(left) << e.with(right);
        }
    }
    QFile file(Dictionary);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QString word = QString::fromUtf8(file.readLine()).trimmed();
            if (wanted.contains(word))
                m_found << word;
        }
    }
    return m_found;
}

void TestWordLists::savedForTheTrainer()
{
    QFETCH(QString, name);
    const QByteArray data = bytesOf(name);
    QVERIFY2(!data.isEmpty(), qPrintable(m_dane + name));

    const QString fault = notWindows1250WithCrLf(data);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    const QList<QByteArray> lines = QByteArray(data).replace("\r\n", "\n").chopped(1).split('\n');
    QCOMPARE(entriesOf(name).size(), lines.size());
    QVERIFY(lines.size() <= TWordList::MaxCount);
    // The trainer reads only the first 20 bytes of a line.
    for (const QByteArray &line : lines)
        QVERIFY2(line.size() <= 20, line.constData());
}

void TestWordLists::everyDrawnLineIsAGoodQuestion()
{
    QFETCH(QString, name);
    QFETCH(QString, left);
    QFETCH(QString, right);

    const QList<Entry> entries = entriesOf(name);
    const QList<Entry> drawn = entries.mid(0, entries.size() - 2);
    QVERIFY2(drawn.size() >= 200 && drawn.size() <= 253, qPrintable(QString::number(drawn.size())));
    QSet<QString> words;
    for (const Entry &e : drawn) {
        const QString word = e.word();
        // Neither part around the gap is empty; a gap at an edge has one blank on its empty side.
        QVERIFY2(!e.before.isEmpty() && !e.after.isEmpty(), qPrintable(word));
        QVERIFY2(!e.start().isEmpty() || !e.end().isEmpty(), qPrintable(word));
        QVERIFY2(e.missing == left || e.missing == right, qPrintable(word));
        // Common words in lower case: no proper noun, no second word, nothing but letters.
        QCOMPARE(word, word.toLower());
        QVERIFY2(std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }), qPrintable(word));
        QVERIFY2(!words.contains(word), qPrintable(word));
        words << word;
    }
}

void TestWordLists::lastTwoLinesRepeatDrawnWords()
{
    QFETCH(QString, name);
    const QList<Entry> entries = entriesOf(name);
    const QList<Entry> drawn = entries.mid(0, entries.size() - 2);
    QVERIFY(drawn.contains(entries[entries.size() - 2]));
    QVERIFY(drawn.contains(entries.last()));
}

void TestWordLists::bothSpellingsAboutEquallyOften()
{
    QFETCH(QString, name);
    QFETCH(QString, left);

    const QList<Entry> entries = entriesOf(name);
    const QList<Entry> drawn = entries.mid(0, entries.size() - 2);
    const auto leftCount = std::count_if(drawn.begin(), drawn.end(), [&](const Entry &e) { return e.missing == left; });
    // A child who presses one button all the time gets at most 55 % right.
    QVERIFY2(100 * leftCount >= 45 * drawn.size() && 100 * leftCount <= 55 * drawn.size(),
             qPrintable(QStringLiteral("%1 of %2").arg(leftCount).arg(drawn.size())));
}

void TestWordLists::rulesTaughtFirstAreDrilled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern"); // matched against the word with its gap in brackets
    QTest::addColumn<int>("atLeast");

    const QString u = QStringLiteral("WyrazyU.Txt");
    const QString h = QStringLiteral("WyrazyH.Txt");
    const QString rz = QStringLiteral("WyrazyRZ.Txt");
    QTest::newRow("h at the start: herbata") << h << QStringLiteral("^\\[h\\]") << 30;
    QTest::newRow("h inside a word: bohater, zahamować") << h << QStringLiteral("^[^\\[]+\\[h\\]") << 15;
    QTest::newRow("ch at the start: chleb") << h << QStringLiteral("^\\[ch\\]") << 20;
    QTest::newRow("ch at the end: dach") << h << QStringLiteral("\\[ch\\]$") << 15;
    QTest::newRow("rz at the end: lekarz") << rz << QStringLiteral("\\[rz\\]$") << 15;
    QTest::newRow("ż or rz at the start: żaba, rzeka") << rz << QStringLiteral("^\\[(ż|rz)\\]") << 10;
    QTest::newRow("ż at the end: jeż") << rz << QStringLiteral("\\[ż\\]$") << 3;
    QTest::newRow("rz in -mierz: kątomierz") << rz << QStringLiteral("mie\\[rz\\]$") << 2;
    QTest::newRow("rz after j: spojrzeć") << rz << QStringLiteral("j\\[rz\\]") << 4;
    QTest::newRow("ż after l, ł, r, n: lżejszy") << rz << QStringLiteral("[lłrn]\\[ż\\]") << 4;
    QTest::newRow("u at the start: ucho") << u << QStringLiteral("^\\[u\\]") << 8;
    QTest::newRow("u at the end: kakadu") << u << QStringLiteral("\\[u\\]$") << 3;
    QTest::newRow("-unek: rysunek") << u << QStringLiteral("\\[u\\]nek$") << 6;
    QTest::newRow("-uszek: fartuszek") << u << QStringLiteral("\\[u\\]szek$") << 6;
    QTest::newRow("-utki: malutki") << u << QStringLiteral("\\[u\\]tki$") << 6;
    QTest::newRow("-uś, -usia: tatuś, mamusia") << u << QStringLiteral("\\[u\\](ś|sia)$") << 6;
    QTest::newRow("-uje, -uję: rysuje") << u << QStringLiteral("\\[u\\]j[eę]$") << 8;
    QTest::newRow("ó in -ów: domów") << u << QStringLiteral("\\[ó\\]w$") << 8;
}

void TestWordLists::rulesTaughtFirstAreDrilled()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(int, atLeast);

    const qsizetype count = drawnMatching(name, pattern);
    QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
}

void TestWordLists::noRuleCrowdsOutTheOthers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern"); // matched against the word with its gap in brackets
    QTest::addColumn<int>("atMost");

    // With h at the start of nearly every h word, the h inside a word would hardly come up.
    QTest::newRow("h at the start: herbata") << QStringLiteral("WyrazyH.Txt") << QStringLiteral("^\\[h\\]") << 60;
}

void TestWordLists::noRuleCrowdsOutTheOthers()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(int, atMost);

    const qsizetype count = drawnMatching(name, pattern);
    QVERIFY2(count <= atMost, qPrintable(QString::number(count)));
}

void TestWordLists::otherFillingMakesNoWordDictionariesLack()
{
    QFETCH(QString, name);
    QFETCH(QString, left);
    QFETCH(QString, right);

    QStringList clashes;
    for (const Entry &e : entriesOf(name)) {
        if (wordsDictionariesLack().contains(e.other(left, right)))
            clashes << e.word() + QStringLiteral(" / ") + e.other(left, right);
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
}

void TestWordLists::wordsAreRightAndUnambiguous()
{
    QFETCH(QString, name);
    QFETCH(QString, left);
    QFETCH(QString, right);
    NEEDS_FROM_MACHINE(QFile::exists(Dictionary), "the Polish word list (package wpolish) is not installed");

    const QSet<QString> &found = dictionaryWords();
    QStringList wrong;
    for (const Entry &e : entriesOf(name)) {
        const QString other = e.other(left, right);
        if (!found.contains(e.word()))
            wrong << e.word() + QStringLiteral(" is not a word");
        if (found.contains(other))
            wrong << other + QStringLiteral(" is a word too");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestWordLists::everyAskedWordHasItsRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rules");
    QTest::newRow("ó/u") << QStringLiteral("WyrazyU.Txt") << QStringLiteral("ZasadyU.Txt");
    QTest::newRow("h/ch") << QStringLiteral("WyrazyH.Txt") << QStringLiteral("ZasadyH.Txt");
    QTest::newRow("ż/rz") << QStringLiteral("WyrazyRZ.Txt") << QStringLiteral("ZasadyRZ.Txt");
}

void TestWordLists::everyAskedWordHasItsRule()
{
    QFETCH(QString, name);
    QFETCH(QString, rules);

    // Read as the trainer reads it, and saved as the word lists are.
    int error = 0;
    QByteArray raw;
    try {
        raw = ReadWordFileBytes(m_dane + rules, error);
    } catch (const InOutError &e) {
        QFAIL(qPrintable(m_dane + rules + QStringLiteral(": ") + e.message()));
    }
    QCOMPARE(error, 0);
    const QString fault = notWindows1250WithCrLf(raw);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const WordFileText text = DecodeWordFile(raw);
    QVERIFY(text.encoding == WordFileEncoding::Cp1250);

    const QList<Entry> entries = entriesOf(name);
    QHash<QString, QString> missingOf; // the asked words as rule lines name them, and the letters of their gaps
    for (const Entry &e : entries.mid(0, entries.size() - 2))
        missingOf.insert(e.ruleName(), e.missing);

    // "mróz*ó wymienia się na o: mróz – mrozy"
    const QRegularExpression pair(QStringLiteral("^(\\S+) wymienia się na (\\S+): (\\S+) – (\\S+)$"));
    QSet<QString> ruled;
    QStringList wrong;
    for (WordFileLines lines(text); !lines.atEnd();) {
        const QByteArray line = lines.next();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype star = line.indexOf('*');
        if (star < 0) {
            wrong << Cp1250::toUnicode(line) + QStringLiteral(": no star");
            continue;
        }
        const QString word = Cp1250::toUnicode(line.left(star));
        const QByteArray rule = line.mid(star + 1);
        if (!missingOf.contains(word))
            wrong << word + QStringLiteral(" is not asked");
        // The rule speaks of the word's own letters first: "ch na końcu wyrazu" for dach.
        else if (!Cp1250::toUnicode(rule).startsWith(missingOf.value(word) + u' '))
            wrong << word + QStringLiteral(": ") + Cp1250::toUnicode(rule);
        if (ruled.contains(word))
            wrong << word + QStringLiteral(" has two rules");
        ruled << word;
        if (rule.isEmpty() || rule.size() > RuleBytesShown)
            wrong << word + QStringLiteral(": a rule of %1 bytes").arg(rule.size());
        const QRegularExpressionMatch m = pair.match(Cp1250::toUnicode(rule));
        if (m.hasMatch() && !showsAlternation(m.captured(3), m.captured(1), m.captured(4), m.captured(2)))
            wrong << word + QStringLiteral(": ") + m.captured(3) + QStringLiteral(" – ") + m.captured(4)
                         + QStringLiteral(" shows no ") + m.captured(1) + QStringLiteral(" – ") + m.captured(2);
    }
    for (const QString &word : missingOf.keys()) {
        if (!ruled.contains(word))
            wrong << word + QStringLiteral(" has no rule");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestWordLists::alternationsTaughtHaveWordsEnough_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("rule"); // how the rule lines start
    QTest::addColumn<int>("atLeast");

    const QString h = QStringLiteral("ZasadyH.Txt");
    const QString rz = QStringLiteral("ZasadyRZ.Txt");
    // The alternations schools teach with few words each; no word shows them by its look.
    // h to g has one family a child knows (wahadło, wahać: waga), and a list holds one of it.
    QTest::newRow("h to g: wahadło – waga") << h << QStringLiteral("h wymienia się na g:") << 1;
    QTest::newRow("h to ż: wataha – watażka") << h << QStringLiteral("h wymienia się na ż:") << 2;
    QTest::newRow("h to z: błahy – błazen") << h << QStringLiteral("h wymienia się na z:") << 1;
    QTest::newRow("ż to ź: jeżdżę – jeździć") << rz << QStringLiteral("ż wymienia się na ź:") << 2;
    QTest::newRow("ż to dz: pieniążek – pieniądz") << rz << QStringLiteral("ż wymienia się na dz:") << 2;
    QTest::newRow("ż to h: drużyna – druh") << rz << QStringLiteral("ż wymienia się na h:") << 2;
}

void TestWordLists::alternationsTaughtHaveWordsEnough()
{
    QFETCH(QString, rules);
    QFETCH(QString, rule);
    QFETCH(int, atLeast);

    // Every line of the rule files is an asked word's (everyAskedWordHasItsRule).
    const TRuleList lines = ReadRuleFile(m_dane + rules);
    const auto count = std::count_if(lines.begin(), lines.end(),
                                     [&](const QByteArray &text) { return Cp1250::toUnicode(text).startsWith(rule); });
    QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
}

void TestWordLists::wordsTeachersTookOutAreNotAsked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");

    const QString u = QStringLiteral("WyrazyU.Txt");
    const QString h = QStringLiteral("WyrazyH.Txt");
    const QString rz = QStringLiteral("WyrazyRZ.Txt");
    // Words a teacher's review of the lists took out, and why.
    QTest::newRow("zebu: no child of 7-12 knows it (menu has its u)") << u << QStringLiteral("zebu");
    QTest::newRow("nieparzysty: nearly repeats parzysty") << rz << QStringLiteral("nieparzysty");
    QTest::newRow("wahać: nearly repeats wahadło") << h << QStringLiteral("wahać");
    QTest::newRow("wahanie: nearly repeats wahadło") << h << QStringLiteral("wahanie");
    QTest::newRow("hetman: a title of history lessons, unknown to younger children") << h << QStringLiteral("hetman");
    QTest::newRow("hipermarket: a word of adults' shopping, not of a child's speech") << h << QStringLiteral("hipermarket");
    QTest::newRow("uhonorować: a word of adults' speeches") << h << QStringLiteral("uhonorować");
    QTest::newRow("zahartować: rare, no child of 7-12 says it") << h << QStringLiteral("zahartować");
}

void TestWordLists::wordsTeachersTookOutAreNotAsked()
{
    QFETCH(QString, name);
    QFETCH(QString, word);

    const QList<Entry> entries = entriesOf(name);
    QVERIFY2(entries.size() > 2, qPrintable(m_dane + name));
    for (const Entry &e : entries)
        QVERIFY2(e.word() != word, qPrintable(e.marked()));
}

void TestWordLists::ruleLinesTeachersMended_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rule");

    const QString h = QStringLiteral("ZasadyH.Txt");
    const QString rz = QStringLiteral("ZasadyRZ.Txt");
    // A helper word after the dash is one a child knows: "macoszka" is rare, "mnoga" alone no
    // word a child says.
    QTest::newRow("macocha: po macoszemu") << h << QStringLiteral("macocha")
                                         << QStringLiteral("ch wymienia się na sz: macocha – po macoszemu");
    QTest::newRow("mnożenie: liczba mnoga") << rz << QStringLiteral("mnożenie")
                                           << QStringLiteral("ż wymienia się na g: mnożenie – liczba mnoga");
    QTest::newRow("rowerzysta: rower") << rz << QStringLiteral("rowerzysta")
                                      << QStringLiteral("rz wymienia się na r: rowerzysta – rower");
}

void TestWordLists::ruleLinesTeachersMended()
{
    QFETCH(QString, rules);
    QFETCH(QString, word);
    QFETCH(QString, rule);

    const TRuleList lines = ReadRuleFile(m_dane + rules);
    QVERIFY2(!lines.isEmpty(), qPrintable(m_dane + rules));
    QCOMPARE(Cp1250::toUnicode(lines.value(cp1250(word.toUtf8().constData()))), rule);
}

QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
