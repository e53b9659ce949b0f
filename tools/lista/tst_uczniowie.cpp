/*
 * Runs the uczniowie, powtorka, raport and dziennik commands inside the test process and compares
 * status, both output texts and what is left on disk. The environment sends user data and settings
 * to a temporary home, and a settings file written by a test can move the children's folder to a
 * lab's folder. A test usually adds children with the command itself, plants notebooks or settings
 * as files, runs the command in question and then looks at the folders afresh. The user folder,
 * the lab folder and that settings file are removed after each test or data row, so none relies on
 * another.
 */
#include "Accommodations.h"
#include "Children.h"
#include "Command.h"
#include "Cp1250.h"
#include "Notebook.h"
#include "PermissionBits.h"
#include "PracticeMark.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// pisomir-lista uczniowie: the teacher's and the parent's tool for the children, run on a
// temporary user folder and temporary settings.
class TestUczniowie : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_out, m_err;

    QString userFolder() const { return m_home.path() + QStringLiteral("/data/pisomir"); }
    // The place used when no settings name another. It lies inside the user folder, so removing
    // that folder in cleanup takes the children along.
    QString childrenFolder() const { return userFolder() + QStringLiteral("/Uczniowie"); }

    // In these tests 0 means done, 1 a request that the children as they are do not allow or allow
    // in part, and 2 a wrong command line or a file or folder that cannot be used. powtorka also
    // answers 2 to a name it does not know, since the name could have been a file's.
    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        return runCommand(arguments, out, err);
    }

    // Also makes the missing parent folders, so writing a notebook is enough to make a child's
    // folder, and writing to the children's folder path itself puts a file where a folder is
    // expected.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A new Children for each call, so a test compares the folder as the last command left it. The
    // order of the names is part of what the tests compare.
    QStringList children() const { return Children(childrenFolder()).names(); }

    // Lies under the folder that XDG_CONFIG_DIRS names, so it stands for the settings of the whole
    // machine. It exists just in the tests that write it; without it the commands work on
    // childrenFolder().
    QString labSettings() const { return m_home.path() + QStringLiteral("/machine/Pisomir/Pisomir.conf"); }

    // The name goes into the path as given, without the lookup that ignores letter case, so it
    // must be spelled as the child's folder is.
    QString accommodationsFile(const QString &child) const
    {
        return childrenFolder() + u'/' + child + u'/' + Accommodations::FileName;
    }

    // A missing file, a folder and a file without read rights all give empty bytes. Where a test
    // deals with one of these it also checks what exists in that place.
    QByteArray read(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Puts the two leading words before the child's name and options. An empty rest is allowed and
    // gives the command without a name.
    static QStringList dostosuj(const QStringList &rest)
    {
        return QStringList{QStringLiteral("uczniowie"), QStringLiteral("dostosuj")} + rest;
    }

private slots:
    void initTestCase()
    {
        // These variables hold for the whole process and have to be set before the first run. The
        // data folder becomes the parent of userFolder() and the machine folder the parent of the
        // lab's settings; the user's own configuration folder stays empty.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_home.path() + QStringLiteral("/machine")).toUtf8());
    }

    void cleanup()
    {
        // Runs after each data row too, and also after a failed or skipped one. Class lists
        // written directly in the temporary home are not removed; the next write replaces them.
        QDir(userFolder()).removeRecursively();
        QDir(m_home.path() + QStringLiteral("/serwer")).removeRecursively();
        QFile::remove(labSettings());
    }

    // The user's own folder before the first child, and a folder without children: dodaj
    // makes the first child there.
    void withoutChildrenTheListSaysHowToAddThem_data()
    {
        // Qt Test calls the function without the _data ending once for each row made here, with
        // cleanup between the rows.
        QTest::addColumn<bool>("folderMade");
        QTest::newRow("no folder yet") << false;
        QTest::newRow("an empty folder") << true;
    }

    void withoutChildrenTheListSaysHowToAddThem()
    {
        QFETCH(bool, folderMade);
        // Without this step the children's folder does not exist at all. Both states have to give
        // the same message and status, since dodaj is the next step in either.
        if (folderMade)
            QVERIFY(QDir().mkpath(childrenFolder()));
        QCOMPARE(run({QStringLiteral("uczniowie")}), 1);
        QCOMPARE(m_err, QStringLiteral("W %1 nie ma jeszcze uczniów. Dodaj ich: pisomir-lista uczniowie dodaj IMIĘ…\n")
                            .arg(childrenFolder()));
    }

    // A lab's folder that is not there (a share not mounted) and a file where the folder
    // should be are said as the chooser says them; no command changes anything there.
    void aFolderThatCannotHoldChildrenIsSaid_data()
    {
        QTest::addColumn<bool>("lab");
        QTest::addColumn<bool>("fileInItsPlace");
        QTest::addColumn<QString>("trouble");
        // The parent folder, serwer, is not made either, as with a share that is not mounted.
        const QString lab = m_home.path() + QStringLiteral("/serwer/klasa3b");
        QTest::newRow("a lab's folder that is not there") << true << false << QStringLiteral("Nie ma folderu uczniów %1.").arg(lab);
        QTest::newRow("a file in place of a lab's folder") << true << true
                                                           << QStringLiteral("%1 jest plikiem, a powinien być folderem uczniów.").arg(lab);
        QTest::newRow("a file in place of the own folder")
            << false << true << QStringLiteral("%1 jest plikiem, a powinien być folderem uczniów.").arg(childrenFolder());
    }

    void aFolderThatCannotHoldChildrenIsSaid()
    {
        QFETCH(bool, lab);
        QFETCH(bool, fileInItsPlace);
        QFETCH(QString, trouble);
        const QString folder = lab ? m_home.path() + QStringLiteral("/serwer/klasa3b") : childrenFolder();
        // Without this file the command falls back to the own folder, which is what the last row
        // needs.
        if (lab)
            QVERIFY(write(labSettings(), "[Uczniowie]\nFolder=" + folder.toUtf8() + "\n"));
        // The file is made at the very path of the folder, and its parent folders with it. In the
        // first row nothing is made, so the path stays empty.
        if (fileInItsPlace)
            QVERIFY(write(folder, "nie folder"));
        // With a notebook waiting, przypisz has something to move and cannot be refused for the
        // lack of one; the last check of the test wants it still in place.
        QVERIFY(write(userFolder() + QStringLiteral("/Powtorka.Txt"), "zeszyt sprzed uczniów"));
        const QString page = m_home.path() + QStringLiteral("/strona.html");
        // Pairs a command with the ending of its message. Commands that change or write something
        // add what was not done; the listing and powtorka just show things, so their ending is
        // empty.
        const struct
        {
            QStringList arguments;
            const char *notDone;
        } commands[] = {
            {{QStringLiteral("uczniowie")}, ""},
            {{QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("Ola")}, " Nic nie zmieniłem."},
            {{QStringLiteral("uczniowie"), QStringLiteral("usun"), QStringLiteral("Ala")}, " Nic nie zmieniłem."},
            {{QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ala")}, " Nic nie zmieniłem."},
            {dostosuj({QStringLiteral("Ala"), QStringLiteral("--kolor")}), " Nic nie zmieniłem."},
            {{QStringLiteral("raport"), QStringLiteral("-o"), page}, " Nie zapisałem raportu."},
            {{QStringLiteral("dziennik"), QStringLiteral("Ala"), QStringLiteral("-o"), page}, " Nie zapisałem dziennika."},
            {{QStringLiteral("powtorka"), QStringLiteral("Ala")}, ""},
        };
        for (const auto &command : commands) {
            const QString asked = command.arguments.join(u' ');
            QCOMPARE(run(command.arguments), 2);
            // The ending starts with a blank because the trouble is a full sentence. For usun the
            // whole text is the trouble, a blank, Nic nie zmieniłem. and a line end; for the bare
            // listing the line end follows the trouble directly.
            QVERIFY2(m_err == trouble + QString::fromUtf8(command.notDone) + u'\n', qPrintable(asked + QStringLiteral(": ") + m_err));
            QVERIFY2(m_out.isEmpty(), qPrintable(asked + QStringLiteral(": ") + m_out));
        }
        // A file in the folder's place is still a file: no command replaced it with a folder to go
        // on working.
        QCOMPARE(QFileInfo(folder).isFile(), fileInItsPlace);
        QVERIFY(!QFileInfo::exists(page));
        QVERIFY(QFileInfo::exists(userFolder() + QStringLiteral("/Powtorka.Txt")));
    }

    // The children are listed, and what keeps the trainer from keeping their notebooks is said.
    void aFolderThatCannotBeWrittenIsSaidUnderItsChildren()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")});
        // Read and execute without write: the folder can be listed and entered, but nothing can be
        // created in it.
        QVERIFY(QFile::setPermissions(childrenFolder(), QFile::ReadOwner | QFile::ExeOwner));
        // Set up right after the rights are taken away, so they come back on each way out, the
        // skip below included. This happens before cleanup, which could not delete Ala's folder
        // from a folder without write rights.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(childrenFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // A user such as root writes in spite of these bits, and then there would be no trouble to
        // report, so the test is skipped.
        const PermissionBits bits;
        if (!bits.enforced())
            QSKIP("the permission bits do not bind this user");
        // The list is complete, so the status is 0, and the warning goes to the error text and not
        // among the children.
        QCOMPARE(run({QStringLiteral("uczniowie")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("  Ala ")), qPrintable(m_out));
        QCOMPARE(m_err, QStringLiteral("W folderze uczniów %1 nie da się nic zapisać.\n").arg(childrenFolder()));
    }

    void addNamesAndListThemWithTheirWordsDue()
    {
        // A name with a blank is one argument and makes one child.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Żaneta"), QStringLiteral("Łucja Żak"),
                      QStringLiteral("Lucyna")}), 0);
        // Given in reverse and returned in Polish order. Ł counts as a letter after L: were the
        // two treated as equal, Łucja would come before Lucyna, because j precedes y.
        QCOMPARE(children(), (QStringList{QStringLiteral("Lucyna"), QStringLiteral("Łucja Żak"), QStringLiteral("Żaneta")}));
        Notebook notebook;
        // A word missed today is due today, which gives the 1 in Lucyna's line below.
        notebook.recordMiss(1, cp1250("g*ra*ó"), QDate::currentDate());
        QVERIFY(write(childrenFolder() + QStringLiteral("/Lucyna/Powtorka.Txt"), notebook.toText()));
        QCOMPARE(run({QStringLiteral("uczniowie")}), 0);
        const QStringList lines = m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One heading with the number of children and then one line for each of the three. The
        // lines end with the number due, as no accommodations are set.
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
        // Three different reasons: ALA differs from Ala in letter case alone, CON is a device name
        // in Windows, and a slash would turn the name into a path with two folders.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("ALA"), QStringLiteral("CON"),
                      QStringLiteral("a/b")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nie dodałem „ALA”: Uczeń „Ala” już jest")));
        QVERIFY(m_err.contains(QStringLiteral("zarezerwowana w Windows")));
        QVERIFY(m_err.contains(QStringLiteral("ukośnika")));
        QVERIFY(m_err.contains(QStringLiteral("Nikogo nie dodałem.")));
        // Lists files as well as folders, so a half-made child, such as a folder a from the name
        // a/b, would show up here.
        QCOMPARE(QDir(childrenFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Ala")});
    }

    // A class list as an editor saves it: Notepad's "ANSI" (Windows-1250) and "Unicode"
    // (UTF-16 with its mark), UTF-8 with a mark and without; a name copied from a page or an
    // export keeps no ligature (ﬁ) and no non-breaking space.
    void aClassListAsEditorsSaveIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The empty line must not become a child and the blanks around Jędrzej Ćwikła must not
        // become part of the name: seven lines at most give five children.
        const QString names = QStringLiteral("Łucja Żak\r\n\r\n  Jędrzej Ćwikła  \r\nZofia Śliwińska\r\nIgnacy Źródłowski\r\n"
                                             "Mikołaj Wąsik\r\n");
        // The flag decides whether the byte order mark is written in front of the names; the
        // encoding decides the byte order.
        const auto encoded = [&](QStringConverter::Encoding encoding, QStringConverter::Flags flags) {
            return QByteArray(QStringEncoder(encoding, flags).encode(names));
        };
        QTest::newRow("UTF-8") << names.toUtf8();
        QTest::newRow("UTF-8 with its mark") << encoded(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
        QTest::newRow("Unicode (UTF-16 LE)") << encoded(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 BE") << encoded(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        // No mark tells the encoding here, so it has to be recognised from the bytes themselves.
        QTest::newRow("UTF-16 LE without its mark") << encoded(QStringConverter::Utf16LE, QStringConverter::Flag::Default);
        // value() relies on each letter of the list having a place in Windows-1250, which holds
        // for Polish letters.
        QTest::newRow("ANSI (Windows-1250)") << Cp1250::fromUnicode(names).value();
        // The ligature stands for the letters f and i, so the name has to come out as plain Zofia,
        // and the non-breaking space as an ordinary one. Otherwise a name typed on the keyboard
        // would not match the folder.
        QTest::newRow("UTF-8 from a page") << QString(names).replace(QStringLiteral("Zofia"), QStringLiteral("Zo\uFB01a"))
                                                  .replace(QStringLiteral("Łucja Żak"), QStringLiteral("Łucja\u00A0Żak"))
                                                  .toUtf8();
    }

    void aClassListAsEditorsSaveIt()
    {
        QFETCH(QByteArray, file);
        const QString list = m_home.path() + QStringLiteral("/klasa.txt");
        // The same path serves all rows; each write replaces the list of the row before.
        QVERIFY(write(list, file));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"), list}), 0);
        QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
        // One expected list for all rows. Łucja stands between Jędrzej and Mikołaj, where the
        // alphabet puts Ł; sorting by character codes would move it behind Zofia.
        QCOMPARE(children(), (QStringList{QStringLiteral("Ignacy Źródłowski"), QStringLiteral("Jędrzej Ćwikła"),
                                          QStringLiteral("Łucja Żak"), QStringLiteral("Mikołaj Wąsik"),
                                          QStringLiteral("Zofia Śliwińska")}));
    }

    void aClassListAddsWhoIsNotThereYet()
    {
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Zenon")}), 0);
        QVERIFY(write(m_home.path() + QStringLiteral("/klasa-ansi.txt"), cp1250("Żaneta\r\nŹdzisław\r\nZenon\r\n")));
        // Zenon is there already, so two of the three names are added and the status is 1. One
        // refused name does not hold back the others on the list.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"),
                      m_home.path() + QStringLiteral("/klasa-ansi.txt")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Dodałem 2 z 3 uczniów.")));
        QCOMPARE(children(), (QStringList{QStringLiteral("Zenon"), QStringLiteral("Ździsław"), QStringLiteral("Żaneta")}));
        // A list that is not there gives 2, which tells it from a list that was added in part.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("--z-pliku"),
                      m_home.path() + QStringLiteral("/brak.txt")}), 2);
    }

    void renameAndRemove()
    {
        // The setup runs are not compared; the checks that follow would fail if the children had
        // not been made.
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola")});
        QVERIFY(write(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt"), "zeszyt"));
        // The new name is compared without regard to letter case, so OLA collides with Ola and the
        // rename is refused.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("OLA")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nic nie zmieniłem.")));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("Alicja")}), 0);
        // A rename moves the whole folder, so the notebook is found under the new name.
        QVERIFY(QFileInfo::exists(childrenFolder() + QStringLiteral("/Alicja/Powtorka.Txt")));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("usun"), QStringLiteral("alicja")}), 0);
        // Removing does not delete: the folder goes to (usunięci), under the child's name as the
        // folder spells it, not as it was typed, followed by a blank and today's date in ISO form.
        const QString aside = childrenFolder() + QStringLiteral("/(usunięci)/Alicja ") + QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(QFileInfo::exists(aside + QStringLiteral("/Powtorka.Txt")));
        // The folder of removed children lies among the children's folders and still does not
        // count as a child.
        QCOMPARE(children(), QStringList{QStringLiteral("Ola")});
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("usun"), QStringLiteral("Ewa")}), 1);
        QVERIFY(m_err.contains(QStringLiteral("Nie ma ucznia „Ewa”")));
    }

    // A child practising in a trainer right now keeps the name and the folder the trainer writes to.
    void aChildPractisingIsNeitherRenamedNorRemoved()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")});
        // The mark in the child's folder holds the computer's name and a line end. The message has
        // to quote the name without the line end, as the comparison below shows.
        QVERIFY(write(childrenFolder() + QStringLiteral("/Ala/") + PracticeMark::FileName, "PRACOWNIA-07\r\n"));
        // The rename here changes nothing but the letter case, and that is refused too while the
        // mark is there.
        for (const QStringList &change : {QStringList{QStringLiteral("zmien"), QStringLiteral("Ala"), QStringLiteral("ala")},
                                          QStringList{QStringLiteral("usun"), QStringLiteral("Ala")}}) {
            QCOMPARE(run(QStringList{QStringLiteral("uczniowie")} + change), 1);
            QCOMPARE(m_err, QStringLiteral("Ala właśnie ćwiczy na komputerze PRACOWNIA-07; spróbuj po lekcji. Nic nie zmieniłem.\n"));
        }
        QCOMPARE(children(), QStringList{QStringLiteral("Ala")});
        QVERIFY(QFileInfo(childrenFolder() + QStringLiteral("/Ala")).isDir());
    }

    void assignGivesTheOwnNotebookToAChild()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola")});
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ala")}), 1); // no notebook yet
        // The text is no real notebook on purpose: przypisz has to pass it on byte for byte,
        // without reading it as one.
        QVERIFY(write(userFolder() + QStringLiteral("/Powtorka.Txt"), "zeszyt sprzed uczniów"));
        // Refused for an unknown child, and the notebook stays where it is, or the next call would
        // have nothing to move.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ewa")}), 1);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("ala")}), 0);
        // Moved and not copied, so the same notebook does not exist both for the user and for Ala.
        QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/Powtorka.Txt")));
        QFile moved(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt"));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), QByteArray("zeszyt sprzed uczniów"));
        // A second notebook appears in the user folder. Ala has her own by now, so it is refused
        // and not put over hers.
        QVERIFY(write(userFolder() + QStringLiteral("/Powtorka.Txt"), "drugi"));
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("przypisz"), QStringLiteral("Ala")}), 1); // Ala has one
        QVERIFY(m_err.contains(QStringLiteral("ma już własny zeszyt")));
    }

    void aLabFolderFromTheSettings()
    {
        const QString lab = m_home.path() + QStringLiteral("/serwer/Klasa 3b");
        QVERIFY(write(labSettings(), "[Uczniowie]\nFolder=" + lab.toUtf8() + "\n"));
        // The lab's folder, its parent included, does not exist yet. The other commands answer
        // that with status 2, but dodaj makes the folder together with the first child. The blank
        // in the path must survive the reading of the settings.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")}), 0);
        QVERIFY(QFileInfo(lab + QStringLiteral("/Ala")).isDir());
        // With a lab folder in force the children's folder of the user is not even created.
        QVERIFY(!QFileInfo::exists(childrenFolder()));
    }

    // Each command sets what it names and keeps the rest; it says what is now in force.
    void accommodationsAreSetKeptAndTakenBack()
    {
        using T = Accommodations::Time;
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Łucja Żak")});
        const QString ala = childrenFolder() + QStringLiteral("/Ala");
        // The values after the options are the state expected once the step is done, not just what
        // the options name. Steps build on one another: the second names the colour alone and
        // keeps the double time of the first, the fourth keeps the large letters of the third.
        const struct
        {
            QStringList options;
            T time;
            bool largeLetters, noGrade, colour;
            const char *said;
        } steps[] = {
            {{QStringLiteral("--czas"), QStringLiteral("2")}, T::Double, false, false, false, "więcej czasu ×2"},
            {{QStringLiteral("--kolor")}, T::Double, false, false, true, "więcej czasu ×2, kolor liter"},
            {{QStringLiteral("--czas=1,5"), QStringLiteral("--duze-litery"), QStringLiteral("tak")}, T::OneAndHalf, true, false,
             true, "więcej czasu ×1,5, większe litery, kolor liter"},
            {{QStringLiteral("--bez-oceny"), QStringLiteral("--kolor"), QStringLiteral("nie"), QStringLiteral("--czas"),
              QStringLiteral("BEZ")}, T::NoLimit, true, true, false, "bez limitu czasu, większe litery, bez oceny"},
            {{QStringLiteral("--czas"), QStringLiteral("1"), QStringLiteral("--duze-litery=nie")}, T::Usual, false, true, false,
             "bez oceny"},
        };
        // The order of the rows matters, since the file written by one step is what the next one
        // starts from. The rows also mix the spellings: a value after a blank or after an equals
        // sign, a comma in 1,5, capitals in BEZ, and a switch without a value, which means tak.
        for (const auto &step : steps) {
            const QString asked = step.options.join(u' ');
            QCOMPARE(run(dostosuj(QStringList{QStringLiteral("ala")} + step.options)), 0);
            QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
            // Asked for as ala, answered as Ala: the name is the folder's. The bracket right after
            // the list makes sure that nothing else is listed as in force.
            QVERIFY2(m_out.startsWith(QStringLiteral("Uczeń Ala ma teraz dostosowania: %1 (").arg(QString::fromUtf8(step.said))),
                     qPrintable(asked + QStringLiteral(": ") + m_out));
            // Reads the file back through Accommodations, so the check covers what was stored and
            // not just what was printed.
            const Accommodations now = Accommodations::read(ala);
            QVERIFY2(now.time == step.time && now.largeLetters == step.largeLetters && now.noGrade == step.noGrade
                         && now.colour == step.colour,
                     qPrintable(asked + QStringLiteral(": ") + now.described().join(QStringLiteral(", "))));
        }
        QCOMPARE(run(dostosuj({QStringLiteral("Ala"), QStringLiteral("--zwykle")})), 0);
        QCOMPARE(m_out, QStringLiteral("Uczeń Ala nie ma teraz żadnych dostosowań.\n"));
        // Back to usual means no file at all, not an empty one.
        QVERIFY(!QFileInfo::exists(accommodationsFile(QStringLiteral("Ala"))));
        // The option takes 1.5 with a point as well, while the message shows a comma.
        QCOMPARE(run(dostosuj({QStringLiteral("Łucja Żak"), QStringLiteral("--czas"), QStringLiteral("1.5")})), 0);
        QVERIFY(m_out.contains(QStringLiteral("Uczeń Łucja Żak ma teraz dostosowania: więcej czasu ×1,5")));
        // The exact bytes: a heading for whoever opens the file, then a line for the one setting
        // that differs from the usual, with a point in the number and Windows line ends. Switches
        // that are off are not written.
        QCOMPARE(read(accommodationsFile(QStringLiteral("Łucja Żak"))),
                 QByteArray("# Dostosowania ucznia. Zmienia je: pisomir-lista uczniowie dostosuj\r\nczas=1.5\r\n"));
    }

    void refusedAccommodationsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // Keeps the rows short by taking the expected text as UTF-8 bytes and turning it into the
        // QString the column holds.
        const auto refused = [](const char *tag, const QStringList &rest, int status, const char *said) {
            QTest::newRow(tag) << rest << status << QString::fromUtf8(said);
        };
        const QString ala = QStringLiteral("Ala");
        refused("no option", {ala}, 2, "Podaj, co ustawić uczniowi Ala");
        refused("no name", {}, 2, "Podaj imię ucznia");
        refused("an option without a name", {QStringLiteral("--kolor")}, 2, "Podaj imię ucznia");
        refused("a time that is none", {ala, QStringLiteral("--czas"), QStringLiteral("3")}, 2, "nie „3”");
        refused("a time with a point too many", {ala, QStringLiteral("--czas=1.5.")}, 2, "nie „1.5.”");
        refused("a time not given", {ala, QStringLiteral("--czas")}, 2, "Po --czas podaj 1.5 albo 2");
        refused("an unknown option", {ala, QStringLiteral("--duze")}, 2, "Nieznana opcja --duze");
        // --czas bez is valid by itself, but the whole command line has to be accepted before
        // anything is stored.
        refused("an unknown option after good ones", {ala, QStringLiteral("--czas"), QStringLiteral("bez"),
                                                      QStringLiteral("--glosno")}, 2, "Nieznana opcja --glosno");
        refused("a switch with a wrong value", {ala, QStringLiteral("--kolor=moze")}, 2, "tylko „tak” albo „nie”, nie „moze”");
        refused("an option twice", {ala, QStringLiteral("--czas"), QStringLiteral("2"), QStringLiteral("--czas"),
                                    QStringLiteral("bez")}, 2, "Opcja --czas jest podana dwa razy");
        refused("two names", {ala, QStringLiteral("Ola"), QStringLiteral("--kolor")}, 2, "Podaj jedno imię; „Ola” nie jest opcją");
        refused("usual with others", {ala, QStringLiteral("--zwykle"), QStringLiteral("--kolor")}, 2, "nie łącz go");
        refused("usual with a value", {ala, QStringLiteral("--zwykle=tak")}, 2, "Nieznana opcja --zwykle=tak");
        // The command line is right in this row and the next, and the child is what is missing, so
        // the status is 1 and not 2.
        refused("a child who is not there", {QStringLiteral("Ewa"), QStringLiteral("--kolor")}, 1, "Nie ma ucznia „Ewa”");
        refused("a removed child", {QStringLiteral("(usunięci)"), QStringLiteral("--kolor")}, 1, "Nie ma ucznia „(usunięci)”");
    }

    void refusedAccommodationsChangeNothing()
    {
        QFETCH(QStringList, rest);
        QFETCH(int, status);
        QFETCH(QString, said);
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola")});
        // Ala starts with two settings that a wrongly accepted row would change, so comparing the
        // file's bytes before and after means something.
        QCOMPARE(run(dostosuj({QStringLiteral("Ala"), QStringLiteral("--czas"), QStringLiteral("2"), QStringLiteral("--kolor")})), 0);
        // The folder has to exist for the row that names it: it must be turned down although it is
        // there.
        QVERIFY(QDir(childrenFolder()).mkdir(Children::removedFolderName()));
        const QByteArray before = read(accommodationsFile(QStringLiteral("Ala")));
        const QStringList folders = QDir(childrenFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QCOMPARE(run(dostosuj(rest)), status);
        QVERIFY2(m_err.contains(said), qPrintable(m_err));
        QVERIFY2(m_out.isEmpty(), qPrintable(m_out));
        QCOMPARE(read(accommodationsFile(QStringLiteral("Ala"))), before);
        // Ola is the second name in the row with two names; a file here would mean that the
        // setting went to her.
        QVERIFY(!QFileInfo::exists(accommodationsFile(QStringLiteral("Ola"))));
        // A command for a child who is not there must not leave a folder of that name behind, as
        // it would show up as a new child.
        QCOMPARE(QDir(childrenFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folders);
    }

    void accommodationsThatCannotBeReadAreKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << QStringLiteral("to folder, a nie plik.");
        // The notes make 80 × 1024 = 81920 bytes and the rest of the file adds 20, so the size is
        // 81940 bytes, a little over 80 KiB, and the message rounds it up to 81.
        QTest::newRow("over 64 KiB") << QStringLiteral("big")
                                     << QStringLiteral("plik ma 81 KiB, a trener czyta pliki dostosowań najwyżej do 64 KiB.");
        QTest::newRow("no right to read it") << QStringLiteral("locked")
                                             << QStringLiteral("brak uprawnień do odczytu tego pliku.");
    }

    // A teacher's setting the tool cannot read is never written over: dostosuj refuses,
    // names the file, says why and what to do, and the listing says so beside the child.
    void accommodationsThatCannotBeReadAreKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala")});
        const QString file = accommodationsFile(QStringLiteral("Ala"));
        // A parent's long notes above the teacher's lines.
        const QByteArray notes = QByteArray("# ") + QByteArray(80 * 1024, 'x') + "\nczas=2\nkolor=tak\n";
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        else
            QVERIFY(write(file, kind == QLatin1String("big") ? notes : QByteArray("czas=2\nkolor=tak\n")));
        // Filled in the locked row alone, as the other two kinds do not depend on permission bits.
        std::optional<PermissionBits> bits;
        if (kind == QLatin1String("locked")) {
            // Write without read: the file could still be written over, so what keeps its content
            // is the refusal and not the file system.
            QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
            bits.emplace();
            if (!bits->enforced())
                QSKIP("the permission bits do not bind this user");
        }
        // For the folder and the locked file this is empty, so the checks on the kind of entry and
        // on the folder's content stand beside the comparison.
        const QByteArray before = read(file);
        QCOMPARE(run(dostosuj({QStringLiteral("Ala"), QStringLiteral("--duze-litery"), QStringLiteral("tak")})), 2);
        QCOMPARE(m_err, QStringLiteral("Pliku %1 nie da się odczytać: %2 Nie wiem więc, które dostosowania mają zostać, a "
                                       "trener nie stosuje teraz żadnego. Popraw ten plik (to kilka wierszy, np. czas=2) "
                                       "albo go usuń i ustaw dostosowania od nowa. Nic nie zmieniłem.\n")
                            .arg(file, reason));
        QVERIFY(m_out.isEmpty());
        QCOMPARE(QFileInfo(file).isDir(), kind == QLatin1String("folder"));
        QCOMPARE(read(file), before);
        // The one entry is the file itself: no new file or copy was left next to it.
        QCOMPARE(QDir(childrenFolder() + QStringLiteral("/Ala")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{Accommodations::FileName});
        // One unreadable file does not spoil the listing: the child is shown with the words due,
        // the trouble follows in the same line, and the status is 0.
        QCOMPARE(run({QStringLiteral("uczniowie")}), 0);
        QVERIFY2(m_out.contains(QStringLiteral("do powtórki: 0; dostosowań nie da się odczytać\n")), qPrintable(m_out));
    }

    void theListingShowsEachChildsAccommodations()
    {
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola"),
             QStringLiteral("Zenon")});
        Notebook notebook;
        // Two different words missed today, so Ala has 2 due.
        notebook.recordMiss(1, cp1250("g*ra*ó"), QDate::currentDate());
        notebook.recordMiss(3, cp1250("mo*e*rz"), QDate::currentDate());
        QVERIFY(write(childrenFolder() + QStringLiteral("/Ala/Powtorka.Txt"), notebook.toText()));
        run(dostosuj({QStringLiteral("Ala"), QStringLiteral("--czas"), QStringLiteral("bez"), QStringLiteral("--bez-oceny")}));
        // A parent's hand edit: the line with a typo costs that line only.
        QVERIFY(write(accommodationsFile(QStringLiteral("Zenon")), "Duze-Litery = TAK\r\nkolor=tka\r\nczas=1,5\r\n"));
        QCOMPARE(run({QStringLiteral("uczniowie")}), 0);
        const QStringList lines = m_out.split(u'\n', Qt::SkipEmptyParts);
        // The heading and three children. The line with a wrong value in Zenon's file gives no
        // extra line in the listing.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[1].startsWith(QStringLiteral("  Ala ")) &&
                     lines[1].endsWith(QStringLiteral("do powtórki: 2; dostosowania: bez limitu czasu, bez oceny")),
                 qPrintable(lines[1]));
        // With nothing set the line ends at the number, without a semicolon or an empty list.
        QVERIFY2(lines[2].startsWith(QStringLiteral("  Ola ")) && lines[2].endsWith(QStringLiteral("do powtórki: 0")),
                 qPrintable(lines[2]));
        // Letter case and blanks around the equals sign are ignored in the first line of the file,
        // the value tka is dropped so no colour appears, and the comma in 1,5 is accepted. The
        // time is named first although it stands last in the file.
        QVERIFY2(lines[3].startsWith(QStringLiteral("  Zenon ")) &&
                     lines[3].endsWith(QStringLiteral("do powtórki: 0; dostosowania: więcej czasu ×1,5, większe litery")),
                 qPrintable(lines[3]));
    }

    // A notebook of so many words, as the trainer writes it.
    static QByteArray notebookOf(int words)
    {
        Notebook notebook;
        // Five different words, as repeated misses of one word would not add entries. The count
        // passed in must therefore lie between 0 and 5.
        const char *lines[] = {"g*ra*ó", "k*ra*u", "b*ty*u", "st*ł*ó", "m*r*u"};
        for (int i = 0; i < words; ++i)
            notebook.recordMiss(1, cp1250(lines[i]), QDate::currentDate());
        return notebook.toText();
    }

    void powtorkaOfAChildByName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        const QString ola = childrenFolder() + QStringLiteral("/Ola/Powtorka.Txt");
        // The noun follows the number: wyraz for 1, wyrazy for 2, wyrazów for 5. The notebooks in
        // these tests have those sizes to cover the three forms.
        QTest::newRow("the name") << QStringLiteral("Ola") << 0 << QStringLiteral("Zeszyt powtórek %1: 5 wyrazów.\n").arg(ola);
        QTest::newRow("in other letters' case") << QStringLiteral("oLA") << 0
                                                << QStringLiteral("Zeszyt powtórek %1: 5 wyrazów.\n").arg(ola);
        QTest::newRow("a name with a blank") << QStringLiteral("łucja żak") << 0
                                             << QStringLiteral("Zeszyt powtórek %1/Łucja Żak/Powtorka.Txt: 1 wyraz.\n")
                                                    .arg(childrenFolder());
        // Not having made a mistake yet is no error, so the status is 0 and the text goes to the
        // ordinary output.
        QTest::newRow("a child without a notebook yet")
            << QStringLiteral("Ala") << 0
            << QStringLiteral("Zeszytu powtórek %1/Ala/Powtorka.Txt jeszcze nie ma: trener zakłada go przy pierwszym "
                              "błędzie.\n").arg(childrenFolder());
        QTest::newRow("a notebook's file") << ola << 0 << QStringLiteral("Zeszyt powtórek %1: 5 wyrazów.\n").arg(ola);
        // The names are in alphabetical order, with Łucja before Ola, although the test adds her
        // last.
        QTest::newRow("neither a file nor a child")
            << QStringLiteral("Ewa") << 2
            << QStringLiteral("Nie ma pliku ani ucznia „Ewa”. Uczniowie: Ala, Łucja Żak, Ola.\n");
    }

    // A child's name prints that child's notebook, found as the other commands find children.
    void powtorkaOfAChildByName()
    {
        QFETCH(QString, given);
        QFETCH(int, status);
        QFETCH(QString, said);
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Ala"), QStringLiteral("Ola"),
             QStringLiteral("Łucja Żak")});
        QVERIFY(write(childrenFolder() + QStringLiteral("/Ola/Powtorka.Txt"), notebookOf(5)));
        QVERIFY(write(childrenFolder() + QStringLiteral("/Łucja Żak/Powtorka.Txt"), notebookOf(1)));
        QCOMPARE(run({QStringLiteral("powtorka"), given}), status);
        // The answer is expected in one text and the other has to stay empty, whichever way the
        // row ends.
        const QString &shown = status == 0 ? m_out : m_err;
        // Compares the beginning alone, because the words of the notebook follow the heading.
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
        QVERIFY2((status == 0 ? m_err : m_out).isEmpty(), qPrintable(m_out + m_err));
    }

    void powtorkaOfANameWithoutChildren()
    {
        // Neither a file nor any child exists, so the message says that there are no children
        // instead of listing them.
        QCOMPARE(run({QStringLiteral("powtorka"), QStringLiteral("Ola")}), 2);
        QCOMPARE(m_err, QStringLiteral("Nie ma pliku ani ucznia „Ola”. W %1 nie ma jeszcze uczniów.\n").arg(childrenFolder()));
    }

    // With children the trainer keeps no notebook of the user's own: the command says whose
    // there are and how to ask for one, below the notebook from before children if it is still there.
    void powtorkaWithChildrenNamesThem_data()
    {
        QTest::addColumn<bool>("ownNotebook");
        QTest::newRow("no notebook from before children") << false;
        QTest::newRow("the notebook from before children") << true;
    }

    void powtorkaWithChildrenNamesThem()
    {
        QFETCH(bool, ownNotebook);
        run({QStringLiteral("uczniowie"), QStringLiteral("dodaj"), QStringLiteral("Łucja Żak"), QStringLiteral("Ola")});
        const QString own = userFolder() + QStringLiteral("/Powtorka.Txt");
        if (ownNotebook)
            QVERIFY(write(own, notebookOf(2)));
        QCOMPARE(run({QStringLiteral("powtorka")}), 0);
        QVERIFY2(m_err.isEmpty(), qPrintable(m_err));
        // Łucja Żak comes first and serves as the example. Her name has a blank, so it is shown in
        // quotation marks, ready to be typed as one argument.
        const QString children = QStringLiteral("Każdy uczeń ma własny zeszyt powtórek; wypisuje go pisomir-lista powtorka "
                                                "IMIĘ, np. pisomir-lista powtorka \"Łucja Żak\". Uczniowie: Łucja Żak, Ola.\n");
        // Without an old notebook the hint about the children is the whole output, so it is
        // compared in full.
        if (!ownNotebook) {
            QCOMPARE(m_out, children);
            return;
        }
        QVERIFY2(m_out.startsWith(QStringLiteral("Zeszyt powtórek %1: 2 wyrazy.\n").arg(own)), qPrintable(m_out));
        // The words of the old notebook stand between the heading and this ending and are not
        // compared. The ending is the note on the old notebook followed directly by the text about
        // the children.
        QVERIFY2(m_out.endsWith(QStringLiteral("\nTo zeszyt sprzed dodania uczniów: trener już z niego nie pyta. Można go "
                                               "oddać uczniowi, który nie ma jeszcze własnego: pisomir-lista uczniowie przypisz "
                                               "IMIĘ.\n") + children),
                 qPrintable(m_out));
    }

    void wrongCommandsAndTheHelp()
    {
        // Too few arguments and an unknown word all give 2; just the last of the three has its
        // message checked, as each run replaces the texts.
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("dodaj")}), 2);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("zmien"), QStringLiteral("Ala")}), 2);
        QCOMPARE(run({QStringLiteral("uczniowie"), QStringLiteral("skasuj"), QStringLiteral("Ala")}), 2);
        QVERIFY(m_err.contains(QStringLiteral("Nieznane polecenie")));
        QCOMPARE(run({QStringLiteral("--help")}), 0);
        // The wording is compared piece by piece, so the help may grow around these lines. A
        // missing one is named in the failure.
        for (const char *line : {"pisomir-lista powtorka [IMIĘ|PLIK]", "Wypisuje zeszyt powtórek ucznia IMIĘ",
                                 "pisomir-lista uczniowie dodaj IMIĘ…", "pisomir-lista uczniowie dodaj --z-pliku PLIK",
                                 "pisomir-lista uczniowie zmien STARE NOWE", "pisomir-lista uczniowie usun IMIĘ",
                                 "pisomir-lista uczniowie przypisz IMIĘ",
                                 "pisomir-lista uczniowie dostosuj IMIĘ [--czas 1.5|2|bez|1] [--duze-litery [nie]]",
                                 "[--kolor [nie]] [--bez-oceny [nie]]", "pisomir-lista uczniowie dostosuj IMIĘ --zwykle"})
            QVERIFY2(m_out.contains(QString::fromUtf8(line)), line);
    }
};

// Makes a main with a QCoreApplication, so no display is needed. The moc file below is included
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestUczniowie)
#include "tst_uczniowie.moc"
