// The share on command (tests/support/ShareOnCommand.cpp, on FUSE) that the tests of a
// children's folder on a school's share stand on: a mirror of a real folder that answers,
// hangs, is slow, fails its writes or is read-only whenever the test says so.

#include "MachineTools.h"
#include "ShareOnCommandMount.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A look at the share on a thread of its own, which a hung share holds instead of the test;
// it ends when the share answers or goes.
template<typename Look>
std::future<std::invoke_result_t<Look>> onThread(Look look)
{
    std::packaged_task<std::invoke_result_t<Look>()> task(std::move(look));
    std::future<std::invoke_result_t<Look>> answer = task.get_future();
    std::thread(std::move(task)).detach();
    return answer;
}

template<typename Answer>
bool answersWithin(const std::future<Answer> &look, std::chrono::milliseconds time)
{
    return look.wait_for(time) == std::future_status::ready;
}

// The error a POSIX call failed with, 0 when it succeeded.
int errorOf(int result)
{
    return result == -1 ? errno : 0;
}

QByteArray bytes(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
}

// As the trainer saves a file whole.
bool saved(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(content) == content.size()
        && file.commit();
}

// Whether the folder Ala is seen on the share, as the trainer would look for it.
bool looksAtAla(const QString &how, const QString &mountPoint)
{
    const QString ala = mountPoint + QStringLiteral("/Ala");
    if (how == QLatin1String("exists"))
        return QFile::exists(ala);
    if (how == QLatin1String("isDir"))
        return QFileInfo(ala).isDir();
    return QDir(mountPoint).entryList(QDir::Dirs | QDir::NoDotAndDotDot) == QStringList{"Ala"};
}

bool onItsOwnDevice(const QString &mountPoint)
{
    struct stat mount, parent;
    return ::stat(bytes(mountPoint).constData(), &mount) != 0
        || ::stat(bytes(QFileInfo(mountPoint).path()).constData(), &parent) != 0 || mount.st_dev != parent.st_dev;
}

} // namespace

class TestShareOnCommand : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_folder; // the folder the share mirrors
    std::optional<ShareOnCommandMount> m_share;

    QString real(const QString &relative) const { return m_folder->filePath(relative); }

    bool written(const QString &relative, const QByteArray &content) const
    {
        QFile file(real(relative));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private slots:
    void init()
    {
        m_folder.emplace(QDir::homePath() + QStringLiteral("/folder-XXXXXX"));
        m_share.emplace();
        NEEDS_FROM_MACHINE(m_share->mount(m_folder->path()), qPrintable(m_share->problem()));
    }

    void cleanup()
    {
        m_share.reset();
        m_folder.reset();
    }

    void anAnsweringShareKeepsTheTrainersFiles()
    {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ala")));
        QVERIFY(written(QStringLiteral("Ala/Dziennik.Txt"), "log\n"));
        QCOMPARE(QDir(m_share->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Ala"});
        QCOMPARE(contentOf(m_share->path(QStringLiteral("Ala/Dziennik.Txt"))), QByteArray("log\n"));

        QVERIFY(QDir(m_share->path()).mkdir(QStringLiteral("Ola")));
        QVERIFY(QFileInfo(real(QStringLiteral("Ola"))).isDir());
        const QString notebook = m_share->path(QStringLiteral("Ola/Powtorka.Txt"));
        QVERIFY(saved(notebook, "kot\n"));
        QVERIFY(saved(notebook, "pies\n"));
        QCOMPARE(contentOf(real(QStringLiteral("Ola/Powtorka.Txt"))), QByteArray("pies\n"));
        QCOMPARE(QDir(m_share->path(QStringLiteral("Ola"))).entryList(QDir::Files), QStringList{"Powtorka.Txt"});

        QLockFile lock(notebook + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        QVERIFY(QFileInfo::exists(real(QStringLiteral("Ola/Powtorka.Txt.lock"))));
        QLockFile second(notebook + QStringLiteral(".lock"));
        QVERIFY(!second.tryLock(0));
        QCOMPARE(second.error(), QLockFile::LockFailedError);
        lock.unlock();
        QVERIFY(!QFileInfo::exists(real(QStringLiteral("Ola/Powtorka.Txt.lock"))));
        QVERIFY(second.tryLock(0));
        second.unlock();

        // A temporary file renamed into place, as a rename that replaces nothing.
        QTemporaryFile settings(m_share->path(QStringLiteral("Ola/XXXXXX")));
        QVERIFY(settings.open());
        QCOMPARE(settings.write("[Ustawienia]\n"), 13);
        QVERIFY(settings.rename(m_share->path(QStringLiteral("Ola/Ustawienia.Txt"))));
        QCOMPARE(contentOf(real(QStringLiteral("Ola/Ustawienia.Txt"))), QByteArray("[Ustawienia]\n"));

        // Links, as a mirror holds them.
        QVERIFY(QFile::link(QStringLiteral("Ustawienia.Txt"), m_share->path(QStringLiteral("Ola/Skrót"))));
        QCOMPARE(QFileInfo(real(QStringLiteral("Ola/Skrót"))).symLinkTarget(), real(QStringLiteral("Ola/Ustawienia.Txt")));
        QCOMPARE(contentOf(m_share->path(QStringLiteral("Ola/Skrót"))), QByteArray("[Ustawienia]\n"));
        QCOMPARE(errorOf(::link(bytes(notebook).constData(), bytes(m_share->path(QStringLiteral("Ola/Kopia.Txt"))).constData())), 0);
        QCOMPARE(contentOf(real(QStringLiteral("Ola/Kopia.Txt"))), QByteArray("pies\n"));

        QVERIFY(QDir(m_share->path(QStringLiteral("Ola"))).removeRecursively());
        QVERIFY(!QFileInfo::exists(real(QStringLiteral("Ola"))));
    }

    void aHungShareHoldsALookUntilItAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("QFile::exists") << QStringLiteral("exists");
        QTest::newRow("QFileInfo::isDir") << QStringLiteral("isDir");
        QTest::newRow("a listing of the root") << QStringLiteral("listing");
    }

    void aHungShareHoldsALookUntilItAnswers()
    {
        QFETCH(QString, how);
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ala")));
        // Seen a moment ago, it is asked for again all the same.
        QVERIFY(looksAtAla(how, m_share->path()));
        QVERIFY(m_share->command(QStringLiteral("hang")));
        QElapsedTimer clock;
        clock.start();
        auto look = onThread([how, mountPoint = m_share->path(), clock] {
            const bool found = looksAtAla(how, mountPoint);
            return std::pair(found, clock.elapsed());
        });
        QVERIFY(!answersWithin(look, 1s));
        // The mount point itself answers meanwhile.
        auto root = onThread([mountPoint = m_share->path()] { return QFileInfo(mountPoint).isDir(); });
        QVERIFY(answersWithin(root, 10s));
        QVERIFY(root.get());
        QVERIFY(!answersWithin(look, 0ms));

        const qint64 answeredAt = clock.elapsed();
        QVERIFY(m_share->command(QStringLiteral("answer")));
        QVERIFY(answersWithin(look, 10s));
        const auto [found, returnedAt] = look.get();
        QVERIFY(found);
        QVERIFY2(returnedAt >= answeredAt, qPrintable(QStringLiteral("%1 < %2").arg(returnedAt).arg(answeredAt)));
    }

    void aHungOperationGoesOnAsTheNextCommandSays_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("error");
        QTest::newRow("answer") << QStringLiteral("answer") << 0;
        QTest::newRow("slow") << QStringLiteral("slow 50") << 0;
        QTest::newRow("readonly") << QStringLiteral("readonly") << EROFS;
        QTest::newRow("fail EIO") << QStringLiteral("fail EIO") << EIO;
    }

    void aHungOperationGoesOnAsTheNextCommandSays()
    {
        QFETCH(QString, next);
        QFETCH(int, error);
        QVERIFY(m_share->command(QStringLiteral("hang")));
        auto made = onThread([folder = bytes(m_share->path(QStringLiteral("Ola")))] {
            return errorOf(::mkdir(folder.constData(), 0755));
        });
        QVERIFY(!answersWithin(made, 500ms));
        QVERIFY(m_share->command(next));
        QVERIFY(answersWithin(made, 10s));
        QCOMPARE(made.get(), error);
        QCOMPARE(QFileInfo(real(QStringLiteral("Ola"))).isDir(), error == 0);
    }

    void aSlowShareTakesItsTime_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("50 ms") << 50;
        QTest::newRow("300 ms") << 300;
    }

    void aSlowShareTakesItsTime()
    {
        QFETCH(int, milliseconds);
        QVERIFY(written(QStringLiteral("Powtorka.Txt"), "kot\n"));
        QVERIFY(m_share->command(QStringLiteral("slow %1").arg(milliseconds)));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QFile::exists(m_share->path(QStringLiteral("Powtorka.Txt"))));
        QVERIFY2(clock.elapsed() >= milliseconds, qPrintable(QString::number(clock.elapsed())));
        // Slow, it still does what it is asked.
        QCOMPARE(contentOf(m_share->path(QStringLiteral("Powtorka.Txt"))), QByteArray("kot\n"));
    }

    void aFailingShareRefusesWritesAndStillReads_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("error");
        QTest::newRow("fail EIO") << QStringLiteral("fail EIO") << EIO;
        QTest::newRow("fail ENOSPC") << QStringLiteral("fail ENOSPC") << ENOSPC;
        QTest::newRow("fail EROFS") << QStringLiteral("fail EROFS") << EROFS;
        QTest::newRow("readonly") << QStringLiteral("readonly") << EROFS;
    }

    void aFailingShareRefusesWritesAndStillReads()
    {
        QFETCH(QString, command);
        QFETCH(int, error);
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ala")));
        QVERIFY(written(QStringLiteral("Ala/Powtorka.Txt"), "kot\n"));
        QVERIFY(m_share->command(command));

        const QString notebook = m_share->path(QStringLiteral("Ala/Powtorka.Txt"));
        QCOMPARE(contentOf(notebook), QByteArray("kot\n"));
        QCOMPARE(QDir(m_share->path(QStringLiteral("Ala"))).entryList(QDir::Files), QStringList{"Powtorka.Txt"});
        QVERIFY(QFileInfo(notebook).isReadable());

        QCOMPARE(errorOf(::mkdir(bytes(m_share->path(QStringLiteral("Ola"))).constData(), 0755)), error);
        QCOMPARE(errorOf(::open(bytes(m_share->path(QStringLiteral("Ala/Nowy.Txt"))).constData(), O_WRONLY | O_CREAT, 0644)),
                 error);
        QCOMPARE(errorOf(::open(bytes(notebook).constData(), O_WRONLY)), error);
        QCOMPARE(errorOf(::truncate(bytes(notebook).constData(), 0)), error);
        QCOMPARE(errorOf(::unlink(bytes(notebook).constData())), error);
        QCOMPARE(errorOf(::rename(bytes(notebook).constData(), bytes(notebook + QStringLiteral(".old")).constData())),
                 error);
        QCOMPARE(errorOf(::chmod(bytes(notebook).constData(), 0600)), error);
        QCOMPARE(errorOf(::rmdir(bytes(m_share->path(QStringLiteral("Ala"))).constData())), error);
        QCOMPARE(errorOf(::access(bytes(notebook).constData(), W_OK)), error == EROFS ? EROFS : 0);

        QVERIFY(!saved(notebook, "pies\n"));
        QTemporaryFile temporary(m_share->path(QStringLiteral("Ala/XXXXXX")));
        QVERIFY(!temporary.open());
        QLockFile lock(notebook + QStringLiteral(".lock"));
        QVERIFY(!lock.tryLock(0));
        QCOMPARE(QDir(m_folder->path() + QStringLiteral("/Ala")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Powtorka.Txt"});
        QCOMPARE(contentOf(real(QStringLiteral("Ala/Powtorka.Txt"))), QByteArray("kot\n"));

        QVERIFY(m_share->command(QStringLiteral("answer")));
        QVERIFY(saved(notebook, "pies\n"));
        QCOMPARE(contentOf(real(QStringLiteral("Ala/Powtorka.Txt"))), QByteArray("pies\n"));
    }

    void aSaveBegunBeforeTheDiskFillsIsNotCommitted_data()
    {
        QTest::addColumn<bool>("unbuffered");
        QTest::newRow("written at once, as the trainer writes") << true;
        QTest::newRow("buffered until the commit") << false;
    }

    void aSaveBegunBeforeTheDiskFillsIsNotCommitted()
    {
        QFETCH(bool, unbuffered);
        QVERIFY(written(QStringLiteral("Powtorka.Txt"), "kot\n"));
        QSaveFile file(m_share->path(QStringLiteral("Powtorka.Txt")));
        QVERIFY(file.open(unbuffered ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly));
        QCOMPARE(file.write("pies\n"), 5);
        QVERIFY(m_share->command(QStringLiteral("fail ENOSPC")));
        QCOMPARE(file.write("mysz\n"), unbuffered ? -1 : 5);
        QVERIFY(!file.commit());
        QCOMPARE(contentOf(real(QStringLiteral("Powtorka.Txt"))), QByteArray("kot\n"));
    }

    void aCommandItDoesNotKnowIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("(empty)") << QString();
        for (const char *command : {"sing", "hang now", "slow", "slow -5", "slow 5x", "fail", "fail ENOENT", "fail eio"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }

    void aCommandItDoesNotKnowIsRefused()
    {
        QFETCH(QString, command);
        QVERIFY(written(QStringLiteral("Powtorka.Txt"), "kot\n"));
        QVERIFY(!m_share->command(command));
        QVERIFY2(m_share->problem().startsWith(QStringLiteral("unknown command: ") + command),
                 qPrintable(m_share->problem()));
        // The share goes on answering, and takes the next command.
        QVERIFY(saved(m_share->path(QStringLiteral("Powtorka.Txt")), "pies\n"));
        QVERIFY(m_share->command(QStringLiteral("readonly")));
        QVERIFY(!saved(m_share->path(QStringLiteral("Powtorka.Txt")), "mysz\n"));
    }

    void unmountingAHungShareEndsItsLooks()
    {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ala")));
        QVERIFY(m_share->command(QStringLiteral("hang")));
        auto look = onThread([folder = m_share->path(QStringLiteral("Ala"))] { return QFile::exists(folder); });
        QVERIFY(!answersWithin(look, 500ms));
        QElapsedTimer clock;
        clock.start();
        m_share->unmount();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!m_share->isMounted());
        QVERIFY(answersWithin(look, 5s));
        QVERIFY(!look.get());
        QVERIFY(QFileInfo(real(QStringLiteral("Ala"))).isDir());
    }

    void theShareEndsWithTheProcessThatStartedIt()
    {
        m_share.reset();
        QTemporaryDir mountPoint(QDir::homePath() + QStringLiteral("/share-XXXXXX"));
        // Removed whole while mounted, it would empty the mirrored folder.
        mountPoint.setAutoRemove(false);
        QProcess starter;
        // The file system reads its commands from the starter's input, left open to the end.
        starter.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 3<&0; \"$0\" \"$1\" \"$2\" <&3 & wait"),
                                             qEnvironmentVariable("PISOMIR_SHARE_ON_COMMAND"), mountPoint.path(),
                                             m_folder->path()});
        QVERIFY(starter.waitForReadyRead(10000));
        QCOMPARE(starter.readLine(), QByteArray("ready\n"));
        QVERIFY(onItsOwnDevice(mountPoint.path()));
        starter.kill();
        QVERIFY(starter.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!onItsOwnDevice(mountPoint.path()), 10000);
        QVERIFY(QDir().rmdir(mountPoint.path()));
    }
};

QTEST_MAIN(TestShareOnCommand)
#include "tst_shareoncommand.moc"
