#include "Cp1250.h"
#include "Dictionary.h"
#include "MachineTools.h"
#include "ProckiU/WordList.h"

#include <QFile>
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
    void otherFillingMakesNoWordDictionariesLack_data() { lists(); }
    void otherFillingMakesNoWordDictionariesLack();
    void wordsAreRightAndUnambiguous_data() { lists(); }
    void wordsAreRightAndUnambiguous();

private:
    // One blank stands for the empty side of a gap at the start or the end of a word.
    struct Entry
    {
        QString before, after, missing;
        QString start() const { return before == u" " ? QString() : before; }
        QString end() const { return after == u" " ? QString() : after; }
        QString with(const QString &filling) const { return start() + filling + end(); }
        QString word() const { return with(missing); }
        QString other(const QString &left, const QString &right) const { return with(missing == left ? right : left); }
        QString marked() const { return start() + u'[' + missing + u']' + end(); } // "[h]erbata", "da[ch]"
        bool operator==(const Entry &) const = default;
    };

    static void lists();
    QByteArray bytesOf(const QString &name) const;
    QList<Entry> entriesOf(const QString &name) const;
    // Which of the words Debian's Polish word list holds; read once for all lists.
    const QSet<QString> &dictionaryWords();

    QString m_dane;
    QSet<QString> m_found;
    bool m_dictionaryRead = false;
};

namespace {

const QString Dictionary = QStringLiteral("/usr/share/dict/polish");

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
                        Cp1250::toUnicode(e.Missing.text())});
    }
    return entries;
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

    // Windows-1250 text: no byte that code page leaves unassigned, no UTF-8.
    QVERIFY(!Cp1250::toUnicode(data).contains(QChar::ReplacementCharacter));
    QVERIFY(QString::fromUtf8(data).contains(QChar::ReplacementCharacter));
    // CR LF after every line, the last one included, and no other control byte.
    QVERIFY(data.endsWith("\r\n"));
    QCOMPARE(data.count('\r'), data.count("\r\n"));
    QCOMPARE(data.count('\n'), data.count("\r\n"));
    for (char byte : data)
        QVERIFY(static_cast<unsigned char>(byte) >= 0x20 || byte == '\r' || byte == '\n');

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
    QTest::newRow("ch at the start: chleb") << h << QStringLiteral("^\\[ch\\]") << 20;
    QTest::newRow("ch at the end: dach") << h << QStringLiteral("\\[ch\\]$") << 15;
    QTest::newRow("rz at the end: lekarz") << rz << QStringLiteral("\\[rz\\]$") << 15;
    QTest::newRow("ż or rz at the start: żaba, rzeka") << rz << QStringLiteral("^\\[(ż|rz)\\]") << 10;
    QTest::newRow("ż at the end: jeż") << rz << QStringLiteral("\\[ż\\]$") << 3;
    QTest::newRow("u at the start: ucho") << u << QStringLiteral("^\\[u\\]") << 8;
    QTest::newRow("-unek, -uszek, -utki, -uś: rysunek") << u << QStringLiteral("\\[u\\](nek|szek|tki|ś)$") << 6;
}

void TestWordLists::rulesTaughtFirstAreDrilled()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(int, atLeast);

    const QRegularExpression rule(pattern);
    QVERIFY(rule.isValid());
    const QList<Entry> entries = entriesOf(name);
    const QList<Entry> drawn = entries.mid(0, entries.size() - 2);
    const auto count = std::count_if(drawn.begin(), drawn.end(), [&](const Entry &e) {
        return rule.match(e.marked()).hasMatch();
    });
    QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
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

QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
