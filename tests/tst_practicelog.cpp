// A child's practice log: every answer reaches the file once, whatever the disk and the
// other trainers do, and a line that cannot be read costs only itself.

#include "ForkedChild.h"
#include "PermissionBits.h"
#include "Trainer.h"

#include "PracticeLog.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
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

using Result = PracticeEntry::Result;
using Mode = PracticeEntry::Mode;

// Today at the given time, days days ago, to the second.
QDateTime at(int daysAgo, const char *time)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

PracticeEntry entry(const QDateTime &when, const char *word, const char *line, int set = 3, Result result = Result::Right,
                    Mode mode = Mode::Training)
{
    return {when, set, QString::fromUtf8(word), QString::fromUtf8(line), result, mode};
}

QString logIn(const QString &folder)
{
    return folder + QLatin1Char('/') + PracticeLog::FileName;
}

// A log of one answer, rzeka at eight this morning, written by a log that then closed: what its file holds.
QByteArray logOfOneAnswer(const QString &folder)
{
    {
        PracticeLog log(folder);
        log.add(entry(at(0, "08:00:00"), "rzeka", " *rz*eka"));
        log.flush();
    }
    return readFile(logIn(folder));
}

QStringList wordsOf(const QList<PracticeEntry> &entries)
{
    QStringList words;
    for (const PracticeEntry &each : entries)
        words << each.word;
    return words;
}

} // namespace

class PracticeLogTest : public QObject
{
    Q_OBJECT

private slots:
    // Every set, result and mode, Polish letters and a gap at a word's start, as written and read.
    void roundTrip()
    {
        QTemporaryDir folder;
        const QList<PracticeEntry> written = {
            entry(at(3, "10:15:03"), "morze", "mo*rz*e", 3, Result::Right, Mode::Competition),
            entry(at(3, "10:15:09"), "góra", "g*ó*ra", 1, Result::Wrong, Mode::Training),
            entry(at(2, "18:00:00"), "herbata", " *h*erbata", 2, Result::TimedOut, Mode::Review),
            entry(at(0, "07:59:59"), "Żółw", "*Ż*ółw", 3, Result::Right, Mode::Review),
        };
        {
            PracticeLog log(folder.path());
            for (const PracticeEntry &each : written)
                log.add(each);
            log.flush();
        }
        QCOMPARE(PracticeLog::read(folder.path()), written);
        // CR LF, so that Notepad shows a line an answer.
        const QList<QByteArray> lines = readFile(logIn(folder.path())).split('\n');
        QVERIFY2(lines[0].startsWith("# Pisomir: dziennik ćwiczeń") && lines[0].endsWith('\r'), lines[0].constData());
        QCOMPARE(lines[1], (at(3, "10:15:03").toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:15:03\tż/rz\tmorze\tdobrze\tzawody\tmo*rz*e\r")).toUtf8());
        QVERIFY(lines[3].contains("\th/ch\therbata\tnie zdążył\tpowtórka\t *h*erbata"));
        QCOMPARE(lines.size(), written.size() + 2); // the comment, the entries, nothing after the last end
        // A second log on the folder adds to what is there.
        PracticeLog again(folder.path());
        again.add(entry(at(0, "08:00:00"), "rzeka", " *rz*eka"));
        again.flush();
        QCOMPARE(PracticeLog::read(folder.path()).size(), written.size() + 1);
        QCOMPARE(readFile(logIn(folder.path())).count("# Pisomir"), 1);
    }

    // Two trainers with one child, in one program and in two: every line of each is there.
    void twoLogsLoseNothing()
    {
        QTemporaryDir folder;
        {
            PracticeLog first(folder.path());
            PracticeLog second(folder.path());
            for (int i = 0; i < 30; ++i) {
                first.add(entry(at(0, "09:00:00").addSecs(i), qPrintable(QStringLiteral("a%1").arg(i)), "a*rz*a"));
                second.add(entry(at(0, "09:00:00").addSecs(i), qPrintable(QStringLiteral("b%1").arg(i)), "b*rz*b"));
            }
        }
        pid_t children[2];
        for (int child = 0; child < 2; ++child) {
            children[child] = ::fork();
            if (children[child] == 0) {
                PracticeLog log(folder.path());
                for (int i = 0; i < 100; ++i) {
                    log.add(entry(at(0, "10:00:00").addSecs(i), qPrintable(QStringLiteral("p%1x%2").arg(child).arg(i)), "p*rz*p"));
                    if (i % 10 == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                log.flush();
                ::_exit(0);
            }
        }
        for (pid_t child : children)
            QCOMPARE(endOf(child), QStringLiteral("exit 0"));
        const QStringList words = wordsOf(PracticeLog::read(folder.path()));
        QCOMPARE(words.size(), 260);
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 260);
        for (const QString &each : {QStringLiteral("a0"), QStringLiteral("b29"), QStringLiteral("p0x99"), QStringLiteral("p1x0")})
            QVERIFY2(words.contains(each), qPrintable(each));
    }

    // A folder that cannot be written keeps the entries; they are written, in order, with
    // the next entry once it can be, or when the log closes.
    void aFailedWriteIsTriedAgain()
    {
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.path());
        QVERIFY(::chmod(path.constData(), 0555) == 0);
        auto log = std::make_unique<PracticeLog>(folder.path());
        {
            PermissionBits permissionBits;
            if (!permissionBits.enforced())
                QSKIP("the permission bits do not bind this user");
            log->add(entry(at(0, "11:00:00"), "rzeka", " *rz*eka")); // its writer inherits the bits
            log->flush();
        }
        QVERIFY(!QFileInfo::exists(logIn(folder.path())));
        QVERIFY(::chmod(path.constData(), 0755) == 0);
        log->add(entry(at(0, "11:00:05"), "morze", "mo*rz*e"));
        log->flush();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka", "morze"}));

        QVERIFY(::chmod(path.constData(), 0555) == 0);
        log->add(entry(at(0, "11:00:09"), "żaba", "*ż*aba"));
        log->flush();
        QCOMPARE(PracticeLog::read(folder.path()).size(), 2);
        QVERIFY(::chmod(path.constData(), 0755) == 0);
        log.reset();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka", "morze", "żaba"}));
    }

    // An entry never waits for the lock: add returns, and the line follows when the lock is free,
    // also when the log closes meanwhile.
    void anEntryWaitsForNoLock()
    {
        QTemporaryDir folder;
        QLockFile other(logIn(folder.path()) + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        auto log = std::make_unique<PracticeLog>(folder.path());
        log->add(entry(at(0, "12:00:00"), "rzeka", " *rz*eka"));
        QVERIFY(!QFileInfo::exists(logIn(folder.path())));
        std::thread freeLater([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.unlock();
        });
        log.reset();
        freeLater.join();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka"}));
    }

    void aLineThatCannotBeReadCostsOnlyItself_data()
    {
        const auto line = [](const char *time, const char *rest) {
            return at(1, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + rest;
        };
        const QByteArray good1 = line("10:00:00", "\tó/u\tgóra\tdobrze\ttrening\tg*ó*ra\n");
        const QByteArray good2 = line("10:00:07", "\th/ch\tmucha\tźle\tzawody\tmu*ch*a\r\n");
        const QStringList both = {"góra", "mucha"};
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("readAfterAnEntry");
        QTest::newRow("a cut last line") << good1 + good2 + good1.left(30) << both << both + QStringList{"morze"};
        QTest::newRow("a line of a parent") << good1 + "Ala ćwiczyła dziś z mamą\n" + good2 << both << both + QStringList{"morze"};
        QTest::newRow("a bad date") << good1 + "2026-13-40 10:00:00\tó/u\tkura\tdobrze\ttrening\tk*u*ra\n" + good2 << both << both + QStringList{"morze"};
        QTest::newRow("an unknown set") << good1 + QByteArray(good1).replace("ó/u", "a/b") + good2 << both << both + QStringList{"morze"};
        QTest::newRow("an unknown result") << good1 + QByteArray(good1).replace("dobrze", "super") + good2 << both << both + QStringList{"morze"};
        QTest::newRow("a column missing") << good1 + QByteArray(good1).replace("\ttrening", "") + good2 << both << both + QStringList{"morze"};
        QTest::newRow("no word") << good1 + QByteArray(good1).replace("góra", " ") + good2 << both << both + QStringList{"morze"};
        // Windows-1250, as Notepad saves "ANSI": read.
        QTest::newRow("saved as ANSI") << good1 + line("10:00:03", "\t\xBF/rz\t\xBF" "aba\t\x9F" "le\ttrening\t*\xBF*aba\n") + good2
                                       << QStringList({"góra", "żaba", "mucha"}) << QStringList({"góra", "żaba", "mucha", "morze"});
        // Without its end the last line may be cut: it is read once the next entry ends it.
        QTest::newRow("no end after the last line") << good1 + good2.chopped(2) << QStringList({"góra"}) << both + QStringList{"morze"};
    }

    // The lines around it are read, the file stays as it was, and the next entry is read after them.
    void aLineThatCannotBeReadCostsOnlyItself()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, read);
        QFETCH(QStringList, readAfterAnEntry);
        QTemporaryDir folder;
        QVERIFY(writeFile(logIn(folder.path()), bytes));
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), read);
        PracticeLog log(folder.path());
        log.add(entry(at(0, "09:00:00"), "morze", "mo*rz*e"));
        log.flush();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), readAfterAnEntry);
        QVERIFY(readFile(logIn(folder.path())).startsWith(bytes));
    }

    // Lines older than twelve months are not read, and leave the file.
    void entriesOlderThanTwelveMonthsGo()
    {
        QTemporaryDir folder;
        const QDate today = QDate::currentDate();
        const auto line = [](QDate day, const char *word) {
            return day.toString(Qt::ISODate).toUtf8() + " 10:00:00\tż/rz\t" + word + "\tdobrze\ttrening\t" + word + "\n";
        };
        QVERIFY(writeFile(logIn(folder.path()), "# dziennik\n" + line(today.addMonths(-14), "czternaście")
                                                    + line(today.addMonths(-13), "trzynaście")
                                                    + line(today.addMonths(-12).addDays(-2), "dwanaście")
                                                    + line(today.addMonths(-11), "jedenaście")));
        PracticeLog log(folder.path());
        log.add(entry(at(0, "09:00:00"), "dziś", "d*rz*iś"));
        log.flush();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"jedenaście", "dziś"}));
        const QByteArray file = readFile(logIn(folder.path()));
        QVERIFY2(!file.contains("czternaście") && !file.contains("trzynaście"), file.constData());
        QVERIFY(file.startsWith("# dziennik\n"));

        // Lines just past the twelve months are not worth a rewrite yet: not read, but kept.
        QTemporaryDir recent;
        QVERIFY(writeFile(logIn(recent.path()), line(today.addMonths(-12).addDays(-2), "dwanaście")));
        PracticeLog recentLog(recent.path());
        recentLog.add(entry(at(0, "09:00:00"), "dziś", "d*rz*iś"));
        recentLog.flush();
        QCOMPARE(wordsOf(PracticeLog::read(recent.path())), QStringList({"dziś"}));
        QVERIFY(readFile(logIn(recent.path())).contains("dwanaście"));
    }

    // A disk that fills up while the log is written (here a limit on the size of files,
    // ulimit -f) leaves the last good log; the entries are written once there is room.
    void aFullDiskLeavesTheLastLog()
    {
        QTemporaryDir folder;
        const QByteArray good = logOfOneAnswer(folder.path());
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t room = limit.rlim_cur;
            limit.rlim_cur = rlim_t(good.size() + 8); // the disk is full
            ::setrlimit(RLIMIT_FSIZE, &limit);
            PracticeLog log(folder.path());
            log.add(entry(at(0, "08:00:05"), "morze", "mo*rz*e"));
            log.flush();
            if (readFile(logIn(folder.path())) != good)
                ::_exit(1);
            limit.rlim_cur = room; // room again
            ::setrlimit(RLIMIT_FSIZE, &limit);
            log.add(entry(at(0, "08:00:09"), "żaba", "*ż*aba"));
            log.flush();
            ::_exit(0);
        }
        QCOMPARE(endOf(child), QStringLiteral("exit 0")); // alive, and the log was as before
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka", "morze", "żaba"}));
    }

    // A trainer killed in the middle of a line (the system ends it at the file-size limit)
    // costs only that line; the next one is read.
    void aWriterKilledMidwayCostsItsLine()
    {
        QTemporaryDir folder;
        const QByteArray good = logOfOneAnswer(folder.path());
        const pid_t child = ::fork();
        if (child == 0) {
            PracticeLog log(folder.path());
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{rlim_t(good.size() + 12), rlim_t(good.size() + 12)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            log.add(entry(at(0, "08:00:05"), "morze", "mo*rz*e"));
            log.flush();
            ::_exit(0);
        }
        QCOMPARE(endOf(child), QStringLiteral("signal %1").arg(SIGXFSZ));
        QCOMPARE(readFile(logIn(folder.path())).size(), good.size() + 12); // a cut line
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka"}));
        PracticeLog log(folder.path());
        log.add(entry(at(0, "08:01:00"), "żaba", "*ż*aba"));
        log.flush();
        QCOMPARE(wordsOf(PracticeLog::read(folder.path())), QStringList({"rzeka", "żaba"}));
    }
};

QTEST_GUILESS_MAIN(PracticeLogTest)
#include "tst_practicelog.moc"
