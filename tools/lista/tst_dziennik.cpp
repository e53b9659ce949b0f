/*
 * Runs the dziennik command inside the test process and compares its exit status, its two text
 * streams and the HTML page it writes with values worked out by hand from one fixed log.
 * initTestCase points the environment at the temporary folder before any command runs; init then
 * writes the log and the accommodations anew for each test and data row, and cleanup removes the
 * page. A test calls run, directly or through runOverThePeriod, and then reads m_out, m_err and
 * page(). The days of the log are counted from m_monday, so the log, the period asked for and the
 * expected texts move together with the calendar.
 */
#include "Accommodations.h"
#include "Command.h"
#include "Cp1250.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// pisomir-lista dziennik: the page of a child's practice made from a small fixed log in a
// temporary children's folder, with the rules of a temporary user folder, and what the
// command says when it cannot make one.
class TestDziennik : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // What the last command said on each stream: run clears both first, so text left by an earlier
    // command cannot satisfy a check.
    QString m_out, m_err;
    // The period: two whole weeks, the first starting on the Monday two weeks ago.
    const QDate m_monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek() - 14);

    // Must agree with initTestCase, which sets the data folder of the environment to /data under
    // m_home; the command looks for its own folder pisomir inside it. If one of the two changed
    // alone, the rule files written here would not be found and the rows about rules would fail.
    QString userFolder() const { return m_home.path() + QStringLiteral("/data/pisomir"); }
    QString childrenFolder() const { return m_home.path() + QStringLiteral("/klasa"); }
    QString childFolder() const { return childrenFolder() + QStringLiteral("/Łucja Żak"); }
    QString pagePath() const { return m_home.path() + QStringLiteral("/dziennik.html"); }
    // Offsets count from m_monday and may be negative: day(0) is the first day of the period,
    // day(13) the Sunday that ends it, day(14) the Monday after. The log and the options --od and
    // --do use this form, while shown gives the same day as the page and the messages print it.
    QString day(int offset) const { return m_monday.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }
    QString shown(int offset) const { return m_monday.addDays(offset).toString(QStringLiteral("dd.MM.yyyy")); }

    // Calls runCommand directly, with the command's name put in front of the arguments, and
    // returns its exit status. In these tests that is 0 for a page with answers, 1 for a page of a
    // period without any, and 2 when no page is made.
    int run(QStringList arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        arguments.prepend(QStringLiteral("dziennik"));
        return runCommand(arguments, out, err);
    }

    // Both ends belong to the period, so day(0) to day(13) makes the 14 days the page speaks of.
    // The page goes to pagePath(), where page() reads it and cleanup removes it.
    int runOverThePeriod(const QString &name = QStringLiteral("Łucja Żak"))
    {
        return run({name, QStringLiteral("--od"), day(0), QStringLiteral("--do"), day(13), QStringLiteral("--uczniowie"),
                    childrenFolder(), QStringLiteral("-o"), pagePath()});
    }

    // Creates the folders on the way first, since opening a QFile for writing does not. False when
    // the file cannot be opened or fewer bytes than given were taken.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // An unreadable or missing page gives an empty string, so a test that looks for some text in
    // it fails instead of stopping the program.
    QString page() const
    {
        QFile file(pagePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The log: days from the period's Monday (before it: negative), time, set, word, result, mode, line.
    QByteArray log() const
    {
        // Each row is a day offset and the rest of its log line. The expected numbers in
        // thePageShowsThePeriod_data, in the test of a week and in the order of the rules are
        // counted from these rows, so a row added or changed inside the period means counting them
        // again.
        const struct
        {
            int day;
            const char *rest;
        } lines[] = {
            {-20, "12:00:00\tó/u\tróża\tźle\ttrening\tr*ó*ża"},
            {-19, "12:00:00\tó/u\tróża\tdobrze\tpowtórka\tr*ó*ża"},
            {-18, "12:00:00\tó/u\tróża\tdobrze\tpowtórka\tr*ó*ża"},
            {-10, "12:00:00\tó/u\tróża\tdobrze\tpowtórka\tr*ó*ża"},
            // One sitting of four minutes (three, and one for the first answer), and a second one.
            {0, "10:00:00\tó/u\tgóra\tdobrze\ttrening\tg*ó*ra"},
            {0, "10:00:20\tó/u\tkura\tźle\ttrening\tk*u*ra"},
            {0, "10:01:00\tż/rz\tmorze\tdobrze\ttrening\tmo*rz*e"},
            {0, "10:03:00\tż/rz\tkrzywy\tdobrze\tzawody\tk*rz*ywy"},
            {0, "10:20:00\tó/u\tgóra\tnie zdążył\tzawody\tg*ó*ra"},
            {1, "12:00:00\tó/u\tróża\tdobrze\tpowtórka\tr*ó*ża"}, // its fourth day: learnt in the period
            {2, "18:00:00\tó/u\tgóra\tdobrze\tpowtórka\tg*ó*ra"},
            {3, "18:00:00\tó/u\tgóra\tdobrze\tpowtórka\tg*ó*ra"},
            {3, "18:00:30\tó/u\tgóra\tdobrze\tpowtórka\tg*ó*ra"}, // the same day again
            {5, "18:00:00\tó/u\tgóra\tdobrze\tpowtórka\tg*ó*ra"},
            {7, "08:00:00\tó/u\tkura\tdobrze\tpowtórka\tk*u*ra"},
            {8, "08:00:00\tó/u\tkura\tźle\ttrening\tk*u*ra"},
            {9, "08:00:00\tó/u\tkura\tdobrze\tpowtórka\tk*u*ra"},
            {9, "18:00:00\tó/u\tgóra\tdobrze\tpowtórka\tg*ó*ra"}, // its fourth day
            {9, "18:00:10\th/ch\tmucha\tźle\ttrening\tmu*ch*a"},
            {14, "09:00:00\tż/rz\trzeka\tdobrze\ttrening\t *rz*eka"}, // after the period
        };
        QByteArray text = "# Pisomir: dziennik ćwiczeń ucznia\n";
        // Joins the date and the rest with one blank, so a row of day 0 reads as the date, a
        // blank, 10:00:00 and then the fields parted by tabs.
        for (const auto &line : lines)
            text += (day(line.day) + QLatin1Char(' ') + QString::fromUtf8(line.rest) + QLatin1Char('\n')).toUtf8();
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The environment has to be set before the first command runs, so that the data and
        // settings come from the temporary folder and not from the account of whoever runs the
        // tests.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("APPDATA", QDir::toNativeSeparators(m_home.path() + QStringLiteral("/data")).toUtf8()); // on Windows
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_home.path() + QStringLiteral("/machine")).toUtf8());
        // góra and róża share one rule on purpose, so the page must add their answers together
        // under it. The rule of krzywy holds an ampersand and a tag, which the page has to escape.
        QVERIFY(write(userFolder() + QStringLiteral("/Dane/ZasadyU.Txt"),
                      cp1250("góra*ó wymienia się na o\r\nróża*ó wymienia się na o\r\nkura*u w zakończeniu -ura\r\n")));
        QVERIFY(write(userFolder() + QStringLiteral("/Dane/ZasadyRZ.Txt"),
                      cp1250("krzywy*rz po k & <p>\r\nmorze*rz wymienia się na r\r\n")));
        // A rule file without any rule: mucha, the one h/ch word of the log, then has to be
        // counted among the words without a rule.
        QVERIFY(write(userFolder() + QStringLiteral("/Dane/ZasadyH.Txt"), cp1250("# nic\r\n")));
        QVERIFY(QDir().mkpath(childrenFolder() + QStringLiteral("/Ala")));
    }

    void init()
    {
        // The log comes first because write creates the child's folder, into which the
        // accommodations are then saved. Writing both again before each row undoes what a test
        // changed, such as the empty accommodations of withoutAccommodationsItSaysNone.
        QVERIFY(write(childFolder() + QLatin1Char('/') + QStringLiteral("Dziennik.Txt"), log()));
        Accommodations accommodations;
        accommodations.time = Accommodations::Time::NoLimit;
        accommodations.colour = true;
        accommodations.noGrade = true;
        accommodations.write(childFolder());
    }

    void cleanup()
    {
        QFile::remove(pagePath());
    }

    void thePageShowsThePeriod_data()
    {
        QTest::addColumn<QString>("shows");
        const QString start = shown(0), end = shown(13);
        QTest::newRow("the child") << QStringLiteral("<h1>Dziennik ćwiczeń: Łucja Żak</h1>");
        QTest::newRow("the period") << QStringLiteral("Okres: <b>%1 – %2</b> (14 dni)").arg(start, end);
        QTest::newRow("the accommodations") << QStringLiteral("Dostosowania ustawione uczniowi: <b>bez limitu czasu, kolor liter, bez oceny</b>.");
        QTest::newRow("the days") << QStringLiteral("<b>8</b>dni ćwiczeń");
        // 4 + 1 + 1 + 1 + 1.5 + 1 + 1 + 1 + 1 + 1 min 10 s: 13 min 40 s.
        QTest::newRow("the minutes") << QStringLiteral("<b>14</b>minut ćwiczeń");
        QTest::newRow("the sittings") << QStringLiteral("(w tym okresie: 10 posiedzeń)");
        // The word whose time ran out counts here too: 15 rows of the log fall on days 0 to 13,
        // and that one is among them. It also counts as not right, so 11 of 15 are right, which is
        // 73.3 and shows as 73%.
        QTest::newRow("the answers") << QStringLiteral("<b>15</b>odpowiedzi");
        QTest::newRow("the words") << QStringLiteral("<b>6</b>różnych wyrazów");
        QTest::newRow("right of all") << QStringLiteral("<b>73%</b>dobrze");
        // róża was right in powtórka on days -19, -18, -10 and 1, so days before the period count,
        // but the fourth one falls inside it. góra has days 2, 3, 5 and 9; its second answer on
        // day 3 adds no day, and its right answer in trening on day 0 does not count. róża comes
        // first, as its fourth day is earlier.
        QTest::newRow("words learnt") << QStringLiteral("<b>2</b>wyrazy nauczone");
        QTest::newRow("which, in their order") << QStringLiteral("<p class=\"words\">róża, góra.</p>");
        QTest::newRow("the modes") << QStringLiteral("Trening: 5 odpowiedzi, zawody: 2 odpowiedzi, powtórka: 8 odpowiedzi. "
                                                     "Bez odpowiedzi, bo minął czas: 1 wyraz.");
        // Days 0 to 6 hold 10 answers, 8 of them right; days 7 to 13 hold 5, with 3 right.
        QTest::newRow("the first week") << QStringLiteral(">80%</text>");
        QTest::newRow("the second week") << QStringLiteral(">60%</text>");
        QTest::newRow("a week's first day") << m_monday.addDays(7).toString(QStringLiteral("d.MM")) + QStringLiteral("</text>");
        QTest::newRow("a week's answers") << QStringLiteral(">10 odpowiedzi</text>");
        // Seven answers for góra, the one out of time included, and one for róża: 7 of 8 right is
        // 87.5, shown as 88%. kura below has 2 of 4 right, and its bar changes from good to poor.
        QTest::newRow("a rule most answered") << QStringLiteral("<tr><td>ó wymienia się na o</td><td class=\"number\">8</td>"
                                                                "<td class=\"number\">88%</td><td class=\"bars\"><span class=\"bar good\"");
        QTest::newRow("a rule less often right") << QStringLiteral("<tr><td>u w zakończeniu -ura</td><td class=\"number\">4</td>"
                                                                   "<td class=\"number\">50%</td><td class=\"bars\"><span class=\"bar poor\"");
        QTest::newRow("a rule escaped") << QStringLiteral("<tr><td>rz po k &amp; &lt;p&gt;</td><td class=\"number\">1</td>"
                                                          "<td class=\"number\">100%</td>");
        QTest::newRow("words without a rule") << QStringLiteral("<tr><td><i>wyrazy bez zasady</i></td><td class=\"number\">1</td>"
                                                                "<td class=\"number\">0%</td>");
        QTest::newRow("how the minutes are counted") << QStringLiteral("mniej niż 5 minut; trwa od pierwszej do ostatniej odpowiedzi");
        QTest::newRow("what a word learnt is") << QStringLiteral("w powtórce w czterech różnych dniach");
        QTest::newRow("one A4 sheet") << QStringLiteral("@page { size: A4;");
    }

    // Each row makes the whole page again and looks for one piece of it, so a failure names the
    // one number or text that is wrong. The message on the output is checked each time as well.
    void thePageShowsThePeriod()
    {
        QFETCH(QString, shows);
        QCOMPARE(runOverThePeriod(), 0);
        QVERIFY2(m_out.contains(QStringLiteral("Zapisałem dziennik ćwiczeń (Łucja Żak, %1 – %2: 15 odpowiedzi) w %3")
                                    .arg(shown(0), shown(13), QDir::toNativeSeparators(pagePath()))),
                 qPrintable(m_out));
        const QString html = page();
        QVERIFY2(html.contains(shows), qPrintable(html));
    }

    void thePageIsSelfContainedAndInOrder()
    {
        QCOMPARE(runOverThePeriod(), 0);
        const QString html = page();
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\">")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // Any of these would make a browser load something or follow a link; the search ignores
        // case, so a tag in capitals is found too.
        for (const char *fetching : {"<script", "http", "src=", "href=", "url(", "@import"})
            QVERIFY2(!html.contains(QLatin1String(fetching), Qt::CaseInsensitive), fetching);
        QCOMPARE(html.count(QStringLiteral("<rect ")), 2); // one bar a week
        // The rules by their answers, the words without a rule last.
        const QStringList rules = {QStringLiteral("ó wymienia się na o"), QStringLiteral("u w zakończeniu -ura"),
                                   QStringLiteral("rz po k &amp;"), QStringLiteral("rz wymienia się na r"),
                                   QStringLiteral("wyrazy bez zasady")};
        for (qsizetype i = 1; i < rules.size(); ++i)
            QVERIFY2(html.indexOf(rules[i - 1]) < html.indexOf(rules[i]), qPrintable(rules[i]));
        QVERIFY(!html.contains(QStringLiteral("rzeka"))); // after the period
    }

    // A period from a Wednesday: its first week starts that day, and holds only its own days.
    void aWeekStartsInThePeriod()
    {
        // Starting on day 2 leaves out the five rows of day 0 and the one of day 1. The label of
        // the first bar must then be that Wednesday and not the Monday of its calendar week.
        QCOMPARE(run({QStringLiteral("Łucja Żak"), QStringLiteral("--od"), day(2), QStringLiteral("--do"), day(13),
                      QStringLiteral("--uczniowie"), childrenFolder(), QStringLiteral("-o"), pagePath()}),
                 0);
        const QString html = page();
        QVERIFY(html.contains(QStringLiteral(">%1</text>").arg(m_monday.addDays(2).toString(QStringLiteral("d.MM")))));
        QVERIFY(!html.contains(QStringLiteral(">%1</text>").arg(m_monday.toString(QStringLiteral("d.MM")))));
        QVERIFY2(html.contains(QStringLiteral(">4 odpowiedzi</text>")), qPrintable(html)); // góra on days 2, 3, 3 and 5
    }

    void withoutAccommodationsItSaysNone()
    {
        Accommodations().write(childFolder());
        // The name is given in small letters although the folder is written with capitals: the
        // child must be found all the same, Polish letters included.
        QCOMPARE(runOverThePeriod(QStringLiteral("łucja żak")), 0);
        QVERIFY(page().contains(QStringLiteral("Dostosowania ustawione uczniowi: <b>brak</b>.")));
    }

    // A period without an answer still gives the page, for a counselling centre to see it.
    void aPeriodWithoutPracticeIsSaid()
    {
        // Ala has a folder, made in initTestCase, but no log in it. The status is 1 and not 2,
        // because the page is still written.
        QCOMPARE(runOverThePeriod(QStringLiteral("Ala")), 1);
        QVERIFY2(m_err.contains(QStringLiteral("W dzienniku ćwiczeń (Ala) nie ma żadnej odpowiedzi z okresu %1 – %2.")
                                    .arg(shown(0), shown(13))),
                 qPrintable(m_err));
        const QString html = page();
        QVERIFY(html.contains(QStringLiteral("<h2>Brak ćwiczeń w tym okresie</h2>")));
        QVERIFY(html.contains(QStringLiteral("<b>brak</b>")));
        QVERIFY(!html.contains(QStringLiteral("<svg")));
    }

    void withoutAPageNamedItGoesToTheWorkingFolder()
    {
        // The working folder belongs to the whole process, so it is put back before the first
        // check after the command: a failed QCOMPARE returns at once and would leave the later
        // tests in the temporary folder.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_home.path()));
        const int status = run({QStringLiteral("Łucja Żak"), QStringLiteral("--uczniowie"), childrenFolder()});
        QDir::setCurrent(before);
        QCOMPARE(status, 0);
        const QString page = m_home.path() + QStringLiteral("/dziennik-Łucja Żak.html");
        // The last 30 days, today included.
        const QString period = QStringLiteral("%1 – %2").arg(QDate::currentDate().addDays(-29).toString(QStringLiteral("dd.MM.yyyy")),
                                                             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY2(m_out.contains(QStringLiteral("(Łucja Żak, %1: ").arg(period)), qPrintable(m_out));
        QVERIFY(m_out.contains(QDir::toNativeSeparators(page)));
        // cleanup removes just pagePath(), so this page with its own name has to be removed here.
        QVERIFY(QFile::remove(page));
    }

    void aWrongCommandWritesNoPage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        const QString folder = childrenFolder();
        // Nearly all rows name the page that aWrongCommandWritesNoPage then looks for, so a
        // command that wrote it in spite of its error would be caught.
        const QString page = pagePath();
        QTest::newRow("no child") << QStringList{"--uczniowie", folder, "-o", page} << "Nieznane polecenie: pisomir-lista dziennik";
        QTest::newRow("two children") << QStringList{"Ala", "Ola", "--uczniowie", folder, "-o", page} << "Nieznane polecenie";
        QTest::newRow("an unknown option") << QStringList{"Ala", "--kolor", "tak", "-o", page} << "Zobacz pisomir-lista --help.";
        QTest::newRow("an option without its value") << QStringList{"Ala", "--uczniowie", folder, "-o"} << "Nieznane polecenie";
        // The date has the right form but is not in the calendar, so checking the pattern of
        // digits alone would not be enough.
        QTest::newRow("no such day") << QStringList{"Ala", "--od", "2026-02-30", "--uczniowie", folder, "-o", page}
                                     << "Zła data „2026-02-30”: podaj ją jako RRRR-MM-DD";
        QTest::newRow("a date as Poles write it") << QStringList{"Ala", "--do", "4.01.2027", "--uczniowie", folder, "-o", page}
                                                  << "Zła data „4.01.2027”";
        QTest::newRow("a date with a time") << QStringList{"Ala", "--do", "2027-01-04T10:00", "--uczniowie", folder, "-o", page}
                                            << "Zła data";
        QTest::newRow("the end before the start")
            << QStringList{"Ala", "--od", "2027-01-10", "--do", "2027-01-04", "--uczniowie", folder, "-o", page}
            << "Okres zaczyna się (--od 2027-01-10) po swoim końcu (--do 2027-01-04).";
        QTest::newRow("an unknown child") << QStringList{"Zenek", "--uczniowie", folder, "-o", page}
                                          << "nie ma ucznia „Zenek”. Uczniowie: Ala, Łucja Żak.";
        QVERIFY(QDir().mkpath(m_home.path() + "/pusto"));
        QTest::newRow("no children at all") << QStringList{"Ala", "--uczniowie", m_home.path() + "/pusto", "-o", page}
                                            << "pisomir-lista uczniowie dodaj";
        QTest::newRow("a children's folder that is not there")
            << QStringList{"Ala", "--uczniowie", m_home.path() + "/nie-ma", "-o", page}
            << QStringLiteral("Nie ma folderu uczniów %1. Nie zapisałem dziennika.").arg(QDir::toNativeSeparators(m_home.path() + "/nie-ma"));
        QTest::newRow("a page that cannot be written")
            << QStringList{"Ala", "--uczniowie", folder, "-o", m_home.path() + "/nie-ma/dziennik.html"}
            << QStringLiteral("Nie można zapisać pliku %1: nie ma folderu, w którym miałby leżeć ten plik.")
                   .arg(QDir::toNativeSeparators(m_home.path() + "/nie-ma/dziennik.html"));
    }

    // The status is 2 for each of these, the reason goes to the error stream and the output stays
    // empty, so a script can tell a refusal from a page without answers, which ends with 1.
    void aWrongCommandWritesNoPage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        QCOMPARE(run(arguments), 2);
        QVERIFY2(m_err.contains(says), qPrintable(m_err));
        QVERIFY(m_out.isEmpty());
        QVERIFY(!QFileInfo::exists(pagePath()));
    }

    void theHelpNamesTheCommand()
    {
        // Calls runCommand itself because run would put dziennik in front of --help.
        QTextStream out(&m_out), err(&m_err);
        QCOMPARE(runCommand({QStringLiteral("--help")}, out, err), 0);
        QVERIFY(m_out.contains(QStringLiteral("pisomir-lista dziennik IMIĘ [--od RRRR-MM-DD] [--do RRRR-MM-DD]")));
    }
};

// Starts the tests with a QCoreApplication, so they run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDziennik)
#include "tst_dziennik.moc"
