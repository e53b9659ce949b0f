/*
 * Tests how the trainer's word lists reach a user's own folder, at three levels: the rule that
 * picks the folder from the environment, the copying called as a function, and the built program
 * run as a child process. init() gives each test function and data row a new temporary folder with
 * shipped lists in it, so one row's files cannot affect the next. prepare() runs the copying and
 * leaves the text of that run in m_out and m_err, which the tests check beside the exit status and
 * the bytes on disk. The child process inherits this process's environment, so its test changes
 * HOME and puts it back afterwards.
 */
#include "Command.h"
#include "Prepare.h"
#include "UserFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The tests loop over these names and also use their number as the expected count of files and
// messages, so a new list needs a fixture in writeShippedLists() too.
const QStringList listNames = {"WyrazyU.Txt", "WyrazyH.Txt", "WyrazyRZ.Txt"};

// Small stand-ins for the shipped lists: Windows-1250 bytes with CR LF, one per set.
const QByteArray shippedU("g*ra*\xF3\r\nk*ra*u\r\nb*ty*u\r\ng*ra*\xF3\r\nb*ty*u\r\n");
// As in the other two sets, a line is repeated on purpose: the copy is compared byte for byte, so
// dropping duplicates or changing line ends while copying would fail.
const QByteArray shippedH("mu*a*ch\r\n*op*ch\r\nmu*a*ch\r\n");
// The byte BF before the CR is not valid UTF-8 on its own, so a copy that went through UTF-8 text
// would not match.
const QByteArray shippedRZ("wie*a*\xBF\r\nb*eg*rz\r\nwie*a*\xBF\r\nb*eg*rz\r\n");
// Must differ from the shipped lists, so that the content alone shows whether a file was kept or
// replaced.
const QByteArray teachersOwn("moja*lista*u\r\n");

// An unreadable file gives a marker text instead of empty bytes, so it cannot pass for an empty
// file. Where both sides of a comparison come from here, one of them must be known to exist.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

// Ends the whole test program on failure, a short write included, because a QVERIFY in a helper
// would return from the helper alone and let the test go on without its fixture.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

// The folder need not exist, as writeFile() makes the path. Used for the plain data folder and for
// the installed layout.
void writeShippedLists(const QString &folder)
{
    writeFile(folder + QStringLiteral("/WyrazyU.Txt"), shippedU);
    writeFile(folder + QStringLiteral("/WyrazyH.Txt"), shippedH);
    writeFile(folder + QStringLiteral("/WyrazyRZ.Txt"), shippedRZ);
}

} // namespace

class TestPrzygotuj : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Qt Test runs a slot once for each row made by the slot of the same name ending in _data, so
    // the two names must change together.
    void userFolder_data();
    void userFolder();
    void copiesWithoutOverwriting_data();
    void copiesWithoutOverwriting();
    void refusesWhatItCannotDo_data();
    void refusesWhatItCannotDo();
    void installedProgramFindsItsLists_data();
    void installedProgramFindsItsLists();
    void takesNoFileNames();
    void copiesTheRuleFilesShipped();

private:
    int prepare(const QString &shipped, const QString &target);

    // A pointer, so that init() can put a new folder in place of the last one; destroying the old
    // object deletes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_shipped;
    // HOME as raw bytes from before the tests, kept because a path need not be valid UTF-8.
    QByteArray m_home;
    QByteArray m_dataHome;
    // Text of the latest prepare() call only.
    QString m_out;
    QString m_err;
};

// Runs once before the tests, and so before installedProgramFindsItsLists() changes these
// variables.
void TestPrzygotuj::initTestCase()
{
    m_home = qgetenv("HOME");
    m_dataHome = qgetenv("XDG_DATA_HOME");
}

// Runs before each test function and each of its data rows. If the check fails, Qt Test skips the
// test itself.
void TestPrzygotuj::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_shipped = m_dir->filePath(QStringLiteral("usr/share/pisomir/Dane"));
    writeShippedLists(m_shipped);
}

// Returns the status of prepareUserFolder(). Clearing the texts first lets a test call this twice
// and count only the messages of the second run.
int TestPrzygotuj::prepare(const QString &shipped, const QString &target)
{
    m_out.clear();
    m_err.clear();
    QTextStream out(&m_out);
    QTextStream err(&m_err);
    return prepareUserFolder(shipped, target, out, err);
}

void TestPrzygotuj::userFolder_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");

    // An absolute XDG_DATA_HOME wins over HOME, and the program's own subfolder is added to it.
    QTest::newRow("XDG_DATA_HOME") << "/dane użytkownika" << "/home/ala" << "/dane użytkownika/pisomir";
    QTest::newRow("no XDG_DATA_HOME") << QString() << "/home/ala" << "/home/ala/.local/share/pisomir";
    // A null QString in a row means the variable is not set, while "" means it is set but empty.
    // Both must lead to HOME.
    QTest::newRow("empty XDG_DATA_HOME") << "" << "/home/ala" << "/home/ala/.local/share/pisomir";
    // A relative path is passed over as if the variable were not set, because it would depend on
    // the working folder.
    QTest::newRow("relative XDG_DATA_HOME") << "dane" << "/home/ala" << "/home/ala/.local/share/pisomir";
    // With no usable variable the result is empty; QCOMPARE treats a null and an empty QString as
    // equal.
    QTest::newRow("no HOME") << QString() << QString() << QString();
    QTest::newRow("relative HOME") << QString() << "ala" << QString();
    QTest::newRow("relative XDG_DATA_HOME and HOME") << "dane" << "ala" << QString();
}

void TestPrzygotuj::userFolder()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);

    // Starts out empty and is handed over as an argument, so the variables of the real user play
    // no part.
    QProcessEnvironment environment;
    // isNull(), not isEmpty(): otherwise the row with an empty XDG_DATA_HOME would repeat the row
    // without one.
    if (!dataHome.isNull())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    if (!home.isNull())
        environment.insert(QStringLiteral("HOME"), home);
    QCOMPARE(UserFolder::path(environment), folder);
}

void TestPrzygotuj::copiesWithoutOverwriting_data()
{
    // The lists that lie in the target folder before the first run; the others must be copied.
    QTest::addColumn<QStringList>("ownLists");

    QTest::newRow("fresh folder") << QStringList();
    QTest::newRow("own list of ó/u") << QStringList{"WyrazyU.Txt"};
    QTest::newRow("all three own") << listNames;
}

void TestPrzygotuj::copiesWithoutOverwriting()
{
    QFETCH(QStringList, ownLists);

    // The spaces in the path are part of the test. Nothing is created here unless a row has own
    // lists, so the fresh row also checks that the folders get made.
    const QString target = m_dir->filePath(QStringLiteral("home/ala ma kota/.local/share/pisomir"));
    const QString lists = target + QStringLiteral("/Dane");
    for (const QString &name : ownLists)
        writeFile(lists + QLatin1Char('/') + name, teachersOwn);

    QCOMPARE(prepare(m_shipped, target), 0);
    QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
    QVERIFY2(m_out.startsWith(QStringLiteral("Listy wyrazów trenera są w folderze %1:\n").arg(lists)),
             qPrintable(m_out));
    for (const QString &name : listNames) {
        const QString copy = lists + QLatin1Char('/') + name;
        if (ownLists.contains(name)) {
            QCOMPARE(readAll(copy), teachersOwn);
            QVERIFY2(m_out.contains(name + QStringLiteral(": już była, zostawiam ją bez zmian")), qPrintable(m_out));
        } else {
            QCOMPARE(readAll(copy), readAll(m_shipped + QLatin1Char('/') + name));
            QVERIFY2(m_out.contains(name + QStringLiteral(": skopiowana z ")), qPrintable(m_out));
        }
    }
    // The note about not overwriting must appear exactly when some file was already there.
    QCOMPARE(m_out.contains(QStringLiteral("Nie nadpisuję żadnego pliku.")), !ownLists.isEmpty());
    // Counts the files so that a leftover, such as a temporary or backup copy, would fail the
    // test.
    QCOMPARE(QDir(lists).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), listNames.size());

    // A second run finds everything in place and changes nothing.
    QCOMPARE(prepare(m_shipped, target), 0);
    // All three lists are reported as present, whichever row it is, since the first run supplied
    // the missing ones.
    QCOMPARE(m_out.count(QStringLiteral("już była")), listNames.size());
}

void TestPrzygotuj::refusesWhatItCannotDo_data()
{
    // Relative to the temporary folder, as is blocker.
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QString>("blocker"); // a plain file where the per-user folder would go
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dangling"); // a link to nothing (or a folder) in the per-user folder

    // This folder is never created; init() fills the one under usr/share.
    QTest::newRow("no shipped lists") << "usr/local/share/pisomir/Dane" << QString()
                                      << "Nie znalazłem list dostarczonych z trenerem" << QString();
    // The folder exists but holds only WyrazyU.Txt, so the copying fails at a list that is not
    // there.
    QTest::newRow("shipped list missing") << "usr/share/pisomir/niepełne" << QString()
                                          << "Nie można skopiować" << QString();
    QTest::newRow("file in the folder's place") << "usr/share/pisomir/Dane" << "home/.local/share/pisomir"
                                                << "Nie można utworzyć folderu" << QString();
    // An existence check that follows links reports such a link as missing, so it needs its own
    // message naming the link's target.
    QTest::newRow("link to nothing in a list's place")
        << "usr/share/pisomir/Dane" << QString()
        << "WyrazyH.Txt jest dowiązaniem do pliku, którego nie ma: /nie/ma/WyrazyH.Txt. Usuń je" << "WyrazyH.Txt";
    // The trainer refuses a folder where a list should be.
    QTest::newRow("folder in a list's place") << "usr/share/pisomir/Dane" << QString()
                                              << "WyrazyU.Txt nie jest plikiem (to folder)" << "WyrazyU.Txt/";
}

void TestPrzygotuj::refusesWhatItCannotDo()
{
    QFETCH(QString, shipped);
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    QFETCH(QString, dangling);

    writeFile(m_dir->filePath(QStringLiteral("usr/share/pisomir/niepełne/WyrazyU.Txt")), shippedU);
    if (!blocker.isEmpty())
        writeFile(m_dir->filePath(blocker), teachersOwn);
    const QString target = m_dir->filePath(QStringLiteral("home/.local/share/pisomir"));
    // A trailing slash in the row asks for a folder: "WyrazyU.Txt/" becomes a folder of that name,
    // while "WyrazyH.Txt" becomes a link to /nie/ma/WyrazyH.Txt.
    if (dangling.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(target + QStringLiteral("/Dane/") + dangling));
    } else if (!dangling.isEmpty()) {
        QVERIFY(QDir().mkpath(target + QStringLiteral("/Dane")));
        QVERIFY(QFile::link(QStringLiteral("/nie/ma/") + dangling, target + QStringLiteral("/Dane/") + dangling));
    }

    QCOMPARE(prepare(m_dir->filePath(shipped), target), 2);
    QVERIFY2(m_err.contains(message), qPrintable(m_err));
    // After a refusal the output must not tell the user that the trainer reads its lists from this
    // folder.
    QVERIFY2(!m_out.contains(QStringLiteral("Trener uruchomiony z menu czyta")), qPrintable(m_out));
}

void TestPrzygotuj::installedProgramFindsItsLists_data()
{
    // Bytes rather than QString, because the last row's name has a byte that is not valid UTF-8.
    QTest::addColumn<QByteArray>("homeName");
    QTest::addColumn<bool>("withDataHome");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QByteArray home = QStringLiteral("dom ucznia ą").toUtf8();
    QTest::newRow("HOME") << home << false << true << 0 << QString();
    QTest::newRow("XDG_DATA_HOME") << home << true << true << 0 << QString();
    QTest::newRow("not installed") << home << false << false << 2
                                   << "Nie znalazłem list dostarczonych z trenerem: brak folderu ";
    QTest::newRow("HOME not in UTF-8") << QByteArray("dom \xB1") << false << true << 2 << "bajty spoza UTF-8";
}

// The built program copied into an installation's layout, run as a teacher runs it.
void TestPrzygotuj::installedProgramFindsItsLists()
{
    QFETCH(QByteArray, homeName);
    QFETCH(bool, withDataHome);
    QFETCH(bool, installed);
    QFETCH(int, status);
    QFETCH(QString, message);

    const QString bin = m_dir->filePath(QStringLiteral("prefix z odstępem/bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/pisomir-lista");
    QVERIFY(QFile::copy(qEnvironmentVariable("PISOMIR_LISTA"), program));
    // The variable holds the way from bin to the data folder. cleanPath() resolves any ".." in it,
    // giving the place where the copied program has to find its lists.
    const QString shipped =
        QDir::cleanPath(bin + QLatin1Char('/') + qEnvironmentVariable("PISOMIR_DATA_FROM_BIN") + QStringLiteral("/Dane"));
    if (installed)
        writeShippedLists(shipped);

    // The child inherits the variables as bytes, which a QProcessEnvironment cannot carry.
    const QByteArray home = QFile::encodeName(m_dir->path()) + '/' + homeName;
    const QString dataHome = m_dir->filePath(QStringLiteral("dane użytkownika"));
    // Changes this test process itself, as the child takes over its environment at start.
    qputenv("HOME", home);
    if (withDataHome)
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    else
        qunsetenv("XDG_DATA_HOME");
    QProcess process;
    process.start(program, {QStringLiteral("przygotuj")});
    // The result is kept and checked later: a failing QVERIFY returns at once and would leave the
    // child's HOME set for the following tests. The wait ends after 30 seconds.
    const bool finished = process.waitForFinished(30000);
    qputenv("HOME", m_home);
    qputenv("XDG_DATA_HOME", m_dataHome);
    QVERIFY(finished);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);

    const QString lists =
        (withDataHome ? dataHome : QFile::decodeName(home) + QStringLiteral("/.local/share")) + QStringLiteral("/pisomir/Dane");
    // A refused run must leave nothing behind, not even the home folder, which the test itself
    // never creates.
    if (status != 0) {
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(!QFileInfo::exists(lists));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(home)));
        return;
    }
    QVERIFY2(out.contains(lists), qPrintable(out));
    for (const QString &name : listNames)
        QCOMPARE(readAll(lists + QLatin1Char('/') + name), readAll(shipped + QLatin1Char('/') + name));
}

// Calls runCommand() directly, since prepare() starts below the level where arguments are read. A
// surplus argument must give the usage text on the error stream and nothing on the other.
void TestPrzygotuj::takesNoFileNames()
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(runCommand({QStringLiteral("przygotuj"), QStringLiteral("Dane")}, outStream, errStream), 2);
    QVERIFY(err.startsWith(QStringLiteral("Użycie:")));
    QVERIFY(out.isEmpty());
}

// The rule files lie beside the lists where the trainer was shipped with them.
void TestPrzygotuj::copiesTheRuleFilesShipped()
{
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // "c" of "cu" would become part of \xF1.
    const QByteArray rules = "dach*ch na ko\xF1" "cu wyrazu\r\n";
    writeFile(m_shipped + QStringLiteral("/ZasadyH.Txt"), rules);
    const QString target = m_dir->filePath(QStringLiteral("home/.local/share/pisomir"));
    QCOMPARE(prepare(m_shipped, target), 0);
    QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
    const QString lists = target + QStringLiteral("/Dane");
    QCOMPARE(readAll(lists + QStringLiteral("/ZasadyH.Txt")), rules);
    QVERIFY2(m_out.contains(QStringLiteral("ZasadyH.Txt: skopiowana z ")), qPrintable(m_out));
    // Three lists and the one rule file make 4; rule files that were not shipped must not turn up.
    QCOMPARE(QDir(lists).entryList(QDir::Files).size(), listNames.size() + 1);
}

// Runs without a GUI, so no display is needed. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPrzygotuj)
#include "tst_przygotuj.moc"
