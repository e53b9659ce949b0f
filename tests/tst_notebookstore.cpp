// The notebook's file: nothing written before a fault of the disk or the file is lost.

#include "ForkedChild.h"
#include "PermissionBits.h"
#include "Trainer.h"

#include "NotebookStore.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDate Monday(2026, 12, 14);

// A miss, written before it returns.
void miss(NotebookStore &store, const char *line)
{
    store.change([line](Notebook &notebook) { notebook.recordMiss(1, text(line), Monday); });
    store.flush();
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
        QVERIFY(readFile(folder + QStringLiteral("/Powtorka.Txt")).contains("góra\tó/u\t2026-12-14\t1"));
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
                    store.change([=](Notebook &notebook) { notebook.recordMiss(1, line, Monday); });
                }
                store.flush();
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

    // A disk that fills up while the notebook is written (here a limit on the size of
    // files, ulimit -f, which would also end the program) leaves the last good notebook.
    void fullDiskKeepsTheLastNotebook()
    {
        QTemporaryDir folder;
        NotebookStore store(folder.path());
        miss(store, "g*ra*ó");
        const QByteArray good = readFile(store.filePath());
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit limit{rlim_t(good.size() + 8), rlim_t(good.size() + 8)}; // the disk is full
            ::setrlimit(RLIMIT_FSIZE, &limit);
            NotebookStore writer(folder.path());
            miss(writer, "k*ra*u");
            ::_exit(writer.keeps() ? 1 : 0);
        }
        QCOMPARE(endOf(child), QStringLiteral("exit 0")); // alive, and it noticed
        QCOMPARE(readFile(store.filePath()), good);
    }

    // A trainer killed in the middle of writing (the system ends it at the file-size
    // limit) leaves the last good notebook, and its lock holds up no one.
    void aWriterKilledMidwayKeepsTheLastNotebook()
    {
        QTemporaryDir folder;
        NotebookStore store(folder.path());
        miss(store, "g*ra*ó");
        const QByteArray good = readFile(store.filePath());
        const pid_t child = ::fork();
        if (child == 0) {
            NotebookStore writer(folder.path());
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{rlim_t(good.size() + 8), rlim_t(good.size() + 8)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            miss(writer, "k*ra*u");
            ::_exit(0);
        }
        QCOMPARE(endOf(child), QStringLiteral("signal %1").arg(SIGXFSZ));
        QCOMPARE(readFile(store.filePath()), good);
        miss(store, "kr*l*ó");
        QVERIFY(store.keeps());
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 2);
    }

    // A write that failed once is made again on the file as it is then: what another
    // trainer added meanwhile stays.
    void aFailedWriteLosesNoOtherWord()
    {
        QTemporaryDir folder;
        NotebookStore first(folder.path());
        NotebookStore second(folder.path());
        const QString lock = first.filePath() + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lock)); // no lock can be taken: the write fails
        miss(first, "g*ra*ó");
        QVERIFY(!first.keeps());
        QVERIFY(QDir().rmdir(lock));
        miss(second, "k*ra*u");
        miss(first, "kr*l*ó");
        QVERIFY(first.keeps());
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 3);
    }

    // A change never waits for the lock: it is in the notebook at once, and on disk as
    // soon as the lock is free.
    void aChangeWaitsForNoLock()
    {
        QTemporaryDir folder;
        NotebookStore store(folder.path());
        QLockFile other(store.filePath() + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        store.change([](Notebook &notebook) { notebook.recordMiss(1, text("g*ra*ó"), Monday); });
        QCOMPARE(store.notebook().entries().size(), 1);
        QVERIFY(!QFileInfo::exists(store.filePath()));
        other.unlock();
        store.flush();
        QVERIFY(store.keeps());
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 1);
    }

    // A trainer closed before its change could be written writes it on its way out.
    void aChangeOutlivesTheTrainer()
    {
        QTemporaryDir folder;
        auto store = std::make_unique<NotebookStore>(folder.path());
        QLockFile other(store->filePath() + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        store->change([](Notebook &notebook) { notebook.recordMiss(1, text("g*ra*ó"), Monday); });
        std::thread freeLater([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.unlock();
        });
        store.reset();
        freeLater.join();
        QCOMPARE(NotebookStore(folder.path()).read().entries().size(), 1);
    }

    // A start with a file that has lines the trainer cannot read: the others are read,
    // and the spoiled ones move to a file of their own with what is wrong with each.
    void spoiledLinesMoveAside()
    {
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("Powtorka.Txt"));
        QVERIFY(writeFile(file, "góra\tó/u\t2026-12-14\t1\t0\t2026-12-14\tg*ra*ó\n"
                                "kura\tó/u\t2026-12-41\t1\t0\t2026-12-14\tk*ra*u\n"));
        NotebookStore store(home.path());
        QCOMPARE(store.read().entries().size(), 1);
        QCOMPARE(store.unread().size(), 1);
        store.flush();
        QVERIFY(!readFile(file).contains("kura"));
        const QByteArray aside = readFile(store.unreadFile());
        QVERIFY2(aside.contains("# wiersz 2: zła data powtórki „2026-12-41”"), aside.constData());
        QVERIFY(aside.contains("kura\tó/u\t2026-12-41\t1\t0\t2026-12-14\tk*ra*u\r\n"));
        QVERIFY(NotebookStore(home.path()).read().entries().size() == 1);

        // Where they cannot be kept, they stay where they are.
        QVERIFY(writeFile(file, readFile(file) + "mucha\th/ch\tjutro\t1\t0\t2026-12-14\tmu*a*ch\n"));
        QVERIFY(QFile::remove(store.unreadFile()));
        QVERIFY(QDir().mkpath(store.unreadFile()));
        NotebookStore blocked(home.path());
        QCOMPARE(blocked.read().entries().size(), 1);
        blocked.flush();
        QVERIFY(!blocked.keeps());
        QVERIFY(readFile(file).contains("mucha\th/ch\tjutro"));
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
            QCOMPARE(readFile(folder), QByteArray("not a folder"));
        else if (what == QLatin1String("read-only"))
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void fileThatIsNoNotebook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::newRow("too big") << QByteArray(NotebookStore::MaxFileSize + 1, '#') << false;
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char(i * 37 % 256);
        QTest::newRow("no text: 4 KB of a program's bytes") << binary << false;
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
            QCOMPARE(readFile(aside), bytes);
        miss(store, "g*ra*ó");
        QVERIFY(store.keeps());
        QCOMPARE(NotebookStore(home.path()).read().entries().size(), 1);
    }
};

QTEST_GUILESS_MAIN(NotebookStoreTest)
#include "tst_notebookstore.moc"
