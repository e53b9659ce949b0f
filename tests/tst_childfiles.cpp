// A child's files behind the one worker of the child's folder: what cannot reach the folder
// is kept in the user's folder and written there once, a folder that went is never made
// again, and a child practising is neither renamed nor removed.

#include "Trainer.h"

#include "ChildFiles.h"
#include "Children.h"
#include "Errors.h"
#include "FolderWorker.h"
#include "KeptAnswers.h"
#include "PracticeMark.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QDate Monday(2026, 12, 14);

// A lesson's folders: the user's own, and a class's children's folder holding Ala.
struct Lesson
{
    Lesson()
    {
        QDir().mkpath(ala());
    }
    QString userFolder() const { return m_home.path() + QStringLiteral("/pisomir"); }
    QString children() const { return m_share.path() + QStringLiteral("/Uczniowie"); }
    QString ala() const { return children() + QStringLiteral("/Ala"); }
    QString kept() const { return KeptAnswers::pathFor(userFolder(), QStringLiteral("Ala"), ala()); }
    std::unique_ptr<ChildFiles> filesOfAla() const
    {
        return std::make_unique<ChildFiles>(ala(), QStringLiteral("Ala"), userFolder());
    }

    QTemporaryDir m_home;
    QTemporaryDir m_share;
};

NotebookAnswer missOfGora()
{
    return {1, text("g*ra*ó"), Monday, false};
}

PracticeEntry answerOfGora()
{
    return {QDateTime(QDate::currentDate(), QTime(9, 15, 0)), 1, QStringLiteral("góra"), QStringLiteral("g*ó*ra"),
            PracticeEntry::Result::Wrong, PracticeEntry::Mode::Training};
}

// A miss of góra, as the quiz hands it to a child's files.
void missGora(ChildFiles &files)
{
    files.notebook()->record(missOfGora());
    files.log()->add(answerOfGora());
}

// Opens the files and waits until they have been read.
ChildFiles::Opened openAndWait(ChildFiles &files)
{
    QObject context;
    std::optional<ChildFiles::Opened> opened;
    files.open(&context, [&](ChildFiles::Opened found) { opened = found; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 10000); }();
    return opened.value_or(ChildFiles::Opened{});
}

int linesOf(const QString &path, const QByteArray &holding)
{
    int count = 0;
    for (const QByteArray &line : readFile(path).split('\n'))
        count += line.contains(holding) ? 1 : 0;
    return count;
}

} // namespace

class TestChildFiles : public QObject
{
    Q_OBJECT

private slots:
    // A lock another trainer keeps fresh holds the answers at the close: the close waits a
    // bound, no longer, and the answers wait in the user's folder; the next opening of the
    // child writes them into the notebook and the log, once.
    void answersHeldByALockWaitAndAreWrittenOnce()
    {
        Lesson lesson;
        QLockFile notebookLock(lesson.ala() + QStringLiteral("/Powtorka.Txt.lock"));
        QLockFile logLock(lesson.ala() + QStringLiteral("/Dziennik.Txt.lock"));
        QVERIFY(notebookLock.tryLock(0) && logLock.tryLock(0));
        auto files = lesson.filesOfAla();
        missGora(*files);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!files->close(1s));
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(linesOf(lesson.kept(), "zeszyt\t2026-12-14\t1\tźle\tg*ra*ó"), 1);
        QCOMPARE(linesOf(lesson.kept(), "dziennik\t"), 1);
        files.reset(); // its worker gives up on the locks by itself
        QVERIFY(!QFileInfo::exists(lesson.ala() + QStringLiteral("/Powtorka.Txt")));

        notebookLock.unlock();
        logLock.unlock();
        for (int opening = 0; opening < 2; ++opening) {
            auto next = lesson.filesOfAla();
            openAndWait(*next);
            QCOMPARE(next->notebook()->notebook().dueOn(Monday).size(), 1);
            QVERIFY(next->close(5s));
            QVERIFY(!QFileInfo::exists(lesson.kept()));
            QCOMPARE(NotebookStore(lesson.ala()).read().entries().value(0).misses, 1);
            QCOMPARE(PracticeLog::read(lesson.ala()), QList<PracticeEntry>{answerOfGora()});
        }
    }

    // A share that answered late took the log's line after all: the kept copy is not written twice.
    void aLineTheLogTookLateIsNotWrittenAgain()
    {
        Lesson lesson;
        KeptAnswers kept;
        kept.log << answerOfGora();
        QVERIFY(kept.addTo(lesson.userFolder(), QStringLiteral("Ala"), lesson.ala()));
        {
            PracticeLog log(lesson.ala());
            log.add(answerOfGora());
        }
        auto files = lesson.filesOfAla();
        openAndWait(*files);
        QVERIFY(files->close(5s));
        QCOMPARE(PracticeLog::read(lesson.ala()).size(), 1);
        QVERIFY(!QFileInfo::exists(lesson.kept()));
    }

    // What is kept for a namesake in another class's folder stays that child's.
    void aNamesakeOfAnotherFolderKeepsWhatIsTheirs()
    {
        Lesson lesson;
        const QString otherAla = lesson.m_share.path() + QStringLiteral("/Klasa 3b/Ala");
        QVERIFY(QDir().mkpath(otherAla));
        KeptAnswers theirs;
        theirs.notebook << missOfGora();
        QVERIFY(theirs.addTo(lesson.userFolder(), QStringLiteral("Ala"), otherAla));
        auto files = lesson.filesOfAla();
        openAndWait(*files);
        QVERIFY(files->notebook()->notebook().entries().isEmpty());
        QVERIFY(files->close(5s));
        QCOMPARE(KeptAnswers::takeFrom(lesson.userFolder(), QStringLiteral("Ala"), otherAla).notebook,
                 QList<NotebookAnswer>{missOfGora()});
    }

    // A child's folder renamed or removed while the child practised is never made again: the
    // answers given after it went wait in the user's folder.
    void aFolderThatWentIsNeverMadeAgain_data()
    {
        QTest::addColumn<QString>("movedTo");
        QTest::newRow("renamed") << QStringLiteral("Alicja");
        QTest::newRow("renamed in letter case only") << QStringLiteral("ala");
        QTest::newRow("removed") << QStringLiteral("(usunięci)/Ala 2027-01-05");
    }

    void aFolderThatWentIsNeverMadeAgain()
    {
        QFETCH(QString, movedTo);
        Lesson lesson;
        auto files = lesson.filesOfAla();
        openAndWait(*files);
        const QString moved = lesson.children() + QLatin1Char('/') + movedTo;
        QVERIFY(QDir().mkpath(QFileInfo(moved).path()));
        QVERIFY(QDir().rename(lesson.ala(), moved));
        if (QFileInfo::exists(lesson.ala()))
            QSKIP("this file system ignores letter case: Ala and ala are one folder");
        missGora(*files);
        ChildSettings settings;
        settings.mode = 1;
        files->keepSettings(settings);
        QVERIFY(files->close(5s));
        QVERIFY(!QFileInfo::exists(lesson.ala()));
        // Only the mark went along, which nobody renews now.
        QCOMPARE(QDir(moved).entryList(QDir::Files | QDir::Hidden), QStringList{PracticeMark::FileName});
        QCOMPARE(linesOf(lesson.kept(), "g*ra*ó"), 1);
        QCOMPARE(linesOf(lesson.kept(), "ustawienia\ttryb=zawody"), 1);

        // The teacher puts the folder back: the next opening gives it what waited, the settings too.
        QVERIFY(QDir().rename(moved, lesson.ala()));
        auto next = lesson.filesOfAla();
        QCOMPARE(openAndWait(*next).settings, std::optional(settings));
        QVERIFY(next->close(5s));
        QCOMPARE(ChildSettings::read(lesson.ala()), std::optional(settings));
        QCOMPARE(NotebookStore(lesson.ala()).read().entries().size(), 1);
        QVERIFY(!QFileInfo::exists(lesson.kept()));
    }

    // The mark of a child practising: made at the opening, gone when the child is let go.
    void theMarkLastsWhileTheChildPractises()
    {
        Lesson lesson;
        auto files = lesson.filesOfAla();
        openAndWait(*files);
        QCOMPARE(PracticeMark::computerIn(lesson.ala()), QSysInfo::machineHostName());
        QObject context;
        bool ended = false;
        files->closeLater(&context, [&] { ended = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
        QCOMPARE(PracticeMark::computerIn(lesson.ala()), QString());
        QVERIFY(!QFileInfo::exists(lesson.ala() + QLatin1Char('/') + PracticeMark::FileName));
    }

    // A child practising on a trainer is neither renamed nor removed, here or on another
    // computer; a mark a trainer left when it ended unexpectedly holds nobody for long.
    void aChildPractisingIsNeitherRenamedNorRemoved_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("here") << QString() << 0 << QStringLiteral("Ala właśnie ćwiczy na tym komputerze; spróbuj po lekcji.");
        QTest::newRow("on another computer") << QStringLiteral("PRACOWNIA-07") << 2
                                              << QStringLiteral("Ala właśnie ćwiczy na komputerze PRACOWNIA-07; spróbuj po lekcji.");
        QTest::newRow("a mark left long ago") << QStringLiteral("PRACOWNIA-07") << 4 << QString();
        QTest::newRow("a mark of a clock far ahead") << QStringLiteral("PRACOWNIA-07") << -60 << QString();
    }

    void aChildPractisingIsNeitherRenamedNorRemoved()
    {
        QFETCH(QString, computer);
        QFETCH(int, minutesAgo);
        QFETCH(QString, refusal);
        Lesson lesson;
        const QString mark = lesson.ala() + QLatin1Char('/') + PracticeMark::FileName;
        QVERIFY(PracticeMark::write(lesson.ala()));
        if (!computer.isEmpty())
            QVERIFY(writeFile(mark, computer.toUtf8() + "\r\n"));
        QFile file(mark);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
        file.close();
        Children children(lesson.children());
        for (const auto &change : {std::function<void()>([&] { children.rename(QStringLiteral("Ala"), QStringLiteral("Alicja")); }),
                                   std::function<void()>([&] { children.remove(QStringLiteral("ala")); })}) {
            QString thrown;
            try {
                change();
            } catch (const AppError &error) {
                thrown = error.message();
            }
            QCOMPARE(thrown, refusal);
            if (refusal.isEmpty())
                break; // renamed: the removal has no Ala to remove
        }
        QCOMPARE(children.names(), refusal.isEmpty() ? QStringList{QStringLiteral("Alicja")} : QStringList{QStringLiteral("Ala")});
    }

    // The worker: a write that fails is tried again with the next wake; a close waits its
    // bound and no longer for a write stuck on a share, and says so.
    void aFailedWriteIsTriedAgainWithTheNextWake()
    {
        FolderWorker worker;
        std::atomic<int> tries = 0;
        const int write = worker.add([&] { return ++tries >= 2; });
        worker.wake(write);
        worker.flush();
        QCOMPARE(tries.load(), 1);
        worker.wake(write);
        worker.flush();
        QCOMPARE(tries.load(), 2);
        QVERIFY(worker.close(1s));
    }

    void aCloseWaitsItsBoundForAStuckWrite()
    {
        auto worker = std::make_unique<FolderWorker>();
        std::atomic<bool> release = false;
        const int write = worker->add([&] {
            while (!release)
                std::this_thread::sleep_for(5ms);
            return true;
        });
        worker->wake(write);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!worker->close(300ms));
        QVERIFY(clock.elapsed() >= 290 && clock.elapsed() < 2000);
        release = true;
        QVERIFY(worker->close(10s));
    }
};

QTEST_GUILESS_MAIN(TestChildFiles)
#include "tst_childfiles.moc"
