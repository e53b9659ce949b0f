// The working folder and the word lists with Windows' own paths: a folder named in
// Polish, a path longer than 260 characters, the error texts of Windows' codes, new
// files written by pisomir-lista, and the per-user folder of a teacher's lists.

#include "Errors.h"
#include "NotebookStore.h"
#include "Trainer.h"
#include "WordList.h"
#include "WorkFolder.h"
#include "Prepare.h"
#include "UserFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray List = "g*ra*\xF3\r\nk*ra*u\r\nmo*e*rz\r\n";

} // namespace

class WindowsFolderTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_previous;

    // A folder under the temporary one, made with all its parents.
    QString folder(const QString &relative)
    {
        const QString path = m_root.filePath(relative);
        if (!QDir().mkpath(path))
            qFatal("cannot make the fixture folder");
        return path;
    }

private slots:
    void init() { m_previous = QDir::currentPath(); }
    void cleanup()
    {
        QDir::setCurrent(m_previous);
        WorkFolder::capture();
    }

    void listsUnderTheWorkingFolder_data()
    {
        QTest::addColumn<QString>("workFolder");
        QTest::addColumn<QString>("listFolder"); // under the working folder
        QTest::newRow("Polish name with blanks") << QStringLiteral("Łucja/Moje dokumenty") << QStringLiteral("Dane");
        QTest::newRow("list path over 260 characters")
            << QStringLiteral("krótki") << QStringLiteral("Dane/") + QString(120, u'a') + u'/' + QString(120, u'ż');
    }

    // The word list is read relative to the captured folder, whose path is shown with
    // Windows' separators.
    void listsUnderTheWorkingFolder()
    {
        QFETCH(QString, workFolder);
        QFETCH(QString, listFolder);
        const QString work = folder(workFolder);
        const QString lists = folder(workFolder + u'/' + listFolder);
        QVERIFY(WorkFolder::writeNew(lists + QStringLiteral("/WyrazyU.Txt"), List));
        QVERIFY(QDir::setCurrent(work));
        QCOMPARE(WorkFolder::capture(), QDir::toNativeSeparators(QDir(work).absolutePath()));
        TWordList list;
        ReadWordFile(listFolder + QStringLiteral("/WyrazyU.Txt"), list);
        QCOMPARE(int(list.Count), 3);
        QCOMPARE(list[1].Missing.text(), QByteArray("\xF3"));
        QVERIFY(QDir(lists).absolutePath().size() > 260 || listFolder == QLatin1String("Dane"));
    }

    void errorTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringLiteral("Dane/WyrazyH.Txt") << QStringLiteral("File not found");
        QTest::newRow("missing Dane") << QStringLiteral("Brak/WyrazyU.Txt") << QStringLiteral("Invalid filename");
        QTest::newRow("a folder") << QStringLiteral("Dane/folder") << QStringLiteral("File access denied");
        QTest::newRow("over 1 MiB") << QStringLiteral("Dane/duza.Txt") << QStringLiteral("File access denied");
        QTest::newRow("exactly 1 MiB") << QStringLiteral("Dane/milion.Txt") << QStringLiteral("no error");
    }

    void errorTexts()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        const QString work = folder(QStringLiteral("błędy"));
        folder(QStringLiteral("błędy/Dane/folder"));
        QVERIFY(WorkFolder::writeNew(work + QStringLiteral("/Dane/duza.Txt"), QByteArray(MaxWordFileSize + 1, 'a')));
        QVERIFY(WorkFolder::writeNew(work + QStringLiteral("/Dane/milion.Txt"), QByteArray(MaxWordFileSize, 'a')));
        QVERIFY(QDir::setCurrent(work));
        WorkFolder::capture();
        QCOMPARE(readError(path), message);
        QDir(work).removeRecursively();
    }

    // A new file is written once; an existing one is kept as it is.
    void writeNewKeepsAnExistingFile()
    {
        const QString path = folder(QStringLiteral("nowe")) + QStringLiteral("/lista.Txt");
        QVERIFY(WorkFolder::writeNew(path, List));
        QVERIFY(!WorkFolder::writeNew(path, "inna"));
        int error = 0;
        QCOMPARE(WorkFolder::read(path, MaxWordFileSize, error, {}), List);
        QCOMPARE(error, 0);
        try {
            WorkFolder::writeNew(m_root.filePath(QStringLiteral("brak/lista.Txt")), List);
            QFAIL("a file in a missing folder was written");
        } catch (const InOutError &error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid filename"));
        }
    }

    void teachersFolder_data()
    {
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("folder");
        QTest::newRow("APPDATA") << QStringLiteral(R"(C:\Users\Łucja\AppData\Roaming)")
                                 << QStringLiteral("C:/Users/Łucja/AppData/Roaming/Pisomir");
        QTest::newRow("no APPDATA") << QString() << QString();
        QTest::newRow("relative APPDATA") << QStringLiteral("Roaming") << QString();
    }

    void teachersFolder()
    {
        QFETCH(QString, appData);
        QFETCH(QString, folder);
        QProcessEnvironment environment;
        if (!appData.isNull())
            environment.insert(QStringLiteral("APPDATA"), appData);
        QCOMPARE(UserFolder::path(environment), folder);
    }

    // The review notebook of a user with a Polish name, made in %APPDATA% at the first
    // miss and read back.
    void notebookOfAPolishUserName()
    {
        QTemporaryDir root;
        const QString appData = root.path() + QStringLiteral("/Użytkownicy/Łucja Żak/AppData/Roaming");
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(appData));
        const QString folder = UserFolder::path(environment);
        QCOMPARE(folder, appData + QStringLiteral("/Pisomir"));
        NotebookStore store(folder);
        store.change([](Notebook &notebook) { notebook.recordMiss(1, "g*ra*\xF3", QDate(2026, 12, 14)); });
        store.flush();
        QVERIFY(store.keeps());
        QVERIFY(QFileInfo(folder + QStringLiteral("/Powtorka.Txt")).isFile());
        QCOMPARE(NotebookStore(folder).read().entries().size(), 1);
    }
};

QTEST_GUILESS_MAIN(WindowsFolderTest)
#include "tst_winfolder.moc"
