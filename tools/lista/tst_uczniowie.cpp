/*
 * Tests the command that manages children: listing, adding by name or from a file, renaming,
 * removing and handing over a notebook. Each test calls run() with the arguments a user would
 * type, then checks the exit status, the messages and the folders on disk, where a child is a
 * folder and its notebook a file inside. As the tests show, 1 means that a request was refused or
 * there was nothing to show, and 2 that the command line was wrong or a file could not be read.
 * cleanup() empties the user folder, so each test adds the children it needs.
 */
#include "Children.h"
#include "Command.h"
#include "Cp1250.h"
#include "Notebook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// pisomir-lista uczniowie: the teacher's and the parent's tool for the children, run on a
// temporary user folder and temporary settings.
class TestUczniowie : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Overwritten by each run(), so messages must be checked before the next call.
    QString m_out, m_err;

    QString userFolder() const { return m_home.path() + QStringLiteral("/data/pisomir"); }
    // The place used when the settings name no other; aLabFolderFromTheSettings() covers that
    // other case.
    QString childrenFolder() const { return userFolder() + QStringLiteral("/Uczniowie"); }

    // Calls the command in this process, with the environment from initTestCase().
    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        return runCommand(arguments, out, err);
    }

    // Creates missing parent folders, so a test can write a child's notebook or a settings file in
    // one step.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Reads the folder through Children instead of the command's output, so a test sees what is
    // really on disk, in the order in which names() gives it.
    QStringList children() const { return Children(childrenFolder()).names(); }

private slots:
    void initTestCase()
    {
        // All the paths lie under m_home, so neither the real user's children nor the machine's
        // settings are touched. Must come before the first run().
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_home.path() + QStringLiteral("/machine")).toUtf8());
    }

    // Takes away the children and the user's own notebook, after a failed test too. Files written
    // directly under m_home, such as the class lists, stay.
    void cleanup()
    {
        QDir(userFolder()).removeRecursively();
    }

    void withoutChildrenTheListSaysHowToAddThem()
    {
        // An empty list counts as status 1, with a hint on the error stream.
        QCOMPARE(run({QStringLiteral("uczniowie")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("nie ma jeszcze uczniów")));
        QVERIFY(m_err.contains(QStringLiteral("pisomir-lista uczniowie dodaj")));
    }

    void addNamesAndListThemWithTheirWordsDue()
    {
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Żaneta"), QStringLiteral("Łucja Żak"),
                      QStringLiteral("Lucyna")}), 0);
        QCOMPARE(children(), (QStringList{QStringLiteral("Lucyna"), QStringLiteral("Łucja Żak"), QStringLiteral("Żaneta")}));
        Notebook notebook;
        // A word missed today is due at once, which gives the 1 expected for Lucyna below; the
        // children without a notebook show 0.
        notebook.recordMiss(1, cp1250("g*ra*ó"), QDate::currentDate());
        QVERIFY(write(childrenFolder() + QStringLiteral("/Lucyna/Powtorka.Txt"), notebook.toText()));
        QCOMPARE(run({QStringLiteral("uczniowie")}), 0);
        const QStringList lines = m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One heading with the number of children and three rows. Checked before the lines are
        // used by index, which would be out of range if there were fewer.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].contains(QStringLiteral("(3)")));
        QVERIFY(lines[1].startsWith(QStringLiteral("  Lucyna ")));
        QVERIFY2(lines[1].endsWith(QStringLiteral("do powtórki: 1")), qPrintable(lines[1]));
        QVERIFY(lines[2].startsWith(QStringLiteral("  Łucja Żak ")));
        QVERIFY(lines[2].endsWith(QStringLiteral("do powtórki: 0")));
        QVERIFY(lines[3].startsWith(QStringLiteral("  Żaneta ")));
    }

    void refusedNamesAreSaidAndMakeNothing()
    {
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")}), 0);
        // Three grounds for refusal: a name that differs from an existing one only in case, a
        // device name reserved by Windows, and a slash, which would make a nested folder.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("ALA"), QStringLiteral("CON"),
                      QStringLiteral("a/b")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nie dodałem „ALA”: Uczeń „Ala” już jest")));
        QVERIFY(m_err.contains(QStringLiteral("zarezerwowana w Windows")));
        QVERIFY(m_err.contains(QStringLiteral("ukośnika")));
        QVERIFY(m_err.contains(QStringLiteral("Nikogo nie dodałem.")));
        // Lists every kind of entry, so a stray file or half-made folder from a refused name would
        // show up.
        QCOMPARE(QDir(childrenFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Ala")});
    }

    void aClassListInUtf8OrWindows1250()
    {
        // Starts with a UTF-8 byte order mark and has an empty line and spaces around a name. None
        // of these may end up in a name, as the list of children below proves.
        QVERIFY(write(m_home.path() + QStringLiteral("/klasa-utf8.txt"), "\xEF\xBB\xBFŁucja Żak\r\n\r\n  Zenon  \r\nÓla\r\n"));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"),
                      m_home.path() + QStringLiteral("/klasa-utf8.txt")}), 0);
        // No byte order mark here, and the Polish letters in Windows-1250 are not valid UTF-8, so
        // the encoding has to be told from the bytes.
        QVERIFY(write(m_home.path() + QStringLiteral("/klasa-ansi.txt"), cp1250("Żaneta\r\nŹdzisław\r\nZenon\r\n")));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"),
                      m_home.path() + QStringLiteral("/klasa-ansi.txt")}), 1); // Zenon is there already
        // A refused name does not undo the others: two are added, yet the status is 1 because of
        // Zenon.
        QVERIFY(m_err.contains(QStringLiteral("Dodałem 2 z 3 uczniów.")));
        // Polish alphabetical order: by code point Zenon would come first and Łucja after Óla.
        // Zenon appears once, though both files name him.
        QCOMPARE(children(), (QStringList{QStringLiteral("Łucja Żak"), QStringLiteral("Óla"), QStringLiteral("Zenon"),
                                          QStringLiteral("Ździsław"),
                                          QStringLiteral("Żaneta")}));
        // A list that cannot be read gives 2, unlike the 1 for refused names.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"),
                      m_home.path() + QStringLiteral("/brak.txt")}), 2);
    }

    void renameAndRemove()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola")});
        QVERIFY(write(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt"), "zeszyt"));
        // Refused because OLA and the existing Ola differ only in case; on a file system that
        // ignores case they would be the same folder.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("OLA")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nic nie zmieniłem.")));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("Alicja")}), 0);
        // The notebook moves along with the renamed child.
        QVERIFY(QFileInfo::exists(childrenFolder() + QStringLiteral("/Alicja/Powtorka.Txt")));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("usun"), QStringLiteral("alicja")}), 0);
        // Removing sets the folder aside instead of deleting it, under the name and the day, as in
        // "Alicja 2000-01-31". The name keeps its stored spelling even though the command was
        // given "alicja".
        const QString aside = childrenFolder() + QStringLiteral("/(usunięci)/Alicja ") + QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(QFileInfo::exists(aside + QStringLiteral("/Powtorka.Txt")));
        // The folder for removed children lies among the others but must not be listed as a child.
        QCOMPARE(children(), QStringList{QStringLiteral("Ola")});
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("usun"), QStringLiteral("Ewa")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nie ma ucznia „Ewa”")));
    }

    void assignGivesTheOwnNotebookToAChild()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola")});
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ala")}), 1); // no notebook yet
        QVERIFY(write(userFolder() + QStringLiteral("/Powtorka.Txt"), "zeszyt sprzed uczniów"));
        // Refused for an unknown child, and the notebook must survive this, since the next call
        // hands it over.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ewa")}), 1);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("ala")}), 0);
        // The notebook is moved, not copied, so the same entries do not exist twice.
        QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/Powtorka.Txt")));
        QFile moved(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt"));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), QByteArray("zeszyt sprzed uczniów"));
        // A second notebook in the user folder must not replace the one that Ala has by now.
        QVERIFY(write(userFolder() + QStringLiteral("/Powtorka.Txt"), "drugi"));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ala")}), 1); // Ala has one
        QVERIFY(m_err.contains(QStringLiteral("ma już własny zeszyt")));
    }

    void aLabFolderFromTheSettings()
    {
        const QString lab = m_home.path() + QStringLiteral("/serwer/Klasa 3b");
        // Written as the machine-wide settings, in the folder that XDG_CONFIG_DIRS points to, as
        // an administrator would do for all the users of a lab.
        QVERIFY(write(m_home.path() + QStringLiteral("/machine/Pisomir/Pisomir.conf"), "[Uczniowie]\nFolder=" + lab.toUtf8() + "\n"));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")}), 0);
        QVERIFY(QFileInfo(lab + QStringLiteral("/Ala")).isDir());
        // With a folder from the settings, the default one must not even be created.
        QVERIFY(!QFileInfo::exists(childrenFolder()));
        // cleanup() does not reach this file, and with it in place later tests would look for
        // their children in the lab folder.
        QFile::remove(m_home.path() + QStringLiteral("/machine/Pisomir/Pisomir.conf"));
    }

    void wrongCommandsAndTheHelp()
    {
        // Missing arguments and an unknown subcommand give 2, which sets them apart from a
        // well-formed request that is refused with 1.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj")}), 2);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala")}), 2);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("skasuj"), QStringLiteral("Ala")}), 2);
        QVERIFY(m_err.contains(QStringLiteral("Nieznane polecenie")));
        QCOMPARE(run({QStringLiteral("--help")}), 0);
        // The help must name each form of the command. The lines hold Ę and an ellipsis, so they
        // are decoded as UTF-8 for the search, while the raw text serves as the failure message.
        for (const char *line : {"pisomir-lista uczniowie dodaj IMIĘ…", "pisomir-lista uczniowie dodaj --z-pliku PLIK",
                                 "pisomir-lista uczniowie zmien STARE NOWE", "pisomir-lista uczniowie usun IMIĘ",
                                 "pisomir-lista uczniowie przypisz IMIĘ"})
            QVERIFY2(m_out.contains(QString::fromUtf8(line)), line);
    }
};

QTEST_GUILESS_MAIN(TestUczniowie)
#include "tst_uczniowie.moc"
