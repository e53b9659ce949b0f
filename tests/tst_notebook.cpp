// The review notebook: when a missed word comes back, and its file.

#include "Trainer.h"

#include "Notebook.h"

#include <QTest>

namespace {

const QDate Monday(2026, 12, 14);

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
        const QList<QByteArray> lines = file.split('\n');
        QVERIFY(lines[0].startsWith("# Pisomir: zeszyt powtórek."));
        QCOMPARE(lines[1], QByteArray("góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó"));
        QCOMPARE(lines[2], QByteArray(" herbata\th/ch\t2026-12-15\t1\t1\t2026-12-14\t *erbata*h"));

        const std::optional<Notebook> read = Notebook::fromText(file);
        QVERIFY(read);
        QCOMPARE(read->toText(), file);
        QCOMPARE(read->entries()[1].line, text(" *erbata*h"));
    }

    void notANotebook_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("too few columns") << QByteArray("góra\tó/u\t2026-12-14\t2\n");
        QTest::newRow("unknown set") << QByteArray("góra\tx/y\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó\n");
        QTest::newRow("no date") << QByteArray("góra\tó/u\tjutro\t2\t0\t2026-12-14\tg*ra*ó\n");
        QTest::newRow("step beyond the last") << QByteArray("góra\tó/u\t2026-12-14\t2\t4\t2026-12-14\tg*ra*ó\n");
        QTest::newRow("a word twice") << QByteArray("góra\tó/u\t2026-12-14\t2\t0\t2026-12-14\tg*ra*ó\n"
                                                    "góra\tó/u\t2026-12-15\t1\t0\t2026-12-14\tg*ra*ó\n");
        QTest::newRow("another program's file") << QByteArray("\x89PNG\r\n\x1a\n");
    }

    void notANotebook()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!Notebook::fromText(file));
    }
};

QTEST_GUILESS_MAIN(NotebookTest)
#include "tst_notebook.moc"
