// The review notebook: when a missed word comes back, and its file.

#include "Trainer.h"

#include "Notebook.h"
#include "NotebookStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QDate Monday(2026, 12, 14);

// Text as Notepad saves "Unicode", without the mark that Notepad puts before it.
QByteArray utf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A notebook's line with a typo in its date, in UTF-8.
const char SpoiledZolw[] = "żółw\tó/u\t2026-12-41\t1\t0\t2026-12-14\tż*łw*ó";

// One step of a table: on the given day (from Monday), a miss or a right answer in the review.
struct Answer
{
    int day;
    bool right;
};

} // namespace

Q_DECLARE_METATYPE(QList<Answer>)

class NotebookTest : public QObject
{
    Q_OBJECT

private slots:
    // After each answer: the day the word is due next (from Monday), or -1 when it left.
    void schedule_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QList<int>>("dueAfterEach");
        QTest::newRow("today, tomorrow, three and seven days later, then gone")
            << QList<Answer>{{0, false}, {0, true}, {1, true}, {4, true}, {11, true}}
            << QList<int>{0, 1, 4, 11, -1};
        QTest::newRow("a miss starts it again")
            << QList<Answer>{{0, false}, {0, true}, {1, true}, {2, false}, {2, true}}
            << QList<int>{0, 1, 4, 2, 3};
        QTest::newRow("reviewed late, the next step counts from that day")
            << QList<Answer>{{0, false}, {5, true}, {9, true}} << QList<int>{0, 6, 12};
        QTest::newRow("a right answer of a word not in the notebook changes nothing")
            << QList<Answer>{{0, true}} << QList<int>{-1};
    }

    void schedule()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QList<int>, dueAfterEach);
        Notebook notebook;
        const QByteArray gora = text("g*ra*ó");
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QDate day = Monday.addDays(answers[i].day);
            answers[i].right ? notebook.recordRight(1, gora, day) : notebook.recordMiss(1, gora, day);
            const int expected = dueAfterEach[i];
            if (expected < 0) {
                QVERIFY2(notebook.entries().isEmpty(), qPrintable(QString::number(i)));
                continue;
            }
            QCOMPARE(notebook.entries().size(), 1);
            QCOMPARE(notebook.entries().first().due, Monday.addDays(expected));
        }
    }

    void dueWords()
    {
        Notebook notebook;
        notebook.recordMiss(1, text("g*ra*ó"), Monday);
        notebook.recordMiss(2, text("mu*a*ch"), Monday);
        notebook.recordRight(2, text("mu*a*ch"), Monday); // due on Tuesday
        QCOMPARE(notebook.dueOn(Monday).size(), 1);
        notebook.recordMiss(3, text("mo*e*rz"), Monday.addDays(1));
        notebook.recordMiss(1, text("g*ra*ó"), Monday.addDays(1));
        QCOMPARE(notebook.dueOn(Monday).size(), 0); // góra, missed again, is Tuesday's now
        QCOMPARE(notebook.dueOn(Monday.addDays(1)).size(), 3);
        QCOMPARE(notebook.dueOn(Monday.addDays(9)).size(), 3); // late words stay due
        QCOMPARE(notebook.entries().first().misses, 2);
    }

    void oldestMissLeavesAFullNotebook()
    {
        Notebook notebook;
        for (int i = 0; i <= Notebook::MaxWords; ++i)
            notebook.recordMiss(1, "w" + QByteArray::number(i) + "*a*u", Monday.addDays(i));
        QCOMPARE(notebook.entries().size(), Notebook::MaxWords);
        QCOMPARE(notebook.entries().first().line, QByteArray("w1*a*u"));
    }

    // A parent reads each word, its set, when it is due and how often it was missed.
    void fileAsAParentReadsIt()
    {
        Notebook notebook;
        notebook.recordMiss(1, text("g*ra*ó"), Monday);
        notebook.recordMiss(1, text("g*ra*ó"), Monday);
        notebook.recordMiss(2, text(" *erbata*h"), Monday);
        notebook.recordRight(2, text(" *erbata*h"), Monday);
        const QByteArray file = notebook.toText();
        // CR LF: an older Notepad shows a file of LF alone as one long line.
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(file.count('\n'), file.count("\r\n"));
        QCOMPARE(file.count('\r'), file.count("\r\n"));
        const QList<QByteArray> lines = QByteArray(file).replace("\r\n", "\n").split('\n');
        QVERIFY(lines[0].startsWith("# Pisomir: zeszyt powtórek."));
        QCOMPARE(lines[1], QByteArray("góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó"));
        // The word as a parent reads it; the list line keeps the blank that marks the gap at the start.
        QCOMPARE(lines[2], QByteArray("herbata\th/ch\t2026-12-15\t1\t1\t2026-12-14\t *erbata*h"));

        const NotebookReading read = Notebook::fromText(file);
        QVERIFY(read.unread.isEmpty());
        QCOMPARE(read.notebook.toText(), file);
        QCOMPARE(read.notebook.entries()[1].line, text(" *erbata*h"));
    }

    // A line a parent spoiled is set aside with its number and what is wrong; the lines
    // around it are read.
    void aSpoiledLineCostsOnlyItself_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("too few columns") << QByteArray("góra\tó/u\t2026-12-14\t2") << "4 kolumn zamiast 7";
        QTest::newRow("a column split in two") << QByteArray("góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó\tx")
                                                 << "8 kolumn zamiast 7";
        QTest::newRow("unknown set") << QByteArray("góra\tx/y\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó")
                                     << "nieznany zestaw „x/y”";
        QTest::newRow("a typo in the date") << QByteArray("góra\tó/u\t2026-12-41\t2\t0\t2026-12-14\tg*ra*ó")
                                            << "zła data powtórki „2026-12-41”";
        QTest::newRow("no misses") << QByteArray("góra\tó/u\t2026-12-14\tdwa\t0\t2026-12-14\tg*ra*ó")
                                   << "zła liczba błędów „dwa”";
        QTest::newRow("step beyond the last") << QByteArray("góra\tó/u\t2026-12-14\t2\t4\t2026-12-14\tg*ra*ó")
                                              << "zła liczba dobrych odpowiedzi w powtórce „4”";
        QTest::newRow("last miss no date") << QByteArray("góra\tó/u\t2026-12-14\t2\t0\twczoraj\tg*ra*ó")
                                           << "zła data ostatniego błędu „wczoraj”";
        QTest::newRow("a letter the lists cannot hold") << QByteArray("góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ō")
                                                        << "wiersz listy „g*ra*ō” ma znaki";
    }

    void aSpoiledLineCostsOnlyItself()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        const QByteArray file = "# zeszyt\nkura\tó/u\t2026-12-14\t1\t0\t2026-12-14\tk*ra*u\n" + line
            + "\nmucha\th/ch\t2026-12-15\t3\t1\t2026-12-10\tmu*a*ch\n";
        const NotebookReading read = Notebook::fromText(file);
        QCOMPARE(read.notebook.entries().size(), 2);
        QCOMPARE(read.notebook.entries()[1].misses, 3);
        QCOMPARE(read.unread.size(), 1);
        QCOMPARE(read.unread[0].number, 3);
        QCOMPARE(read.unread[0].text, QString::fromUtf8(line));
        QVERIFY2(read.unread[0].problem.startsWith(problem), qPrintable(read.unread[0].problem));
    }

    // What an editor does to a file a parent saves: each reads as the trainer wrote it.
    void editsThatCostNothing_data()
    {
        const QByteArray written = "góra\tó/u\t2026-12-14\t2\t0\t2026-12-13\tg*ra*ó\n"
                                   "herbata\th/ch\t2026-12-15\t1\t1\t2026-12-14\t *erbata*h\n";
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("LF alone, as older trainers wrote it") << written;
        QTest::newRow("CR LF, as the trainer writes it") << QByteArray(written).replace("\n", "\r\n");
        QTest::newRow("CR LF and a mark of UTF-8") << "\xEF\xBB\xBF" + QByteArray(written).replace("\n", "\r\n");
        QTest::newRow("saved as ANSI (Windows-1250)") << text(written.constData()).replace("\n", "\r\n");
        QTest::newRow("saved as Unicode (UTF-16)") << QByteArray("\xFF\xFE", 2) + utf16(written);
        QTest::newRow("a tab too many and blanks") << QByteArray(" góra \t\tó/u\t 2026-12-14\t2 \t0\t2026-12-13\tg*ra*ó\t\n"
                                                                "herbata\th/ch\t2026-12-15\t1\t1\t2026-12-14\t *erbata*h\n");
        QTest::newRow("a word twice: the more misses, the earlier day")
            << QByteArray("góra\tó/u\t2026-12-20\t1\t2\t2026-12-10\tg*ra*ó\n") + written;
        QTest::newRow("blank lines and comments") << "\n# mój komentarz\n\n" + written + "\n\n";
        QTest::newRow("a line pasted in as ANSI") << text("# zeszyt Łucji\n") + written;
    }

    void editsThatCostNothing()
    {
        QFETCH(QByteArray, file);
        const NotebookReading read = Notebook::fromText(file);
        QCOMPARE(read.unread.size(), 0);
        QCOMPARE(read.notebook.entries().size(), 2);
        const NotebookEntry &gora = read.notebook.entries()[0];
        QCOMPARE(gora.line, text("g*ra*ó"));
        QCOMPARE(gora.due, Monday);
        QCOMPARE(gora.misses, 2);
        QCOMPARE(gora.rightInReview, 0);
        QCOMPARE(gora.lastMissed, Monday.addDays(-1));
        QCOMPARE(read.notebook.entries()[1].line, text(" *erbata*h"));
    }

    // Bytes that are no text at all are no notebook: the file is to be set aside whole,
    // not cut into lines of garbled letters that no one can put back.
    void bytesThatAreNoText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("noText");
        QByteArray binary; // every byte, NUL and the five Windows-1250 leaves undefined among them
        for (int i = 0; i < 4096; ++i)
            binary += char(i * 37 % 256);
        const QByteArray words = "góra\tó/u\t2026-12-14\t2\t0\t2026-12-13\tg*ra*ó\n"
                                 "herbata\th/ch\t2026-12-15\t1\t1\t2026-12-14\t *erbata*h\n";
        QTest::newRow("4 KB of a program's bytes") << binary << true;
        QTest::newRow("the same with no NUL byte") << QByteArray(binary).replace('\0', '\1') << true;
        QTest::newRow("lines of bytes Windows-1250 leaves undefined")
            << QByteArray("\x81\x83 ab\n\x88\x90\tcd\n\x98\n") + words << true;
        QTest::newRow("UTF-16 without its mark") << utf16(words) << true;
        QTest::newRow("a notebook") << words << false;
        QTest::newRow("a notebook with one line of bytes") << words + "\x81\x01\x02\x98\n" << false;
        QTest::newRow("a notebook saved as Unicode (UTF-16), NUL in every other byte")
            << QByteArray("\xFF\xFE", 2) + utf16(words) << false;
        QTest::newRow("lines a parent spoiled, all of them") << QByteArray(words).replace('\t', ' ') << false;
    }

    void bytesThatAreNoText()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, noText);
        const NotebookReading read = Notebook::fromText(file);
        QCOMPARE(read.noText, noText);
        if (noText) {
            QVERIFY(read.notebook.entries().isEmpty());
            QVERIFY(read.unread.isEmpty());
        } else {
            QVERIFY(read.notebook.entries().size() + read.unread.size() >= 2);
        }
    }

    // A line a parent spoiled, saved as ANSI or as UTF-8, goes to the file of unread lines
    // with every letter it had: mended, it reads back.
    void aSpoiledLineKeepsItsLetters_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("UTF-8") << QByteArray(SpoiledZolw);
        QTest::newRow("Windows-1250") << text(SpoiledZolw);
    }

    void aSpoiledLineKeepsItsLetters()
    {
        QFETCH(QByteArray, line);
        QTemporaryDir home;
        QVERIFY(writeFile(home.filePath(QStringLiteral("Powtorka.Txt")), "# zeszyt\r\n" + line + "\r\n"));
        NotebookStore store(home.path());
        QVERIFY(store.read().entries().isEmpty());
        store.flush();
        const QByteArray aside = readFile(store.unreadFile());
        QVERIFY2(aside.split('\n').contains(QByteArray(SpoiledZolw) + '\r'), aside.constData());
        QCOMPARE(aside.count('\n'), aside.count("\r\n")); // CR LF, as Notepad shows it
        const QByteArray mended = QByteArray(SpoiledZolw).replace("-41", "-14");
        const NotebookReading read = Notebook::fromText(mended);
        QCOMPARE(read.notebook.entries().size(), 1);
        QCOMPARE(read.notebook.entries()[0].line, text("ż*łw*ó"));
    }

    // A file over the cap keeps the newest misses; the others are set aside, not lost.
    void aFileOverTheCapKeepsTheNewest()
    {
        QByteArray file;
        for (int i = 0; i <= Notebook::MaxWords; ++i) {
            // The oldest miss is the third line.
            const QDate missed = i == 2 ? Monday.addYears(-1) : Monday.addDays(-(i % 30));
            file += "w" + QByteArray::number(i) + "\tó/u\t2026-12-14\t1\t0\t" + missed.toString(Qt::ISODate).toLatin1()
                + "\tw" + QByteArray::number(i) + "*a*u\n";
        }
        const NotebookReading read = Notebook::fromText(file);
        QCOMPARE(read.notebook.entries().size(), Notebook::MaxWords);
        QCOMPARE(read.unread.size(), 1);
        QCOMPARE(read.unread[0].number, 3);
        QVERIFY(read.unread[0].text.startsWith(QStringLiteral("w2\t")));
        QCOMPARE(read.notebook.entries()[2].line, QByteArray("w3*a*u")); // the others in the file's order
    }

    // A word missed a million times and more is still a word the trainer reads back.
    void missesBeyondTheCounter()
    {
        Notebook notebook;
        const QByteArray line = text("g*ra*ó");
        notebook.recordMiss(1, line, Monday);
        const QByteArray file = notebook.toText().replace("\t1\t0\t", "\t999999\t0\t");
        NotebookReading read = Notebook::fromText(file);
        QCOMPARE(read.notebook.entries().first().misses, 999'999);
        read.notebook.recordMiss(1, line, Monday);
        read.notebook.recordMiss(1, line, Monday);
        QCOMPARE(read.notebook.entries().first().misses, Notebook::MaxMisses);
        const NotebookReading again = Notebook::fromText(read.notebook.toText());
        QVERIFY(again.unread.isEmpty());
        QCOMPARE(again.notebook.entries().first().misses, Notebook::MaxMisses);
        // An older trainer wrote more than the counter holds.
        const NotebookReading older = Notebook::fromText(QByteArray(file).replace("\t999999\t", "\t1000007\t"));
        QVERIFY(older.unread.isEmpty());
        QCOMPARE(older.notebook.entries().first().misses, Notebook::MaxMisses);
    }

    // A clock that was wrong when a word was missed hides nothing and costs no word.
    void aWrongClock()
    {
        Notebook notebook;
        const QDate wrong(2027, 6, 1);
        notebook.recordMiss(1, text("g*ra*ó"), wrong);
        notebook.recordMiss(1, text("k*ra*u"), Monday.addDays(Notebook::MaxDaysAhead)); // a week ahead: honest
        QCOMPARE(notebook.dueOn(Monday).size(), 1);
        QCOMPARE(notebook.dueOn(Monday).first().line, text("g*ra*ó"));

        Notebook full;
        for (int i = 0; i < Notebook::MaxWords; ++i)
            full.recordMiss(1, "w" + QByteArray::number(i) + "*a*u", wrong);
        full.recordMiss(1, text("g*ra*ó"), Monday);
        QCOMPARE(full.entries().size(), Notebook::MaxWords);
        QCOMPARE(full.entries().last().line, text("g*ra*ó")); // today's miss stays
    }

    // A day's review: at most 30 words, the earliest due first; the rest wait, and the
    // words answered right today count against the day.
    void aDaysReviewAsksAtMost30()
    {
        Notebook notebook;
        for (int i = 0; i < 40; ++i)
            notebook.recordMiss(1, "w" + QByteArray::number(i) + "*a*u", Monday.addDays(-(i % 5)));
        const QList<NotebookEntry> due = notebook.dueOn(Monday);
        QCOMPARE(due.size(), Notebook::MaxWordsADay);
        QVERIFY(std::is_sorted(due.begin(), due.end(),
                               [](const NotebookEntry &a, const NotebookEntry &b) { return a.due < b.due; }));
        QCOMPARE(due.last().due, Monday.addDays(-1)); // the 24 words of the three earliest days, 6 of the fourth
        for (int i = 0; i < 10; ++i)
            notebook.recordRight(1, due[i].line, Monday);
        QCOMPARE(notebook.dueOn(Monday).size(), Notebook::MaxWordsADay - 10);
        QCOMPARE(notebook.dueOn(Monday.addDays(1)).size(), Notebook::MaxWordsADay); // the ten are back tomorrow
    }
};

QTEST_GUILESS_MAIN(NotebookTest)
#include "tst_notebook.moc"
