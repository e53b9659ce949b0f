#include "Children.h"
#include "Errors.h"
#include "PermissionBits.h"
#include "StartUp.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The children's folder without a window: where it lies, its children in Polish order,
// adding, renaming and removing a child, and the faults that only cost a line.
class TestChildren : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config; // the settings of this run, never the real user's
    QString userConfig() const { return m_config.path() + QStringLiteral("/user"); }
    QString machineConfig() const { return m_config.path() + QStringLiteral("/machine"); }

    static void writeSetting(const QString &configFolder, const QString &folder)
    {
        QDir().mkpath(configFolder + QStringLiteral("/Pisomir"));
        QFile file(configFolder + QStringLiteral("/Pisomir/Pisomir.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Uczniowie]\nFolder=" + folder.toUtf8() + "\n");
    }

    static QString thrown(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const AppError &error) {
            return error.message();
        }
        return QStringLiteral("nothing thrown");
    }

private slots:
    void initTestCase()
    {
        // Qt reads where the settings lie once per process: before the first settings.
        qputenv("XDG_CONFIG_HOME", userConfig().toUtf8());
        qputenv("XDG_CONFIG_DIRS", machineConfig().toUtf8());
    }

    void cleanup()
    {
        QDir(userConfig()).removeRecursively();
        QDir(machineConfig()).removeRecursively();
    }

    void withoutSettingsTheChildrenLieInTheUsersFolder()
    {
        const Children children = Children::ofUser(QStringLiteral("/home/ala/.local/share/pisomir"));
        QCOMPARE(children.folder(), QStringLiteral("/home/ala/.local/share/pisomir/Uczniowie"));
        QVERIFY(!children.named());
        QVERIFY(Children::ofUser(QString()).folder().isEmpty());
    }

    void theMachinesSettingNamesALabFolder()
    {
        writeSetting(machineConfig(), QStringLiteral("/srv/pracownia/Uczniowie"));
        const Children children = Children::ofUser(QStringLiteral("/home/ala/.local/share/pisomir"));
        QCOMPARE(children.folder(), QStringLiteral("/srv/pracownia/Uczniowie"));
        QVERIFY(children.named());
    }

    void theUsersOwnSettingWinsOverTheMachines()
    {
        writeSetting(machineConfig(), QStringLiteral("/srv/pracownia/Uczniowie"));
        writeSetting(userConfig(), QStringLiteral("/media/pendrive/Uczniowie"));
        QCOMPARE(Children::ofUser(QStringLiteral("/home/ala")).folder(), QStringLiteral("/media/pendrive/Uczniowie"));
    }

    // The start of a run: the child named on the command line, and the lab's folder
    // that the settings name, found once for the windows.
    void startUpFindsTheAskedChildAndTheFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("asked");
        QTest::newRow("none") << QStringList{"pisomir"} << QString();
        QTest::newRow("separate") << QStringList{"pisomir", "--uczen", "Ala"} << QStringLiteral("Ala");
        QTest::newRow("joined, Polish") << QStringList{"pisomir", "--uczen=Łucja Żak"} << QStringLiteral("Łucja Żak");
        QTest::newRow("no name after it") << QStringList{"pisomir", "--uczen"} << QString();
        QTest::newRow("other arguments first") << QStringList{"pisomir", "-platform", "xcb", "--uczen", "Ola 2"}
                                               << QStringLiteral("Ola 2");
    }

    void startUpFindsTheAskedChildAndTheFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, asked);
        writeSetting(machineConfig(), QStringLiteral("/srv/szkola/klasa 2b"));
        const StartUp start = StartUp::ofThisRun(arguments);
        QCOMPARE(start.askedChild, asked);
        QCOMPARE(start.children.folder(), QStringLiteral("/srv/szkola/klasa 2b"));
        QVERIFY(start.children.named());
        QVERIFY(start.userFolder.endsWith(QStringLiteral("/pisomir")));
    }

    void polishAlphabeticalOrder()
    {
        QStringList names{QStringLiteral("Żaneta"), QStringLiteral("Łucja"), QStringLiteral("Zenon"),
                          QStringLiteral("Lucyna"), QStringLiteral("Ćma"), QStringLiteral("Cezary"),
                          QStringLiteral("Źdźisław"), QStringLiteral("Ola"), QStringLiteral("Óskar"),
                          QStringLiteral("Ola 10"), QStringLiteral("Ola 2")};
        Children::sort(names);
        QCOMPARE(names, (QStringList{QStringLiteral("Cezary"), QStringLiteral("Ćma"), QStringLiteral("Lucyna"),
                                     QStringLiteral("Łucja"), QStringLiteral("Ola"), QStringLiteral("Ola 2"),
                                     QStringLiteral("Ola 10"), QStringLiteral("Óskar"),
                                     QStringLiteral("Zenon"), QStringLiteral("Źdźisław"), QStringLiteral("Żaneta")}));
    }

    void childrenAreTheFoldersWithAChildsName()
    {
        QTemporaryDir dir;
        for (const char *name : {"Żaneta", "Łucja Żak", "Lucyna", "(usunięci)", ".ukryty"})
            QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8(name)));
        QVERIFY(QFile(dir.filePath(QStringLiteral("Ala"))).open(QIODevice::WriteOnly)); // a file is no child
        const Children children(dir.path());
        QCOMPARE(children.names(), (QStringList{QStringLiteral("Lucyna"), QStringLiteral("Łucja Żak"), QStringLiteral("Żaneta")}));
        QCOMPARE(children.find(QStringLiteral("łucja żak")), QStringLiteral("Łucja Żak"));
        QVERIFY(children.find(QStringLiteral("Łucja")).isEmpty());
        QCOMPARE(children.folderOf(QStringLiteral("Lucyna")), dir.path() + QStringLiteral("/Lucyna"));
    }

    void aSecondFolderOfTheSameChildIsNoChild()
    {
        QTemporaryDir dir;
        for (const QString &name : {QStringLiteral("Ola"), QStringLiteral("OLA"), QStringLiteral("Zósia"),
                                    QStringLiteral("Zo\u0301sia"), QStringLiteral("Zosia")})
            QVERIFY(QDir(dir.path()).mkdir(name));
        const QStringList names = Children(dir.path()).names();
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.filter(QStringLiteral("ola"), Qt::CaseInsensitive).size(), 1);
        QVERIFY(names.contains(QStringLiteral("Zosia")));
        QCOMPARE(names.filter(QStringLiteral("sia")).size(), 2);
    }

    void addMakesTheFolderInComposedForm()
    {
        QTemporaryDir dir;
        Children children(dir.path() + QStringLiteral("/Uczniowie"));
        QCOMPARE(children.add(QStringLiteral("  Zo\u0301sia ")), QStringLiteral("Zósia"));
        QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Uczniowie/Zósia")).isDir());
        QCOMPARE(children.names(), QStringList{QStringLiteral("Zósia")});
    }

    void aRefusedNameMakesNothing()
    {
        QTemporaryDir dir;
        Children children(dir.path() + QStringLiteral("/Uczniowie"));
        children.add(QStringLiteral("Ala"));
        QVERIFY(thrown([&] { children.add(QStringLiteral("ALA")); }).contains(QStringLiteral("już jest")));
        QVERIFY(thrown([&] { children.add(QStringLiteral("con")); }).contains(QStringLiteral("zarezerwowana")));
        QCOMPARE(QDir(children.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Ala")});
    }

    void renameKeepsTheChildsFiles()
    {
        QTemporaryDir dir;
        Children children(dir.path());
        children.add(QStringLiteral("Ala"));
        children.add(QStringLiteral("Ola"));
        QVERIFY(QFile(children.folderOf(QStringLiteral("Ala")) + QStringLiteral("/Powtorka.Txt")).open(QIODevice::WriteOnly));
        QVERIFY(thrown([&] { children.rename(QStringLiteral("Ala"), QStringLiteral("ola")); }).contains(QStringLiteral("już jest")));
        QVERIFY(thrown([&] { children.rename(QStringLiteral("Ewa"), QStringLiteral("Ela")); }).contains(QStringLiteral("Nie ma ucznia")));
        QCOMPARE(children.rename(QStringLiteral("ala"), QStringLiteral("Alicja")), QStringLiteral("Alicja"));
        QVERIFY(QFileInfo::exists(children.folderOf(QStringLiteral("Alicja")) + QStringLiteral("/Powtorka.Txt")));
        QCOMPARE(children.names(), (QStringList{QStringLiteral("Alicja"), QStringLiteral("Ola")}));
    }

    void removeMovesTheFolderAsideWithTheDate()
    {
        QTemporaryDir dir;
        Children children(dir.path());
        children.add(QStringLiteral("Ala"));
        QVERIFY(QFile(children.folderOf(QStringLiteral("Ala")) + QStringLiteral("/Powtorka.Txt")).open(QIODevice::WriteOnly));
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(children.remove(QStringLiteral("Ala")), dir.path() + QStringLiteral("/(usunięci)/Ala ") + day);
        QVERIFY(QFileInfo::exists(dir.path() + QStringLiteral("/(usunięci)/Ala ") + day + QStringLiteral("/Powtorka.Txt")));
        QVERIFY(children.names().isEmpty());
        // A second Ala removed the same day does not replace the first.
        children.add(QStringLiteral("Ala"));
        QCOMPARE(children.remove(QStringLiteral("Ala")), dir.path() + QStringLiteral("/(usunięci)/Ala ") + day + QStringLiteral(" (2)"));
        QVERIFY(thrown([&] { children.remove(QStringLiteral("Ala")); }).contains(QStringLiteral("Nie ma ucznia")));
    }

    void faultsOfTheFoldersAreSaid()
    {
        QTemporaryDir dir;
        QVERIFY(Children(dir.path() + QStringLiteral("/brak")).trouble().contains(QStringLiteral("Nie ma folderu uczniów")));
        QVERIFY(Children(dir.path() + QStringLiteral("/brak")).names().isEmpty());
        QVERIFY(QFile(dir.filePath(QStringLiteral("plik"))).open(QIODevice::WriteOnly));
        QVERIFY(Children(dir.filePath(QStringLiteral("plik"))).trouble().contains(QStringLiteral("jest plikiem")));

        Children children(dir.path() + QStringLiteral("/Uczniowie"));
        children.add(QStringLiteral("Ala"));
        QVERIFY(children.trouble().isEmpty());
        QVERIFY(children.troubleOf(QStringLiteral("Ala")).isEmpty());
        QVERIFY(children.troubleOf(QStringLiteral("Ola")).contains(QStringLiteral("Nie ma już folderu")));
        QVERIFY(QFile(children.folderOf(QStringLiteral("Ewa"))).open(QIODevice::WriteOnly));
        QVERIFY(children.troubleOf(QStringLiteral("Ewa")).contains(QStringLiteral("jest plik")));
    }

    void aReadOnlyChildsFolderIsSaid()
    {
        QTemporaryDir dir;
        Children children(dir.path());
        children.add(QStringLiteral("Łucja Żak"));
        QFile::setPermissions(children.folderOf(QStringLiteral("Łucja Żak")), QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        PermissionBits bits;
        if (!bits.enforced())
            QSKIP("the permission bits do not bind this user");
        QVERIFY(children.troubleOf(QStringLiteral("Łucja Żak")).contains(QStringLiteral("nie da się nic zapisać")));
        QVERIFY(children.trouble().contains(QStringLiteral("nie da się nic zapisać")));
        QVERIFY(thrown([&] { children.add(QStringLiteral("Ola")); }).contains(QStringLiteral("Nie udało się utworzyć")));
        QCOMPARE(children.names(), QStringList{QStringLiteral("Łucja Żak")});
    }
};

QTEST_GUILESS_MAIN(TestChildren)
#include "tst_children.moc"
