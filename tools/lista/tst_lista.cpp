/*
 * Tests the commands sprawdz, napraw, powtorka and zasady together with the functions under them,
 * checkWordFile and convertText. Most tests write a small file into the shared temporary folder,
 * call runCommand through run, and compare the exit status and the texts kept in m_out and m_err;
 * runProgram starts the built program instead, where the exact bytes of a file name matter. Nearly
 * every test has a _data function that fills its table of rows, and some of these also write the
 * fixtures their rows use. File names such as WyrazyU.Txt are used again by several tests, so each
 * test writes its own content before reading.
 */
#include "Checker.h"
#include "Command.h"
#include "Converter.h"
#include "Cp1250.h"
#include "Dictionary.h"
#include "Errors.h"
#include "FileSizeLimit.h"
#include "ListFiles.h"
#include "PermissionBits.h"
#include "SystemFailure.h"
#include "ThisSystem.h"
#include "WordList.h"
#include "WordSets.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Lets an Issue be a column of a test table, as addColumn and QFETCH pass values through QVariant.
Q_DECLARE_METATYPE(Issue)

namespace {

// The words the fixtures use; "może" and "morze" are both words on purpose. It lacks
// "mór", "durzy" and "żec", as Debian's list does.
const char dictionaryWords[] = "góra\nkura\nbuty\nmucha\nwieża\nbrzeg\norzech\nmorze\nmoże\nucho\nherbata\n"
                               "dach\nrzeka\nrzec\nmur\nduży\nnóż\nźródło\n";

// Lines written as a teacher sees them, saved in Windows-1250 with CR LF.
QByteArray wordFile(const QStringList &lines)
{
    // Ends each line with CR LF, the last one too. value() needs a text that Windows-1250 can
    // hold, so a fixture with another letter, such as ж, is written with toUtf8 instead.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return Cp1250::fromUnicode(text).value();
}

// Reads a word file with ReadWordFile and gives each entry back as part before the gap, part after
// it and filling, joined by stars: góra with its ó missing is g*ra*ó. The list counts from 1 to
// Count inclusive.
QStringList entriesOf(const QString &path)
{
    const auto list = std::make_unique<TWordList>();
    ReadWordFile(path, *list);
    QStringList entries;
    for (int i = 1; i <= list->Count; ++i) {
        const TWordEntry &e = (*list)[i];
        entries << Cp1250::toUnicode(e.Before.text() + '*' + e.After.text() + '*' + e.Missing.text());
    }
    return entries;
}

// Keeps the kinds of the findings in their order and drops their lines and texts, so a whole
// report can be compared with a short list. Comparing with an empty list also makes a failure show
// which kind was found.
QList<Issue> issuesOf(const QList<Finding> &findings)
{
    QList<Issue> issues;
    for (const Finding &f : findings)
        issues << f.issue;
    return issues;
}

} // namespace

// The private slots are run by Qt Test in the order they are declared, each with the rows of its
// _data function. The members below are shared by all of them.
class TestLista : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cleanListHasNoProblems_data();
    void cleanListHasNoProblems();
    void findsEachProblem_data();
    void findsEachProblem();
    void saysWhichConversionTheTrainerApplies_data();
    void saysWhichConversionTheTrainerApplies();
    void unknownPairSkipsOtherPairCheck();
    void missingDictionarySkipsSpelling_data();
    void missingDictionarySkipsSpelling();
    void warnsWhenOneSpellingPrevails_data();
    void warnsWhenOneSpellingPrevails();
    void sprawdzExitStatus_data();
    void sprawdzExitStatus();
    void wrongCommandShowsUsage_data();
    void wrongCommandShowsUsage();

    void naprawRoundTrip_data();
    void naprawRoundTrip();
    void naprawRefuses_data();
    void naprawRefuses();
    void naprawFitsAtMost253Words();
    void naprawNeverOverwrites_data();
    void naprawNeverOverwrites();
    void naprawReadsEachLineOfAMostlyUtf8Text();
    void sprawdzSaysWhichLinesAreNotUtf8();
    void dictionaryThatIsAPipe();
    void powtorkaPrintsTheNotebook();
    void powtorkaNamesSpoiledLines();
    void takesFileNamesAsTheirBytes_data();
    void takesFileNamesAsTheirBytes();
    void everyFailureHasASentenceOfItsOwn();
    void reasonsAreSaidInPolish_data();
    void reasonsAreSaidInPolish();
    void commandsSayWhyInPolish_data();
    void commandsSayWhyInPolish();

    void shippedListsPassAndConvertToThemselves_data();
    void shippedListsPassAndConvertToThemselves();

private:
    QString write(const QString &name, const QByteArray &data);
    int run(const QStringList &arguments);
    int runProgram(const QList<QByteArray> &arguments);

    // One folder for the whole run, removed with the object. Files left by one test are still
    // there for the next one, which is why outputs of napraw are removed before it runs.
    QTemporaryDir m_dir;
    // Path of the small dictionary written in initTestCase. Tests pass it explicitly so that their
    // result does not depend on a word list installed on the machine.
    QString m_dictionary;
    QString m_out;
    QString m_err;
};

void TestLista::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // powtorka looks for children where the settings say: none of the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    // Both the user's and the machine's settings are looked for in folders that do not exist here,
    // so no setting of the computer can change a result.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("machine"))));
    m_dictionary = write(QStringLiteral("slownik"), QByteArray(dictionaryWords));
}

// Writes a fixture and returns its path. It does not create folders, so a test with a name such as
// zeszyt/Powtorka.Txt has to call mkpath first. A failure ends the whole program through qFatal,
// as the checks after it would test nothing.
QString TestLista::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// Runs a command inside this process and returns its exit status; both texts are cleared first.
// Over these tests the status is 0 when there is nothing to report, 1 when the content of a file
// has problems, and 2 when the command line is wrong or a file cannot be read or written.
int TestLista::run(const QStringList &arguments)
{
    m_out.clear();
    m_err.clear();
    QTextStream out(&m_out);
    QTextStream err(&m_err);
    return runCommand(arguments, out, err);
}

// Runs the built pisomir-lista with its arguments as bytes, as a shell hands them over:
// QProcess could pass only text.
int TestLista::runProgram(const QList<QByteArray> &arguments)
{
    // The path of the built program comes from the environment. posix_spawn does not search PATH,
    // so it has to be a full or relative path and not a bare name.
    QByteArray program = qgetenv("PISOMIR_LISTA");
    // argv holds pointers into these byte arrays, so words must live until the program is started.
    // data() gives each array its own copy of its bytes, which leaves the caller's arguments
    // alone.
    QList<QByteArray> words = QList<QByteArray>{program} + arguments;
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    // The list of arguments has to end with a null pointer; without it the start of the program
    // would read past the vector.
    argv.push_back(nullptr);
    const QByteArray outPath = QFile::encodeName(m_dir.filePath(QStringLiteral("stdout")));
    const QByteArray errPath = QFile::encodeName(m_dir.filePath(QStringLiteral("stderr")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The two streams go to two files, so a test can see that nothing was said on the error
    // stream. O_TRUNC empties what the previous call left, which could be longer than the new
    // text.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: when the start failed there is no child and waitpid is not called. A
    // program ended by a signal also gives -1, a value no test expects, because WEXITSTATUS below
    // has a meaning only after a normal exit.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    const auto contents = [](const QByteArray &path) {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    m_out = contents(outPath);
    m_err = contents(errPath);
    return WEXITSTATUS(status);
}

void TestLista::cleanListHasNoProblems_data()
{
    // Each list has five lines, of which the trainer draws the first three; the last two repeat
    // words from those three, so that no word goes unasked. The left count is for the spelling
    // named first in the pair (ó, h, ż), the right one for the other: in the first row góra is 1
    // on the left, kura and buty are 2 on the right.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("leftCount");
    QTest::addColumn<int>("rightCount");

    QTest::newRow("gaps inside") << QStringLiteral("WyrazyU.Txt")
                                 << QStringList{"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "b*ty*u"} << 1 << 2;
    // One blank stands for the empty side of a gap at the edge of the word.
    QTest::newRow("gap at the start") << QStringLiteral("WyrazyU.Txt")
                                      << QStringList{" *cho*u", "g*ra*ó", "k*ra*u", " *cho*u", "g*ra*ó"} << 1 << 2;
    QTest::newRow("gap at the end") << QStringLiteral("WyrazyH.Txt")
                                    << QStringList{"da* *ch", " *erbata*h", "mu*a*ch", "da* *ch", "mu*a*ch"} << 1 << 2;
    QTest::newRow("rz at the start") << QStringLiteral("WyrazyRZ.Txt")
                                     << QStringList{" *eka*rz", "wie*a*ż", "b*eg*rz", " *eka*rz", "wie*a*ż"} << 1 << 2;
}

void TestLista::cleanListHasNoProblems()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, lines);
    QFETCH(int, leftCount);
    QFETCH(int, rightCount);

    const QString path = write(fileName, wordFile(lines));
    // The pair comes from the file name, as it does for a teacher's file, so the rows must use the
    // names pairFromFileName knows.
    const CheckReport report = checkWordFile(path, pairFromFileName(fileName), m_dictionary);
    QCOMPARE(issuesOf(report.problems), QList<Issue>());
    QCOMPARE(report.drawnLines, 3);
    QCOMPARE(report.leftCount, leftCount);
    QCOMPARE(report.rightCount, rightCount);
}

void TestLista::findsEachProblem_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Issue>("issue");
    QTest::addColumn<int>("line");

    const QString u = QStringLiteral("WyrazyU.Txt");
    const QString rz = QStringLiteral("WyrazyRZ.Txt");
    const auto withLine2 = [](const QString &line) {
        return wordFile({"g*ra*ó", line, "b*ty*u", "g*ra*ó", "b*ty*u"});
    };
    const auto rzWithLine2 = [](const QString &line) {
        return wordFile({"wie*a*ż", line, "b*eg*rz", "wie*a*ż", "b*eg*rz"});
    };

    // wordFile adds its own CR LF after the line feed given here, so the line ends with LF, CR,
    // LF.
    QTest::newRow("LF before CR LF") << u << withLine2(QStringLiteral("k*ra*u\n")) << Issue::LoneLineFeed << 2;
    // This line has 24 bytes: six for k*ra*u, one for the third star and 17 for the text after it.
    // The length has to be the one thing reported, not the extra field.
    QTest::newRow("over 20 bytes") << u << withLine2(QStringLiteral("k*ra*u*kura domowa, ptak"))
                                   << Issue::TooLong << 2;
    QTest::newRow("empty line") << u << wordFile({"g*ra*ó", "", "k*ra*u", "b*ty*u", "g*ra*ó", "k*ra*u"})
                                << Issue::EmptyLine << 2;
    QTest::newRow("leading star") << u << withLine2(QStringLiteral("*cho*u")) << Issue::LeadingStar << 2;
    QTest::newRow("no filling") << u << withLine2(QStringLiteral("k*ra")) << Issue::MissingField << 2;
    QTest::newRow("empty filling") << u << withLine2(QStringLiteral("k*ra*")) << Issue::MissingField << 2;
    QTest::newRow("blank after filling") << u << withLine2(QStringLiteral("k*ra*u ")) << Issue::BlankAfterFilling
                                         << 2;
    QTest::newRow("filling of no button") << u << withLine2(QStringLiteral("g*ra*o")) << Issue::FillingNotAccepted
                                          << 2;
    // The same letters as an accepted filling, but rz in capitals is not among the fillings the
    // buttons accept: Rz is, RZ is not.
    QTest::newRow("RZ in capitals") << QStringLiteral("WyrazyRZ.Txt")
                                    << wordFile({"wie*a*ż", "b*eg*RZ", "b*eg*rz", "wie*a*ż", "b*eg*rz"})
                                    << Issue::FillingNotAccepted << 2;
    QTest::newRow("filling of another pair") << u << withLine2(QStringLiteral("mu*a*ch")) << Issue::OtherPair << 2;
    QTest::newRow("blank at a star") << u << withLine2(QStringLiteral("k *ra*u")) << Issue::BlankInWord << 2;
    QTest::newRow("blank inside a part") << u << withLine2(QStringLiteral("k*r a*u")) << Issue::BlankInWord << 2;
    // One blank in front of the first star is the proper way to write a gap at the start, as
    // cleanListHasNoProblems shows; a second one is already a fault.
    QTest::newRow("two blanks for a gap at the start") << u << withLine2(QStringLiteral("  *cho*u"))
                                                       << Issue::BlankInWord << 2;
    QTest::newRow("blank before a gap at the start") << u << withLine2(QStringLiteral(" u*cho*u"))
                                                     << Issue::BlankInWord << 2;
    QTest::newRow("tab for a gap at the end") << QStringLiteral("WyrazyH.Txt")
                                              << wordFile({"mu*a*ch", "da*\t*ch", "mu*a*ch", "mu*a*ch", "mu*a*ch"})
                                              << Issue::BlankInWord << 2;
    QTest::newRow("blanks on both sides") << u << withLine2(QStringLiteral(" * *u")) << Issue::BlankInWord << 2;
    QStringList many;
    for (int i = 0; i < 256; ++i)
        many << QStringLiteral("g*ra*ó");
    QTest::newRow("256 lines") << u << wordFile(many) << Issue::TooManyLines << 256;
    QTest::newRow("last line never asked") << u << wordFile({"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "m*cha*u"})
                                           << Issue::NeverAsked << 5;
    // The two rows show two ways to a word that is not in the dictionary: a wrong letter outside
    // the gap (buti), and the wrong one of the two fillings (kóra).
    QTest::newRow("not a word") << u << withLine2(QStringLiteral("b*ti*u")) << Issue::NotInDictionary << 2;
    QTest::newRow("wrong letter") << u << withLine2(QStringLiteral("k*ra*ó")) << Issue::NotInDictionary << 2;
    // Both może and morze are in the small dictionary, so a child who chooses ż has written a real
    // word too and the trainer would call it wrong.
    QTest::newRow("both spellings are words") << rz << rzWithLine2(QStringLiteral("mo*e*rz"))
                                              << Issue::BothSpellingsAreWords << 2;
    // Real words the dictionary lacks.
    QTest::newRow("mur and mór") << u << withLine2(QStringLiteral("m*r*u")) << Issue::BothSpellingsAreWords << 2;
    QTest::newRow("duży and durzy") << rz << rzWithLine2(QStringLiteral("du*y*ż")) << Issue::BothSpellingsAreWords
                                    << 2;
    QTest::newRow("nóż and nuż, gap inside") << u << withLine2(QStringLiteral("n*ż*ó"))
                                             << Issue::BothSpellingsAreWords << 2;
    QTest::newRow("rzec and żec, gap at the start") << rz << rzWithLine2(QStringLiteral(" *ec*rz"))
                                                    << Issue::BothSpellingsAreWords << 2;
    QTest::newRow("empty file") << u << QByteArray() << Issue::EmptyFile << 0;
    QTest::newRow("data after 0x1A") << u << wordFile({"g*ra*ó"}) + "\x1A" + wordFile({"k*ra*u"})
                                     << Issue::DataAfterEnd << 2;
}

void TestLista::findsEachProblem()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(Issue, issue);
    QFETCH(int, line);

    const QString path = write(fileName, data);
    const CheckReport report = checkWordFile(path, pairFromFileName(fileName), m_dictionary);
    QVERIFY2(!report.problems.isEmpty(), "no problem found");
    // One fault in the fixture, one kind of finding: nothing else is reported beside it.
    for (const Finding &finding : report.problems) {
        QCOMPARE(finding.issue, issue);
        QVERIFY(!finding.text.isEmpty());
    }
    // The findings can be more than one of the same kind, so just the first one has to carry the
    // expected line.
    QCOMPARE(report.problems.first().line, line);
}

void TestLista::saysWhichConversionTheTrainerApplies_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("said"); // parts of the one note; none for a plain word file
    QTest::addColumn<bool>("clean");

    // The bar stands for the end of a line and is replaced by each kind of line end in turn, so
    // the rows differ in encoding and line ends but hold the same five entries.
    const QString words = QStringLiteral("g*ra*ó|k*ra*u|b*ty*u|g*ra*ó|b*ty*u|");
    const auto lines = [&](const char *lineEnd) { return QString(words).replace('|', QLatin1String(lineEnd)); };
    QStringEncoder littleEndian(QStringEncoder::Utf16LE);
    // QStringEncoder writes no byte order mark unless asked to, so this row puts FF FE in front
    // itself. The row without a mark uses the bare result.
    const QByteArray utf16 = "\xFF\xFE" + QByteArray(littleEndian(lines("\r\n")));
    const QString utf8 = QStringLiteral("zapisany w UTF-8, więc trener przekształca go na znaki Windows-1250");
    const QString lf = QStringLiteral("kończy wiersze na znaku LF");

    QTest::newRow("Windows-1250, CR LF") << Cp1250::fromUnicode(lines("\r\n")).value() << QStringList() << true;
    QTest::newRow("Windows-1250, LF") << Cp1250::fromUnicode(lines("\n")).value() << QStringList{lf} << true;
    QTest::newRow("UTF-8, LF") << lines("\n").toUtf8() << QStringList{utf8, lf} << true;
    QTest::newRow("UTF-8 BOM") << "\xEF\xBB\xBF" + lines("\r\n").toUtf8()
                               << QStringList{QStringLiteral("UTF-8 ze znacznikiem BOM")} << true;
    QTest::newRow("UTF-16 LE") << utf16 << QStringList{QStringLiteral("UTF-16 LE")} << true;
    QTest::newRow("UTF-16 LE without BOM") << QByteArray(littleEndian(lines("\r\n")))
                                           << QStringList{QStringLiteral("UTF-16 LE bez znacznika BOM")} << true;
    // In this form ó is the letter o followed by a separate accent. Windows-1250 has ó as one
    // character, so the two must be joined again before the words can be compared.
    QTest::newRow("UTF-8, accents combined with their letters")
        << lines("\n").normalized(QString::NormalizationForm_D).toUtf8() << QStringList{utf8, lf} << true;
    // źródło, kura, buty, as an editor saves them in ISO-8859-2.
    QTest::newRow("ISO-8859-2") << QByteArray("\xBCr*d\xB3o*\xF3\r\nk*ra*u\r\nb*ty*u\r\n\xBCr*d\xB3o*\xF3\r\nb*ty*u\r\n")
                                << QStringList{QStringLiteral("zapisany w ISO-8859-2 (Latin-2)")} << true;
    // ж has no place in Windows-1250, so this row is not clean. Its list is checked for the note
    // alone, and the count in the note has to be 1.
    QTest::newRow("outside Windows-1250") << (lines("\r\n") + QStringLiteral("ж*uk*u\r\n")).toUtf8()
                                          << QStringList{utf8, QStringLiteral("jest 1: trener pokaże każdy jako „?”")}
                                          << false;
}

void TestLista::saysWhichConversionTheTrainerApplies()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, said);
    QFETCH(bool, clean);

    const QString path = write(QStringLiteral("WyrazyU.Txt"), data);
    const CheckReport report = checkWordFile(path, WordSets::find(1), m_dictionary);
    if (clean) {
        // Converted, the words are read and judged as in a Windows-1250 file.
        QCOMPARE(issuesOf(report.problems), QList<Issue>());
        QCOMPARE(report.leftCount, 1);
        QCOMPARE(report.rightCount, 2);
    }
    // Encoding and line ends are said in one note, not in two, so a row with two parts looks for
    // both in the same text.
    QCOMPARE(report.notes.size(), said.isEmpty() ? 0 : 1);
    for (const QString &part : said)
        QVERIFY2(report.notes.first().contains(part), qPrintable(report.notes.first()));

    // sprawdz prints it.
    run({QStringLiteral("sprawdz"), path, QStringLiteral("--slownik=") + m_dictionary});
    for (const QString &part : said)
        QVERIFY2(m_out.contains(part), qPrintable(m_out));
}

void TestLista::unknownPairSkipsOtherPairCheck()
{
    const QByteArray data = wordFile({"g*ra*ó", "mu*a*ch", "b*ty*u", "g*ra*ó", "b*ty*u"});
    const QString unnamed = write(QStringLiteral("moja-lista.txt"), data);
    QCOMPARE(issuesOf(checkWordFile(unnamed, pairFromFileName(unnamed), m_dictionary).problems), QList<Issue>());

    // The option names the pair where the file name cannot.
    QCOMPARE(run({QStringLiteral("--zestaw"), QStringLiteral("u"), QStringLiteral("sprawdz"), unnamed,
                  QStringLiteral("--slownik=") + m_dictionary}),
             1);
    QVERIFY2(m_out.contains(QStringLiteral("wiersz 2: „ch” należy do zestawu h/ch")), qPrintable(m_out));
}

void TestLista::missingDictionarySkipsSpelling_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<Issue>>("issues");
    // buti is a misspelling that a dictionary would catch; without one nothing may be said about
    // it, as the tool cannot know.
    QTest::newRow("misspelt word") << QStringLiteral("b*ti*u") << QList<Issue>();
    // The words dictionaries lack are known without one.
    QTest::newRow("mur and mór") << QStringLiteral("m*r*u") << QList<Issue>{Issue::BothSpellingsAreWords};
}

void TestLista::missingDictionarySkipsSpelling()
{
    QFETCH(QString, line);
    QFETCH(QList<Issue>, issues);

    const QString path = write(QStringLiteral("WyrazyU.Txt"), wordFile({"g*ra*ó", line, "b*ty*u", "g*ra*ó", "b*ty*u"}));
    // The path names a file that does not exist. The report must still come, with one note that
    // names the package to install.
    const CheckReport report = checkWordFile(path, WordSets::find(1), m_dir.filePath(QStringLiteral("brak")));
    QCOMPARE(issuesOf(report.problems), issues);
    QCOMPARE(report.notes.size(), 1);
    QVERIFY(report.notes.first().contains(QStringLiteral("wpolish")));
}

void TestLista::warnsWhenOneSpellingPrevails_data()
{
    // The limits themselves are allowed: 9 of 20 is 45 % and 11 of 20 is 55 %, both without a
    // warning. 11 of 25 is 44 % and is warned about.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("warned");
    QTest::newRow("half and half") << 10 << 10 << false;
    QTest::newRow("45 % left") << 9 << 11 << false;
    QTest::newRow("55 % left") << 11 << 9 << false;
    QTest::newRow("40 % left") << 8 << 12 << true;
    QTest::newRow("60 % left") << 12 << 8 << true;
    QTest::newRow("44 % left") << 11 << 14 << true;
}

void TestLista::warnsWhenOneSpellingPrevails()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, warned);

    QStringList lines;
    for (int i = 0; i < left; ++i)
        lines << QStringLiteral("g*ra*ó");
    for (int i = 0; i < right; ++i)
        lines << QStringLiteral("k*ra*u");
    // The last two lines are not drawn, so left and right are exactly the drawn lines. That
    // leftCount equals left shows that the góra added here is not counted.
    lines << QStringLiteral("g*ra*ó") << QStringLiteral("k*ra*u"); // never drawn
    const QString path = write(QStringLiteral("WyrazyU.Txt"), wordFile(lines));
    const CheckReport report = checkWordFile(path, WordSets::find(1), m_dictionary);
    QCOMPARE(issuesOf(report.problems), QList<Issue>());
    QCOMPARE(report.leftCount, left);
    QCOMPARE(report.notes.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY2(report.notes.first().contains(QStringLiteral("od 45 do 55 %")), qPrintable(report.notes.first()));
}

void TestLista::sprawdzExitStatus_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // The same five lines are saved under two names: as WyrazyU.Txt they are clean, while as
    // WyrazyH.Txt each of the five fillings belongs to another pair, which makes the five problems
    // of the second row.
    write(QStringLiteral("WyrazyU.Txt"), wordFile({"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "b*ty*u"}));
    write(QStringLiteral("WyrazyH.Txt"), wordFile({"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "b*ty*u"}));
    QDir(m_dir.path()).mkpath(QStringLiteral("folder.Txt"));

    QTest::newRow("clean") << QStringLiteral("WyrazyU.Txt") << 0 << QStringLiteral("Nie znalazłem problemów.");
    QTest::newRow("problems") << QStringLiteral("WyrazyH.Txt") << 1 << QStringLiteral("Problemów: 5.");
    // What the trainer's error box says in English ("File not found"), in Polish.
    QTest::newRow("missing file") << QStringLiteral("brak.Txt") << 2 << QStringLiteral("brak.Txt: nie ma takiego pliku.");
    QTest::newRow("missing folder") << QStringLiteral("Dane/WyrazyU.Txt") << 2
                                    << QStringLiteral("WyrazyU.Txt: nie ma folderu, w którym miałby leżeć ten plik.");
    // Where the trainer only says "File access denied", sprawdz says why.
    QTest::newRow("folder") << QStringLiteral("folder.Txt") << 2 << QStringLiteral("folder.Txt: to folder, a nie plik.");
    // resize gives the file its length without writing any content. 5 times 1024 times 1024 bytes
    // are 5120 KiB, the number the message has to show, against the limit of 1024 KiB.
    QFile big(m_dir.filePath(QStringLiteral("duzy.Txt")));
    if (big.open(QIODevice::WriteOnly))
        big.resize(5 * 1024 * 1024);
    QTest::newRow("5 MB") << QStringLiteral("duzy.Txt") << 2
                          << QStringLiteral("plik ma 5120 KiB, a trener czyta pliki list i zasad najwyżej do 1024 KiB");
}

void TestLista::sprawdzExitStatus()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, message);

    // Here the option and its value are two arguments, while other tests write them as one with an
    // equals sign, so both forms are covered.
    QCOMPARE(run({QStringLiteral("sprawdz"), m_dir.filePath(file), QStringLiteral("--slownik"), m_dictionary}),
             status);
    // Findings go to the output and failures to the error stream; the two are joined so one column
    // of messages serves all the rows.
    QVERIFY2((m_out + m_err).contains(message), qPrintable(m_out + m_err));
}

void TestLista::wrongCommandShowsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{"popraw", "a.txt"};
    QTest::newRow("napraw without output") << QStringList{"napraw", "a.txt"};
    QTest::newRow("unknown pair") << QStringList{"--zestaw", "x", "sprawdz", "a.txt"};
    QTest::newRow("option without value") << QStringList{"sprawdz", "a.txt", "--slownik"};
}

void TestLista::wrongCommandShowsUsage()
{
    QFETCH(QStringList, arguments);
    // A wrong command line ends with 2 and explains itself on the error stream alone, so output
    // sent on to a file does not get the help text mixed into it.
    QCOMPARE(run(arguments), 2);
    QVERIFY(m_err.startsWith(QStringLiteral("Użycie:")));
    QVERIFY(m_out.isEmpty());
}

void TestLista::naprawRoundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");

    // napraw adds the first two words again at the end, because the trainer does not draw the last
    // two lines of a list. Three words thus become five lines, and each of the three can be asked.
    const QStringList withTail = {"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "k*ra*u"};
    QTest::newRow("UTF-8, LF, stars") << QStringLiteral("g*ra*ó\nk*ra*u\nb*ty*u\n").toUtf8() << withTail;
    QTest::newRow("UTF-8 with BOM, brackets")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("g[ó]ra\r\nk[u]ra\r\nb[u]ty").toUtf8() << withTail;
    // Covers what a hand-typed list may contain: blanks and a tab around the parts, empty lines
    // and a star at the end of a line. All of it has to disappear without a change to the words.
    QTest::newRow("Windows-1250, CR only, blanks and empty lines")
        << Cp1250::fromUnicode(u"  g * ra * ó \r\r\tk[u]ra\rb*ty*u*\r\r").value() << withTail;
    // Five lines in and five lines out: a list that already has its repeated lines must not get
    // two more.
    QTest::newRow("already in the trainer's format") << wordFile(withTail) << withTail;
    const QString brackets = QStringLiteral("g[ó]ra\r\nk[u]ra\r\nb[u]ty\r\n");
    QStringEncoder littleEndian(QStringEncoder::Utf16LE);
    QStringEncoder bigEndian(QStringEncoder::Utf16BE);
    QTest::newRow("UTF-16 LE without BOM") << QByteArray(littleEndian(brackets)) << withTail;
    QTest::newRow("UTF-16 BE with BOM") << "\xFE\xFF" + QByteArray(bigEndian(brackets)) << withTail;
    QTest::newRow("UTF-8, accents combined with their letters")
        << brackets.normalized(QString::NormalizationForm_D).toUtf8() << withTail;
    QTest::newRow("ISO-8859-2") << QByteArray("\xBCr[\xF3]d\xB3o\nk[u]ra\nb[u]ty\n")
                                << QStringList{"źr*dło*ó", "k*ra*u", "b*ty*u", "źr*dło*ó", "k*ra*u"};
    // With one word there is no second to repeat, so the same word fills both added lines.
    QTest::newRow("one word") << QStringLiteral("wie[ż]a").toUtf8()
                              << QStringList{"wie*a*ż", "wie*a*ż", "wie*a*ż"};
    QTest::newRow("gaps at the edges, brackets")
        << QStringLiteral("[h]erbata\nda[ch]\nmu[ch]a\n").toUtf8()
        << QStringList{" *erbata*h", "da* *ch", "mu*a*ch", " *erbata*h", "da* *ch"};
    QTest::newRow("rz at the start, brackets") << QStringLiteral("[rz]eka\nwie[ż]a\nb[rz]eg").toUtf8()
                                               << QStringList{" *eka*rz", "wie*a*ż", "b*eg*rz", " *eka*rz", "wie*a*ż"};
    // The blank that stands for the empty side of the gap is missing in the first line, where
    // napraw puts it in; on the other lines the blanks at the edges mean nothing and are dropped.
    QTest::newRow("gaps at the edges, stars")
        << QStringLiteral("*cho*u\n  g*ra*ó\n k*ra*u \n").toUtf8()
        << QStringList{" *cho*u", "g*ra*ó", "k*ra*u", " *cho*u", "g*ra*ó"};
    QTest::newRow("gaps at the edges, the trainer's own form")
        << wordFile({" *erbata*h", "da* *ch", "mu*a*ch", " *erbata*h", "da* *ch"})
        << QStringList{" *erbata*h", "da* *ch", "mu*a*ch", " *erbata*h", "da* *ch"};
    // Here the last two lines repeat words 2 and 3 and not the first two. Both are among the drawn
    // lines all the same, so the list is left as it is.
    QTest::newRow("last lines repeat the list")
        << QStringLiteral("o[rz]ech\nwie[ż]a\nb[rz]eg\nwie[ż]a\nb[rz]eg\n").toUtf8()
        << QStringList{"o*ech*rz", "wie*a*ż", "b*eg*rz", "wie*a*ż", "b*eg*rz"};
}

void TestLista::naprawRoundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);

    const QString input = write(QStringLiteral("od-nauczyciela.txt"), text);
    // WyrazyRT is none of the names that stand for a pair, so napraw takes the rows of all three
    // pairs under this one output name. The file is removed first because napraw does not write
    // over an existing one.
    const QString output = m_dir.filePath(QStringLiteral("WyrazyRT.Txt"));
    QFile::remove(output);
    QCOMPARE(run({QStringLiteral("napraw"), input, output}), 0);
    QCOMPARE(entriesOf(output), entries);

    // Reads the raw bytes, as entriesOf shows the words but not how their lines end.
    const QByteArray written = [&] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(written.endsWith("\r\n"));
    // With both counts equal to the number of entries, each line feed has its carriage return and
    // there is no empty line between the words.
    QCOMPARE(written.count("\r\n"), entries.size());
    QCOMPARE(written.count('\n'), entries.size());

    // The pair is found from the filling of the first entry, the text after the second star: "
    // *erbata*h" gives h and so the pair h/ch. The written list then has to pass the same check as
    // any other.
    const WordPair pair = pairOfFilling(Cp1250::fromUnicode(entries.first().section('*', 2)).value());
    const CheckReport report = checkWordFile(output, pair, m_dictionary);
    QCOMPARE(issuesOf(report.problems), QList<Issue>());
}

void TestLista::naprawRefuses_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Issue>("issue");
    QTest::addColumn<int>("line");

    const QString any = QStringLiteral("wynik.txt");
    QTest::newRow("not in Windows-1250") << any << QStringLiteral("g[ó]ra\n\nж[u]k\n").toUtf8() << Issue::NotInCp1250
                                         << 3;
    QTest::newRow("RZ in capitals") << any << QByteArray("mo[RZ]e") << Issue::FillingNotAccepted << 1;
    // The pair comes from the name of the output here, so rz in a list meant for WyrazyU.Txt is
    // refused. The rows with the neutral name give no pair.
    QTest::newRow("another pair") << QStringLiteral("WyrazyU.Txt") << QStringLiteral("g[ó]ra\nmo[rz]e").toUtf8()
                                  << Issue::OtherPair << 2;
    QTest::newRow("no gap") << any << QStringLiteral("góra").toUtf8() << Issue::NoGap << 1;
    QTest::newRow("only the gap, brackets") << any << QByteArray("g[ó]ra\n[ch]") << Issue::GapAtEdge << 2;
    QTest::newRow("only the gap, stars") << any << QByteArray("* *ch") << Issue::GapAtEdge << 1;
    QTest::newRow("four parts") << any << QByteArray("g*r*a*u") << Issue::TooManyFields << 1;
    QTest::newRow("two parts") << any << QByteArray("mu*cha") << Issue::MissingField << 1;
    // The word has 20 letters, but its entry is longer: 14 letters, a star, 5 letters, a star and
    // the filling make 22 bytes.
    QTest::newRow("over 20 bytes") << any << QByteArray("abcdefghijklmn[u]opqrs") << Issue::TooLong << 1;
    QTest::newRow("tab inside") << any << QByteArray("g\tr[u]a") << Issue::ControlCharacter << 1;
    QTest::newRow("no words") << any << QByteArray("\n \r\n") << Issue::EmptyFile << 0;
    // Puts the byte C3, the first half of a two-byte UTF-8 letter, in front of a bracket, so the
    // letter has no second half. Just one line is spoiled, and the finding must name it.
    QTest::newRow("a letter cut in UTF-8") << any << QStringLiteral("g[ó]ra\nr[ó]ża\nmo[ż]e\nk[u]ra").toUtf8().replace("mo", "m\xC3")
                                           << Issue::NotInCp1250 << 3;
}

void TestLista::naprawRefuses()
{
    QFETCH(QString, output);
    QFETCH(QByteArray, text);
    QFETCH(Issue, issue);
    QFETCH(int, line);

    const QString input = write(QStringLiteral("od-nauczyciela.txt"), text);
    const QString outputPath = m_dir.filePath(output);
    QFile::remove(outputPath);
    // The command runs first, to show that a refused list leaves no output file, not even an empty
    // one. convertText is then called with the same text, because it gives the kind and the line
    // of the finding itself and not their Polish wording.
    QCOMPARE(run({QStringLiteral("napraw"), input, outputPath}), 1);
    QVERIFY(!QFile::exists(outputPath));

    const Conversion conversion = convertText(text, pairFromFileName(output));
    QCOMPARE(issuesOf(conversion.problems), QList<Issue>{issue});
    QCOMPARE(conversion.problems.first().line, line);
    QVERIFY(conversion.data.isEmpty());
    if (line > 0)
        QVERIFY2(m_out.contains(QStringLiteral("wiersz %1:").arg(line)), qPrintable(m_out));
}

void TestLista::naprawFitsAtMost253Words()
{
    // 253 different words and the two repeated lines make 255, the most a list can hold. One more
    // word would need 256 lines, so it must give the one finding TooManyWords and not a list cut
    // short.
    QByteArray text;
    for (int i = 0; i < 253; ++i)
        text += "a" + QByteArray::number(i) + "[u]b\n";
    const Conversion fits = convertText(text, WordSets::find(1));
    QCOMPARE(issuesOf(fits.problems), QList<Issue>());
    QCOMPARE(fits.lineCount, 255);

    const Conversion tooMany = convertText(text + "zz[u]b\n", WordSets::find(1));
    QCOMPARE(issuesOf(tooMany.problems), QList<Issue>{Issue::TooManyWords});
}

void TestLista::naprawNeverOverwrites_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::newRow("existing output") << false;
    QTest::newRow("output is the input") << true;
}

void TestLista::naprawNeverOverwrites()
{
    QFETCH(bool, sameFile);

    const QByteArray teacher = QStringLiteral("g[ó]ra\nk[u]ra\n").toUtf8();
    const QByteArray existing("stara lista\r\n");
    const QString input = write(QStringLiteral("od-nauczyciela.txt"), teacher);
    // In the second row the output is the input itself, where writing would destroy the teacher's
    // only copy of the words.
    const QString output = sameFile ? input : write(QStringLiteral("WyrazyU.Txt"), existing);

    QCOMPARE(run({QStringLiteral("napraw"), input, output}), 2);
    // The way out names the lists the trainer reads.
    QVERIFY2(m_err.contains(sameFile ? QStringLiteral("ten sam plik") : QStringLiteral("WyrazyU.Txt, WyrazyH.Txt i WyrazyRZ.Txt")),
             qPrintable(m_err));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The status alone would not show a file that was emptied before the refusal, so its bytes are
    // compared with what stood there before.
    QCOMPARE(file.readAll(), sameFile ? teacher : existing);
}

// A UTF-8 list with one line typed in Windows-1250 is written as the teacher meant it.
void TestLista::naprawReadsEachLineOfAMostlyUtf8Text()
{
    // The third line holds ł as one Windows-1250 byte, which is not valid UTF-8. Taking the whole
    // text as Windows-1250 because of it would spoil the ó of the first two lines, so each line
    // has to be read by itself.
    const QByteArray text = QStringLiteral("g[ó]ra\nr[ó]ża\n").toUtf8() + Cp1250::fromUnicode(u"p[u]łapka\n").value();
    const QString input = write(QStringLiteral("od-nauczyciela.txt"), text);
    const QString output = m_dir.filePath(QStringLiteral("WyrazyU.Txt"));
    QFile::remove(output);
    QCOMPARE(run({QStringLiteral("napraw"), input, output}), 0);
    QVERIFY2(m_out.contains(QStringLiteral("Wiersz 3 nie był zapisany w UTF-8")), qPrintable(m_out));
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith(wordFile({"g*ra*ó", "r*ża*ó", "p*łapka*u"})));
}

void TestLista::sprawdzSaysWhichLinesAreNotUtf8()
{
    const QByteArray text = QStringLiteral("g*ra*ó\nr*ża*ó\nk*ra*u\n").toUtf8() + Cp1250::fromUnicode(u"b*ty*u\ng*ra*ó\n").value();
    const QString path = write(QStringLiteral("WyrazyU.Txt"), text);
    run({QStringLiteral("sprawdz"), path, QStringLiteral("--slownik=") + m_dictionary});
    QVERIFY2(m_out.contains(QStringLiteral("wiersz 5 nie jest zapisany w UTF-8")), qPrintable(m_out));
}

// A named pipe given as the dictionary is refused at once instead of waiting for a writer.
void TestLista::dictionaryThatIsAPipe()
{
    const QString pipe = m_dir.filePath(QStringLiteral("potok"));
    // Opening a pipe for reading normally waits until another process opens it for writing.
    // Nothing writes to this one, so a command that simply opened it would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString path = write(QStringLiteral("WyrazyU.Txt"), wordFile({"g*ra*ó", "b*ti*u", "b*ty*u", "g*ra*ó", "b*ty*u"}));
    // The list holds the misspelt buti, yet the status is 0: without a usable dictionary the
    // spelling is left out and the output says so.
    QCOMPARE(run({QStringLiteral("sprawdz"), path, QStringLiteral("--slownik"), pipe}), 0);
    QVERIFY2(m_out.contains(QStringLiteral("pisowni wyrazów nie sprawdzam")), qPrintable(m_out));
}

// The child's notebook for a parent: the words by set, each with its misses, its day and
// its rule (of the user's own lists), and the rules missed most.
void TestLista::powtorkaPrintsTheNotebook()
{
    const QString home = m_dir.filePath(QStringLiteral("xdg"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/pisomir/Dane")));
    write(QStringLiteral("xdg/pisomir/Dane/ZasadyU.Txt"), wordFile({"góra*ó niewymienne – zapamiętaj"}));
    // The order in the file is not the one expected on the screen: mucha comes first but its set
    // is shown second, and góra stands before kura although its day is later. The third field is
    // the day of the next practice and the fourth the number of misses.
    write(QStringLiteral("xdg/pisomir/Powtorka.Txt"),
          QStringLiteral("# zeszyt\n"
                         "mucha\th/ch\t2026-12-17\t1\t2\t2026-12-10\tmu*a*ch\n"
                         "góra\tó/u\t2026-12-14\t3\t0\t2026-12-13\tg*ra*ó\n"
                         "kura\tó/u\t2026-12-12\t1\t0\t2026-12-12\tk*ra*u\n").toUtf8());
    // XDG_DATA_HOME is changed just for this one call and put back before the first check, because
    // a failed check returns at once. If it was not set, it is left empty, which the XDG rules
    // treat like a variable that is not set.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    const int status = run({QStringLiteral("powtorka")});
    qputenv("XDG_DATA_HOME", dataHome);
    QCOMPARE(status, 0);
    // value gives an empty string for a line that is not there, so an output that is too short
    // fails a comparison instead of reading past the list.
    const QStringList lines = m_out.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Zeszyt powtórek %1/pisomir/Powtorka.Txt: 3 wyrazy.").arg(home));
    // By set, the earliest day first; the rule of the list, else the word's own.
    const qsizetype ou = lines.indexOf(QStringLiteral("Wyrazy z ó/u (wyraz, błędy, powtórka, zasada):"));
    QVERIFY2(ou > 0, qPrintable(m_out));
    QVERIFY(lines.value(ou + 1).startsWith(QStringLiteral("  kura ")));
    QVERIFY(lines.value(ou + 2).startsWith(QStringLiteral("  góra ")));
    QVERIFY(lines.value(ou + 2).endsWith(QStringLiteral("3 2026-12-14  ó niewymienne – zapamiętaj")));
    QVERIFY(lines.value(ou + 4).startsWith(QStringLiteral("Wyrazy z h/ch")));
    QVERIFY(lines.value(ou + 5).startsWith(QStringLiteral("  mucha ")));
    QVERIFY(lines.value(ou + 5).endsWith(QStringLiteral("1 2026-12-17  –"))); // no rule shows in mucha itself
    const qsizetype most = lines.indexOf(QStringLiteral("Zasady, przy których było najwięcej błędów:"));
    QVERIFY(most > ou);
    // góra was missed 3 times and its rule comes from the rule file written above, so that rule
    // leads with 3.
    QCOMPARE(lines.value(most + 1), QStringLiteral("    3  ó niewymienne – zapamiętaj"));

    // Another program's file is no notebook, and the tool says so.
    QCOMPARE(run({QStringLiteral("powtorka"), write(QStringLiteral("obraz.png"), "\x89PNG\r\n")}), 2);
    QVERIFY2(m_err.contains(QStringLiteral("nie jest zeszytem powtórek")), qPrintable(m_err));
    // The length is given because the content has zero bytes, at which a plain string literal
    // would be cut. The literal is split after 7F because the E that follows would otherwise be
    // read as part of the hexadecimal number.
    QCOMPARE(run({QStringLiteral("powtorka"), write(QStringLiteral("program.bin"), QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\n\x81\x02", 13))}), 2);
    QVERIFY2(m_err.contains(QStringLiteral("nie jest zeszytem powtórek")), qPrintable(m_err));
}

// A line a parent spoiled is named with its number and what is wrong; the words of the
// other lines are shown, and what the trainer set aside is named too.
void TestLista::powtorkaNamesSpoiledLines()
{
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("zeszyt"))));
    const QString notebook = write(QStringLiteral("zeszyt/Powtorka.Txt"),
                                   QStringLiteral("# zeszyt\n"
                                                  "góra\tó/u\t2026-12-14\t3\t0\t2026-12-13\tg*ra*ó\n"
                                                  "kura\tó/u\t2026-14-12\t1\t0\t2026-12-12\tk*ra*u\n")
                                       .toUtf8());
    QCOMPARE(run({QStringLiteral("powtorka"), notebook}), 1);
    QVERIFY2(m_out.contains(QStringLiteral("Powtorka.Txt: 1 wyraz.")), qPrintable(m_out));
    QVERIFY2(m_out.contains(QStringLiteral("  wiersz 3: zła data powtórki „2026-14-12” (rok-miesiąc-dzień)\n"
                                           "      kura\tó/u")),
             qPrintable(m_out));

    // The trainer set a whole file aside: no notebook yet, but that one is named.
    QVERIFY(QFile::rename(notebook, m_dir.filePath(QStringLiteral("zeszyt/Powtorka.nieczytelny.Txt"))));
    // A notebook that does not exist yet is an ordinary state before the first mistake, so the
    // status is 0 and not 2. The file set aside beside it must still be mentioned.
    QCOMPARE(run({QStringLiteral("powtorka"), notebook}), 0);
    QVERIFY2(m_out.contains(QStringLiteral("jeszcze nie ma")), qPrintable(m_out));
    QVERIFY2(m_out.contains(QStringLiteral("Obok leży %1: tego, co w nim jest, trener nie mógł odczytać.")
                                .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("zeszyt/Powtorka.nieczytelny.Txt"))))),
             qPrintable(m_out));
}

// Names saved by older systems in Windows-1250 or Latin-2 are not UTF-8: "Słowa" with ł as
// byte B3. The commands open and write exactly the files named.
void TestLista::takesFileNamesAsTheirBytes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("input not UTF-8") << QByteArray("S\xB3owa.txt") << QByteArray("WyrazyU.Txt");
    QTest::newRow("both not UTF-8") << QByteArray("S\xB3owa.txt") << QByteArray("Wyrazy\xB3U.Txt");
    QTest::newRow("stray byte after a Polish letter")
        << QStringLiteral("Słowa").toUtf8() + "\xFF.txt" << QStringLiteral("Wyrazy żółte").toUtf8() + "\xC5.Txt";
}

void TestLista::takesFileNamesAsTheirBytes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    // A folder of its own for each row, inside the shared one, so that the count of files at the
    // end sees nothing from other tests.
    const QTemporaryDir dir(m_dir.filePath(QStringLiteral("nazwy-XXXXXX")));
    QVERIFY(dir.isValid());
    // The names are joined as bytes from here on. Passing them through QString could replace the
    // bytes that are not UTF-8 and so name another file.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // QTemporaryDir cannot remove them: Qt spells every name as UTF-8.
    const auto removeFiles = qScopeGuard([&] {
        ::unlink((folder + input).constData());
        ::unlink((folder + output).constData());
    });
    const QByteArray list = QStringLiteral("g[ó]ra\nk[u]ra\nb[u]ty\n").toUtf8();
    // O_EXCL makes the call fail if the name is already there, so the fixture is surely the file
    // created here. System calls are used because they take the name as the bytes it is.
    const int fd = ::open((folder + input).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, list.constData(), size_t(list.size())), ssize_t(list.size()));
    ::close(fd);

    const QByteArray dictionary = QFile::encodeName(m_dictionary);
    QCOMPARE(runProgram({"--zestaw", "u", "--slownik", dictionary, "sprawdz", folder + input}), 1);
    QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
    QVERIFY2(m_out.contains(QStringLiteral("wiersz 1:")), qPrintable(m_out));

    QCOMPARE(runProgram({"--zestaw", "u", "napraw", folder + input, folder + output}), 0);
    QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
    struct stat written {};
    QVERIFY(::stat((folder + output).constData(), &written) == 0);
    QVERIFY(written.st_size > 0);
    // Nothing written under another name: Qt's QDir would not list these names at all.
    DIR *entries = ::opendir(folder.constData());
    QVERIFY(entries);
    int files = 0;
    // Adds one for each regular file, so the entries for the folder itself and its parent do not
    // count. Two are expected, the input and the output; a third would be a copy under a changed
    // name.
    while (const dirent *entry = ::readdir(entries))
        files += entry->d_type == DT_REG;
    ::closedir(entries);
    QCOMPARE(files, 2);

    // Closes the circle: the file napraw wrote under that name is opened again under the same
    // bytes and passes.
    QCOMPARE(runProgram({"--zestaw", "u", "--slownik", dictionary, "sprawdz", folder + output}), 0);
    QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
}

// Also the failures only Windows names (a share down, a name it refuses) are said in a
// sentence of their own, to be written after "Nie można zapisać pliku X: ".
void TestLista::everyFailureHasASentenceOfItsOwn()
{
    QSet<QString> said;
    // Goes through the enumeration by number and so relies on Other being its last value and on no
    // gaps between them. A kind added after Other would not be tested.
    for (int kind = 0; kind <= int(SystemFailure::Other); ++kind) {
        const QString sentence = failureInPolish(SystemFailure(kind), 1234);
        // A small first letter because the sentence follows a colon, a full stop because it ends
        // the message, and no sentence twice so that two causes can be told apart.
        QVERIFY2(sentence.front().isLower() && sentence.endsWith(u'.') && !said.contains(sentence), qPrintable(sentence));
        said.insert(sentence);
    }
    QCOMPARE(failureInPolish(SystemFailure::Other, 1234), QStringLiteral("błąd systemu nr 1234."));
}

// The trainer's error box keeps its English texts, keyed by the system's code; the tool
// says each of them, and what the box leaves at "I/O error", in Polish.
void TestLista::reasonsAreSaidInPolish_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("pathMissing");
    QTest::addColumn<QString>("trainerSays");
    QTest::addColumn<QString>("toolSays");
    const QString noFolder = QStringLiteral("nie ma folderu, w którym miałby leżeć ten plik.");
    const QString noRight = QStringLiteral("brak uprawnień do tego pliku albo do jego folderu.");
    const QString diskFull = QStringLiteral("na dysku nie ma już miejsca.");
    // The same system code stands for two causes: the file is missing or its folder is.
    // pathMissing tells which, and both the trainer's text and the tool's change with it.
    QTest::newRow("no file") << ENOENT << false << "File not found" << "nie ma takiego pliku.";
    QTest::newRow("no folder") << ENOENT << true << "Invalid filename" << noFolder;
    QTest::newRow("a file in place of the folder") << ENOTDIR << true << "Invalid filename" << noFolder;
    QTest::newRow("no right") << EACCES << false << "File access denied" << noRight;
    QTest::newRow("not allowed") << EPERM << false << "File access denied" << noRight;
    QTest::newRow("a folder") << EISDIR << false << "File access denied" << "to folder, a nie plik.";
    QTest::newRow("too many open files") << EMFILE << false << "Too many open files"
                                         << "otwartych jest za dużo plików; zamknij inne programy i spróbuj jeszcze raz.";
    QTest::newRow("too many in the system") << ENFILE << false << "Too many open files"
                                            << "otwartych jest za dużo plików; zamknij inne programy i spróbuj jeszcze raz.";
    // The numbers in the trainer's texts are those of Linux, such as 28 for ENOSPC and 122 for
    // EDQUOT. The trainer shows just the number here, while the tool has a sentence for the cause.
    QTest::newRow("disk full") << ENOSPC << false << "I/O error 28" << diskFull;
    QTest::newRow("quota") << EDQUOT << false << "I/O error 122" << diskFull;
    QTest::newRow("read-only disk") << EROFS << false << "I/O error 30" << "dysk jest tylko do odczytu.";
    QTest::newRow("file size limit") << EFBIG << false << "I/O error 27"
                                     << "plik byłby większy, niż pozwala ograniczenie rozmiaru plików.";
    QTest::newRow("name too long") << ENAMETOOLONG << false << "I/O error 36" << "nazwa pliku albo ścieżka jest za długa.";
    QTest::newRow("disk error") << EIO << false << "I/O error 5" << "dysk zgłosił błąd odczytu albo zapisu.";
    QTest::newRow("busy") << ETXTBSY << false << "I/O error 26"
                          << "plik jest zajęty przez inny program; zamknij go i spróbuj jeszcze raz.";
    // A code without a sentence of its own still gives its number, so the message is never empty.
    QTest::newRow("any other") << EXDEV << false << "I/O error 18" << "błąd systemu nr 18.";
}

void TestLista::reasonsAreSaidInPolish()
{
    QFETCH(int, code);
    QFETCH(bool, pathMissing);
    QFETCH(QString, trainerSays);
    QFETCH(QString, toolSays);
    const InOutError error(code, pathMissing);
    QCOMPARE(error.message(), trainerSays);
    QCOMPARE(reasonOf(error), toolSays);
}

// Each command that cannot read or write a file says why in Polish.
void TestLista::commandsSayWhyInPolish_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<int>("status");
    const QString list = write(QStringLiteral("od-nauczyciela.txt"), QByteArray("g[ó]ra\nk[u]ra\nb[u]ty\nst[ó]ł\n"));
    const QString readOnly = m_dir.filePath(QStringLiteral("tylko-odczyt"));
    QVERIFY(QDir().mkpath(readOnly));
    const QString listThere = readOnly + QStringLiteral("/WyrazyU.Txt");
    // QFile::copy does not replace an existing file, so one left from before has to go first. The
    // output in the folder limit is removed for a like reason: napraw would refuse an existing
    // file before it came to the size limit.
    QFile::remove(listThere);
    QFile::remove(m_dir.filePath(QStringLiteral("limit/WyrazyU.Txt")));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("limit"))));
    // The copy is made while the folder can still be written to; the test takes the right away
    // later, for the rows that ask for it. No rule file is put beside the list, which is what the
    // row about the rule file needs.
    QVERIFY(QFile::copy(write(QStringLiteral("WyrazyU.Txt"), wordFile({"g*ra*ó", "k*ra*u", "b*ty*u", "g*ra*ó", "b*ty*u"})),
                        listThere));
    const QString missing = m_dir.filePath(QStringLiteral("brak.Txt"));
    const QString noFolder = m_dir.filePath(QStringLiteral("nie-ma/WyrazyU.Txt"));
    const QString noRight = QStringLiteral("brak uprawnień do tego pliku albo do jego folderu.");
    QTest::newRow("sprawdz without its file") << QStringList{"sprawdz", missing, "--slownik", m_dictionary}
                                              << QStringLiteral("Nie można odczytać pliku %1: nie ma takiego pliku.\n").arg(missing)
                                              << false << qint64(0) << 2;
    QTest::newRow("sprawdz without its folder")
        << QStringList{"sprawdz", noFolder, "--slownik", m_dictionary}
        << QStringLiteral("Nie można odczytać pliku %1: nie ma folderu, w którym miałby leżeć ten plik.\n").arg(noFolder)
        << false << qint64(0) << 2;
    QTest::newRow("sprawdz without its rule file")
        << QStringList{"sprawdz", listThere, "--slownik", m_dictionary}
        << QStringLiteral("Pliku zasad %1/ZasadyU.Txt nie można odczytać: nie ma takiego pliku. Pod oceną trener pokaże "
                          "tylko zasady widoczne z wyglądu wyrazu.\n").arg(readOnly)
        << false << qint64(0) << 0;
    QTest::newRow("napraw into no folder")
        << QStringList{"napraw", list, noFolder}
        << QStringLiteral("Nie można zapisać pliku %1: nie ma folderu, w którym miałby leżeć ten plik.\n").arg(noFolder)
        << false << qint64(0) << 2;
    QTest::newRow("napraw into a read-only folder")
        << QStringList{"napraw", list, readOnly + QStringLiteral("/nowa.Txt")}
        << QStringLiteral("Nie można zapisać pliku %1/nowa.Txt: %2\n").arg(readOnly, noRight) << true << qint64(0) << 2;
    // The limit is 8 bytes, which the first line g*ra*ó with its CR LF fills exactly. The list has
    // four words, so the write has to fail after the file was opened.
    QTest::newRow("napraw beyond the file size limit")
        << QStringList{"napraw", list, m_dir.filePath(QStringLiteral("limit/WyrazyU.Txt"))}
        << QStringLiteral("Nie można zapisać pliku %1: plik byłby większy, niż pozwala ograniczenie rozmiaru plików.\n")
               .arg(m_dir.filePath(QStringLiteral("limit/WyrazyU.Txt")))
        << false << qint64(8) << 2;
    QTest::newRow("zasady in a read-only folder")
        << QStringList{"zasady", listThere}
        << QStringLiteral("Nie mogę uzupełnić pliku zasad %1/ZasadyU.Txt: %2\n").arg(readOnly, noRight) << true << qint64(0) << 2;
}

void TestLista::commandsSayWhyInPolish()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QFETCH(bool, readOnlyFolder);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(int, status);
    const QString readOnly = m_dir.filePath(QStringLiteral("tylko-odczyt"));
    // Holds a value just in the rows with a read-only folder, and is made after the permissions
    // were changed. The guard below can end it early with reset.
    std::optional<PermissionBits> bits;
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        bits.emplace();
    }
    // Set up before the QSKIP, which returns from the test. Without the write permission given
    // back, the later rows could not use the folder and QTemporaryDir could not empty it.
    const auto writable = qScopeGuard([&] {
        bits.reset();
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Some users, such as root, may write whatever the permission bits say; for them the expected
    // refusal would not come.
    if (bits && !bits->enforced())
        QSKIP("the permission bits do not bind this user");
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    if (fileSizeLimit > 0) {
        // By default a write beyond this limit raises SIGXFSZ, which ends the process. The test
        // expects the write to fail with an error instead, so this call has to come before the
        // limit is lowered.
        FileSizeLimit::failWritesBeyondIt();
        rlimit limited = before;
        // Just the soft limit is lowered. The hard limit stays, because a process without special
        // rights could not raise that one again afterwards.
        limited.rlim_cur = rlim_t(fileSizeLimit);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
    }
    const int ended = run(arguments);
    // Put back straight after the command and before the checks: the limit holds for the whole
    // process, so a test log written to a file could be stopped by it as well.
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &before) == 0);
    QVERIFY2((m_out + m_err).contains(said), qPrintable(m_out + m_err));
    QCOMPARE(ended, status);
    // English texts of the trainer's error box and of the system: none of them may slip through
    // beside the Polish sentence.
    for (const char *english : {"File not found", "Invalid filename", "File access denied", "Too many open files",
                                "I/O error", "Permission denied", "No such file"})
        QVERIFY2(!(m_out + m_err).contains(QLatin1String(english)), english);
}

void TestLista::shippedListsPassAndConvertToThemselves_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ó/u") << QStringLiteral("WyrazyU.Txt");
    QTest::newRow("h/ch") << QStringLiteral("WyrazyH.Txt");
    QTest::newRow("ż/rz") << QStringLiteral("WyrazyRZ.Txt");
}

void TestLista::shippedListsPassAndConvertToThemselves()
{
    QFETCH(QString, name);
    // Without the installed word list the spelling would go unchecked and the test would pass
    // without having tested it, so it is skipped openly.
    if (!QFile::exists(defaultDictionary()))
        QSKIP("the Polish word list (package wpolish) is not installed");

    const QString shipped = qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/Dane/") + name;
    // Gives no dictionary, so the command takes the default one whose presence was checked above.
    // The small list of the other tests would lack most words of a real list.
    QCOMPARE(run({QStringLiteral("sprawdz"), shipped}), 0);

    const QString copy = m_dir.filePath(QStringLiteral("kopia-") + name);
    QFile::remove(copy);
    QCOMPARE(run({QStringLiteral("napraw"), shipped, copy}), 0);
    QFile original(shipped);
    QFile converted(copy);
    QVERIFY(original.open(QIODevice::ReadOnly) && converted.open(QIODevice::ReadOnly));
    // Compared byte by byte: napraw must not add lines, change their order or touch an ending in a
    // list that is already in the trainer's format.
    QCOMPARE(converted.readAll(), original.readAll());
}

// The tests need no window, so they run with a QCoreApplication and also work on a machine without
// a display.
QTEST_GUILESS_MAIN(TestLista)
#include "tst_lista.moc"
