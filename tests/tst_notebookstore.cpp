// The notebook's file: nothing written before a fault of the disk or the file is lost.

#include "PermissionBits.h"
#include "Trainer.h"

#include "NotebookStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDate Monday(2026, 12, 14);

void miss(NotebookStore &store, const char *line)
{
    store.change([line](Notebook &notebook) { notebook.recordMiss(1, text(line), Monday); });
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class NotebookStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void madeWhenFirstNeeded()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("share/pisomir"));
        NotebookStore store(folder);
        QVERIFY(store.read().entries().isEmpty());
        QVERIFY(!QFileInfo::exists(folder)); // reading makes nothing
        miss(store, "g*ra*ó");
        QVERIFY(store.keeps());
        QVERIFY(contents(folder + QStringLiteral("/Powtorka.Txt")).contains("góra\tó/u\t2026-12-14\t1"));
        QCOMPARE(NotebookStore(folder).read().entries().size(), 1);
    }

    // Two trainers open at once: each change is made to the file as it is then.
    void twoTrainersLoseNoWord()
    {
        QTemporaryDir folder;
        NotebookStore first(folder.path());
        NotebookStore second(folder.path());
        first.read();
        second.read();
        miss(first, "g*ra*ó");
        miss(second, "k*ra*u");
        miss(first, "kr*l*ó");
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 3);
    }

    // Many changes from two processes at once, under the file's lock.
    void twoProcessesLoseNoWord()
    {
        QTemporaryDir folder;
        pid_t children[2];
        for (int child = 0; child < 2; ++child) {
            children[child] = ::fork();
            if (children[child] == 0) {
                NotebookStore store(folder.path());
                for (int i = 0; i < 40; ++i) {
                    const QByteArray line = "w" + QByteArray::number(child) + "x" + QByteArray::number(i) + "*a*u";
                    store.change([&](Notebook &notebook) { notebook.recordMiss(1, line, Monday); });
                }
                ::_exit(store.keeps() ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 80);
    }

    // A disk that fills up while the notebook is written leaves the last good notebook.
    void fullDiskKeepsTheLastNotebook()
    {
        QTemporaryDir folder;
        NotebookStore store(folder.path());
        miss(store, "g*ra*ó");
        const QByteArray good = contents(store.filePath());
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64}; // no file may grow past 64 bytes: the disk is full
            ::setrlimit(RLIMIT_FSIZE, &limit);
            NotebookStore writer(folder.path());
            miss(writer, "k*ra*u");
            ::_exit(writer.keeps() ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the full disk went unnoticed");
        QCOMPARE(contents(store.filePath()), good);
    }

    // A kill between writing the new file and renaming it over the old one.
    void killBeforeTheRenameKeepsTheLastNotebook()
    {
        QTemporaryDir folder;
        NotebookStore store(folder.path());
        miss(store, "g*ra*ó");
        const QByteArray good = contents(store.filePath());
        const pid_t child = ::fork();
        if (child == 0) {
            NotebookStore writer(folder.path());
            writer.change([](Notebook &notebook) {
                notebook.recordMiss(1, text("k*ra*u"), Monday);
                ::raise(SIGKILL); // before anything is written
            });
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(contents(store.filePath()), good);
        // The lock of the killed trainer holds up no one.
        miss(store, "kr*l*ó");
        QVERIFY(store.keeps());
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 2);
    }

    void folderThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("a file where the folder should be") << "file";
        QTest::newRow("no folder at all") << "none";
    }

    // The drill goes on with the notebook in memory; nothing is written anywhere.
    void folderThatCannotBeWritten()
    {
        QFETCH(QString, what);
        QTemporaryDir home;
        QString folder = home.filePath(QStringLiteral("pisomir"));
        std::optional<PermissionBits> permissionBits;
        if (what == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
            permissionBits.emplace();
            if (!permissionBits->enforced())
                QSKIP("the permission bits do not bind this user");
        } else if (what == QLatin1String("file")) {
            QVERIFY(writeFile(folder, "not a folder"));
        } else {
            folder.clear();
        }
        NotebookStore store(folder);
        miss(store, "g*ra*ó");
        QVERIFY(!store.keeps());
        QCOMPARE(store.read().entries().size(), 1);
        if (what == QLatin1String("file"))
            QCOMPARE(contents(folder), QByteArray("not a folder"));
        else if (what == QLatin1String("read-only"))
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void fileThatIsNoNotebook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::newRow("garbled") << QByteArray("góra\tó/u\tjutro\n") << false;
        QTest::newRow("another program's file") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << false;
        QTest::newRow("too big") << QByteArray(NotebookStore::MaxFileSize + 1, '#') << false;
        QTest::newRow("a folder of that name") << QByteArray() << true;
    }

    // It is set aside whole under a name that says so, and a new notebook starts.
    void fileThatIsNoNotebook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("Powtorka.Txt"));
        if (folder)
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        else
            QVERIFY(writeFile(file, bytes));
        NotebookStore store(home.path());
        QVERIFY(store.read().entries().isEmpty());
        const QString aside = home.filePath(QStringLiteral("Powtorka.nieczytelny.Txt"));
        QCOMPARE(store.setAside(), aside);
        if (folder)
            QVERIFY(QFileInfo::exists(aside + QStringLiteral("/inside")));
        else
            QCOMPARE(contents(aside), bytes);
        miss(store, "g*ra*ó");
        QVERIFY(store.keeps());
        QCOMPARE(NotebookStore(home.path()).read().entries().size(), 1);
    }
};

QTEST_GUILESS_MAIN(NotebookStoreTest)
#include "tst_notebookstore.moc"
