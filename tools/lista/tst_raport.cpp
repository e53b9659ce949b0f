/*
 * Runs the raport command inside the test process and checks its status, its two texts and the
 * HTML page it leaves. The environment is pointed at a temporary home and the rule files are
 * written there once, before the first test. Each test then fills the children's folder itself,
 * mostly by recording answers in a Notebook and saving its text, and calls run, after which m_out,
 * m_err and page() describe that one run. The children's folder and the page are deleted after
 * each test, while the rules stay for the next.
 */
#include "Command.h"
#include "Cp1250.h"
#include "Notebook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// pisomir-lista raport: the class page made from three children's fixed notebooks in a
// temporary children's folder, with the rules of a temporary user folder.
class TestRaport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // The texts of the latest run; the next run clears them, so check them before it.
    QString m_out, m_err;
    // Taken once, so that all day offsets in a test count from the same day even when midnight
    // passes during the run.
    const QDate m_today = QDate::currentDate();

    QString userFolder() const { return m_home.path() + QStringLiteral("/data/pisomir"); }
    QString childrenFolder() const { return m_home.path() + QStringLiteral("/klasa"); }
    QString pagePath() const { return m_home.path() + QStringLiteral("/raport.html"); }

    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        return runCommand(arguments, out, err);
    }

    // Makes the parent folders first and replaces what the file held. A failed open or a short
    // write gives false, so callers wrap it in QVERIFY.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Writing the file also makes the child's folder, and the folder's name is the child's name,
    // so no uczniowie dodaj is needed here.
    bool writeNotebook(const QString &child, const Notebook &notebook)
    {
        return write(childrenFolder() + QLatin1Char('/') + child + QStringLiteral("/Powtorka.Txt"), notebook.toText());
    }

    // A page that is not there reads as an empty string. Checks that something is absent would
    // then pass, so they belong after checks that something is present.
    QString page()
    {
        QFile file(pagePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The child's row in the children's table: due today, words missed in 7 and in 30 days.
    static bool hasRow(const QString &html, const QString &name, int due, int in7Days, int in30Days)
    {
        // The match stops after the third number, so the cells that follow are left open. The name
        // is escaped as the page is expected to escape it.
        return html.contains(QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td><td class=\"number\">%3</td>"
                                            "<td class=\"number\">%4</td>")
                                 .arg(name.toHtmlEscaped())
                                 .arg(due)
                                 .arg(in7Days)
                                 .arg(in30Days));
    }

private slots:
    void initTestCase()
    {
        // Without a temporary folder path() is empty and the paths built here would start at the
        // root of the file system; a failure in initTestCase stops the tests.
        QVERIFY(m_home.isValid());
        // Set before the first run, because the command finds its user folder and settings through
        // these variables. The configuration folders hold nothing, so the settings of the machine
        // running the test play no part.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_home.path() + QStringLiteral("/machine")).toUtf8());
        // góra and róża share one rule text, so their misses add up under one rule. That text
        // holds a tag and an ampersand to show how the page escapes them.
        QVERIFY(write(userFolder() + QStringLiteral("/Dane/ZasadyU.Txt"),
                      cp1250("góra*<b>ó</b> wymienia się na o & ma rację\r\nróża*<b>ó</b> wymienia się na o & ma rację\r\n"
                             "kura*u w zakończeniu -ura\r\n")));
        QVERIFY(write(userFolder() + QStringLiteral("/Dane/ZasadyRZ.Txt"),
                      cp1250("krzywy*rz po spółgłosce k\r\nmorze*rz wymienia się na r\r\n")));
    }

    void cleanup()
    {
        QDir(childrenFolder()).removeRecursively();
        QFile::remove(pagePath());
    }

    void withoutChildrenNoPageIsWritten()
    {
        // The folder exists but is empty, so the refusal is about the children and not about the
        // folder.
        QVERIFY(QDir().mkpath(childrenFolder()));
        QCOMPARE(run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), pagePath()}), 1);
        QVERIFY2(m_err.contains(QStringLiteral("nie ma uczniów")), qPrintable(m_err));
        QVERIFY(m_err.contains(QStringLiteral("pisomir-lista uczniowie dodaj")));
        QVERIFY(!QFileInfo::exists(pagePath()));
    }

    void thePageShowsEachChildAndTheClass()
    {
        Notebook ala;
        // Three misses of one word: the child's row counts words and shows 1, the grid counts
        // misses and shows 3.
        for (int i = 0; i < 3; ++i)
            ala.recordMiss(1, cp1250("g*ra*ó"), m_today);
        // Forty days is outside both spans, yet the word is still due: Ala's row is 2 due, 1 in 7
        // days, 1 in 30.
        ala.recordMiss(1, cp1250("k*ra*u"), m_today.addDays(-40));
        QVERIFY(writeNotebook(QStringLiteral("Ala"), ala));
        Notebook lucja;
        // Łucja's row adds up to 2, 2, 3: krzywy is not due but was missed in both spans, morze is
        // due and falls in the 30 days alone, róża is due and falls in both.
        lucja.recordMiss(3, cp1250("k*ywy*rz"), m_today.addDays(-3));
        lucja.recordMiss(3, cp1250("k*ywy*rz"), m_today.addDays(-3));
        lucja.recordRight(3, cp1250("k*ywy*rz"), m_today); // due tomorrow
        lucja.recordMiss(3, cp1250("mo*e*rz"), m_today.addDays(-10));
        lucja.recordMiss(1, cp1250("r*ża*ó"), m_today.addDays(-5));
        QVERIFY(writeNotebook(QStringLiteral("Łucja Żak"), lucja));
        // A child with a folder and no notebook still gets a row, with zeros.
        QVERIFY(QDir().mkpath(childrenFolder() + QStringLiteral("/Ola O'Brien")));

        QCOMPARE(run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), pagePath()}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("uczniów: 3")), qPrintable(m_out));
        const QString html = page();
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("@page { size: A4;")));

        QVERIFY2(hasRow(html, QStringLiteral("Ala"), 2, 1, 1), qPrintable(html));
        QVERIFY(hasRow(html, QStringLiteral("Łucja Żak"), 2, 2, 3));
        QVERIFY(hasRow(html, QStringLiteral("Ola O'Brien"), 0, 0, 0));

        // The rules of the class, the most missed first: ó↔o 4 (Ala 3, Łucja 1), rz after k 2.
        const QString ruleA = QStringLiteral("&lt;b&gt;ó&lt;/b&gt; wymienia się na o &amp; ma rację");
        const QString ruleB = QStringLiteral("rz po spółgłosce k");
        QVERIFY(!html.contains(QStringLiteral("<b>ó")));
        // The searches below start at this table, so the same rule text higher on the page does
        // not count.
        const qsizetype classRules = html.indexOf(QStringLiteral("<table class=\"rules\">"));
        QVERIFY(classRules > 0);
        QVERIFY(html.indexOf(ruleA, classRules) > classRules);
        QVERIFY(html.indexOf(ruleB, classRules) > html.indexOf(ruleA, classRules));
        QVERIFY(html.indexOf(QStringLiteral(">4 błędy<"), classRules) > html.indexOf(ruleA, classRules));

        // The grid: Ala's row holds 3 under the first rule, an empty cell under the second.
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("<tr><td>Ala</td><td class=\"cell\" style=\"[^\"]*\">3</td>"
                                                                "<td class=\"cell\"></td>"))));
        // The columns follow the order of the class, so Łucja's 1 stands before her 2.
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("<tr><td>Łucja Żak</td><td class=\"cell\" style=\"[^\"]*\">1</td>"
                                                                "<td class=\"cell\" style=\"[^\"]*\">2</td>"))));

        // The page has to open without a network: no script, nothing loaded from elsewhere, and no
        // web address even in its text.
        QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("http"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("src="), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("href="), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("url("), Qt::CaseInsensitive));
    }

    // The page's note tells a teacher when a word leaves the notebook, as the notebook does it.
    void thePageSaysWhenAWordLeavesTheNotebook()
    {
        Notebook notebook;
        notebook.recordMiss(1, cp1250("g*ra*ó"), m_today);
        int rightAnswers = 0;
        // Counts the right answers until the word is gone, the first on the day of the miss and
        // the next ones ten days apart. The limit of ten ends the loop should the word stay.
        for (QDate day = m_today; !notebook.entries().isEmpty() && rightAnswers < 10; day = day.addDays(10)) {
            notebook.recordRight(1, cp1250("g*ra*ó"), day);
            ++rightAnswers;
        }
        // Indexed by the count, so three answers pick trzech. Zero and one have no word, and the
        // check below keeps the index inside the list.
        const QStringList inWords{{}, {}, QStringLiteral("dwóch"), QStringLiteral("trzech"), QStringLiteral("czterech"),
                                  QStringLiteral("pięciu")};
        QVERIFY(rightAnswers < inWords.size());
        QVERIFY(writeNotebook(QStringLiteral("Ala"), notebook));

        QCOMPARE(run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), pagePath()}), 0);
        QVERIFY2(page().contains(QStringLiteral("wyraz wypada z zeszytu po %1 dobrych odpowiedziach w powtórce")
                                     .arg(inWords[rightAnswers])),
                 qPrintable(QString::number(rightAnswers)));
    }

    void withoutAPageNamedItGoesToTheWorkingFolder()
    {
        QVERIFY(QDir().mkpath(childrenFolder() + QStringLiteral("/Ala")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_home.path()));
        const int status = run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder()});
        // The working folder belongs to the whole process, so it is put back before the first
        // check that could leave the test.
        QDir::setCurrent(before);
        QCOMPARE(status, 0);
        const QString page = m_home.path() + QStringLiteral("/raport-klasy.html");
        QVERIFY2(m_out.contains(QStringLiteral("Zapisałem raport klasy (uczniów: 1) w ") + page), qPrintable(m_out));
        // This page has another name than pagePath(), so cleanup would leave it behind.
        QVERIFY(QFile::remove(page));
    }

    void aNotebookThatCannotBeReadIsSaidInTheChildsRow()
    {
        // A folder under the notebook's name cannot be opened as a file by any user, root
        // included. The page is still written with status 0.
        QVERIFY(QDir().mkpath(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt")));
        QCOMPARE(run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), pagePath()}), 0);
        QVERIFY(page().contains(QStringLiteral("<tr><td>Ala</td><td colspan=\"4\">zeszytu powtórek nie da się odczytać</td></tr>")));
    }

    void aPageThatCannotBeWrittenIsSaid()
    {
        QVERIFY(QDir().mkpath(childrenFolder() + QStringLiteral("/Ala")));
        const QString missingFolder = m_home.path() + QStringLiteral("/nie-ma/raport.html");
        // Status 2 marks a page that could not be written; having no children gives 1.
        QCOMPARE(run({QStringLiteral("raport"), QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), missingFolder}), 2);
        QVERIFY2(m_err.contains(QStringLiteral("Nie można zapisać pliku %1: nie ma folderu, w którym miałby leżeć ten plik.")
                                    .arg(missingFolder)),
                 qPrintable(m_err));
    }
};

QTEST_GUILESS_MAIN(TestRaport)
#include "tst_raport.moc"
