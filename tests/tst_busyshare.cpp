// A children's folder on a school's share whose server does not answer: a real hung file
// system (tests/support/HungShare.cpp, on FUSE) where every look below its root waits until
// the test lets the file system go. The trainer's window waits for it one bound at most.

#include "Trainer.h"

#include "ChildrenCommand.h"
#include "ClassCommand.h"
#include "LogCommand.h"
#include "ChildrenDialog.h"
#include "Children.h"
#include "Errors.h"
#include "Forms.h"
#include "MachineTools.h"
#include "MainWindow.h"
#include "Quiz.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <sys/stat.h>

namespace {

const qint64 bound = std::chrono::milliseconds(Children::AnswerBound).count();
// How long the share hangs after mounting: a look that waits for it comes back to fail its
// test well within the test's time limit, which would end the daemon before it unmounts.
const QString hangsAtMost = QStringLiteral("10");

// The hung share, mounted on a temporary folder while it lives; its daemon is ended and the
// folder unmounted when it goes, whatever the test did.
class HungShare
{
public:
    HungShare()
    {
        const QString program = qEnvironmentVariable("PISOMIR_HUNG_SHARE");
        if (program.isEmpty()) {
            m_problem = QStringLiteral("hung-share was not built: libfuse3-dev is missing (scripts/install-deps.sh)");
            return;
        }
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_problem = QStringLiteral("this machine has no /dev/fuse");
            return;
        }
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(program, {m_mount.path(), hangsAtMost});
        QElapsedTimer waited;
        waited.start();
        while (!mounted()) {
            if (m_daemon.waitForFinished(20) || waited.hasExpired(5000)) {
                m_problem = QStringLiteral("FUSE cannot be mounted here: ") + QString::fromLocal8Bit(m_daemon.readAll()).trimmed();
                return;
            }
        }
    }
    ~HungShare() { release(); }

    // Why the share could not be mounted; empty when it is.
    QString problem() const { return m_problem; }
    // The folder the root lists, where every look waits.
    QString childrenFolder() const { return m_mount.path() + QStringLiteral("/Uczniowie"); }

    // Lets every look that waits fail, and unmounts.
    void release()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(5000);
            }
        }
        // The daemon unmounts as it ends; one that was killed leaves the mount behind.
        QProcess unmount;
        unmount.start(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mount.path()});
        unmount.waitForFinished(5000);
    }

private:
    // Mounted: the mount point lies on a device of its own.
    bool mounted() const
    {
        struct stat mount, parent;
        return ::stat(QFile::encodeName(m_mount.path()).constData(), &mount) == 0
            && ::stat(QFile::encodeName(QFileInfo(m_mount.path()).path()).constData(), &parent) == 0
            && mount.st_dev != parent.st_dev;
    }

    QTemporaryDir m_mount{QDir::homePath() + QStringLiteral("/share-XXXXXX")}; // the test's own home
    QProcess m_daemon;
    QString m_problem;
};

QString thrown(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("nothing thrown");
}

} // namespace

class TestBusyShare : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config; // the settings of this run, never the real user's
    std::optional<HungShare> m_share;

    QString notAnswering() const
    {
        return QStringLiteral("Folder uczniów %1 nie odpowiada.").arg(m_share->childrenFolder());
    }

private slots:
    void initTestCase()
    {
        // Qt reads where the settings lie once per process: before the first settings.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void init()
    {
        m_share.emplace();
        NEEDS_FROM_MACHINE(m_share->problem().isEmpty(), qPrintable(m_share->problem()));
    }

    void cleanup()
    {
        m_share.reset();
    }

    void aLookWaitsOneBoundAndTheNextNone()
    {
        const Children children(m_share->childrenFolder(), true);
        QElapsedTimer clock;
        clock.start();
        const Children::Listing first = children.listing();
        const qint64 firstTook = clock.restart();
        const Children::Listing second = children.listing();
        const qint64 secondTook = clock.restart();
        for (const Children::Listing &listing : {first, second}) {
            QVERIFY(!listing.answered);
            QVERIFY(listing.names.isEmpty());
            QCOMPARE(listing.trouble, notAnswering());
        }
        // The first waited for the share up to the bound; the second, behind the thread still stuck, not at all.
        QVERIFY2(firstTook >= bound - 10 && firstTook < bound + 2000, qPrintable(QString::number(firstTook)));
        QVERIFY2(secondTook < bound / 3, qPrintable(QString::number(secondTook)));

        // So does every other look, and a change changes nothing.
        Children changed = children;
        QCOMPARE(children.names(), QStringList());
        QCOMPARE(children.trouble(), notAnswering());
        QCOMPARE(children.find(QStringLiteral("Ala")), QString());
        QCOMPARE(children.troubleOf(QStringLiteral("Ala")), QStringLiteral("Folder ucznia Ala nie odpowiada."));
        QCOMPARE(thrown([&] { changed.add(QStringLiteral("Ola")); }), notAnswering());
        QCOMPARE(thrown([&] { changed.rename(QStringLiteral("Ala"), QStringLiteral("Ola")); }), notAnswering());
        QCOMPARE(thrown([&] { changed.remove(QStringLiteral("Ala")); }), notAnswering());
        QVERIFY2(clock.elapsed() < bound / 3, qPrintable(QString::number(clock.elapsed())));

        // Once the share answers again (here: it is gone), a look answers again.
        m_share->release();
        QTRY_COMPARE_WITH_TIMEOUT(children.listing().trouble,
                                  QStringLiteral("Nie ma folderu uczniów %1.").arg(m_share->childrenFolder()), 10000);
    }

    void theTrainerOpensAndAGuestPractises_data()
    {
        QTest::addColumn<QString>("askedChild");
        QTest::addColumn<QString>("line"); // %1: the children's folder
        QTest::newRow("the lab's chooser") << QString() << QStringLiteral("Folder uczniów %1 nie odpowiada. Możesz ćwiczyć jako Gość.");
        QTest::newRow("a child named by --uczen")
            << QStringLiteral("Ala")
            << QStringLiteral("Nie ma ucznia „Ala”. Wybierz, kto ćwiczy. Folder uczniów %1 nie odpowiada. Możesz ćwiczyć jako Gość.");
    }

    void theTrainerOpensAndAGuestPractises()
    {
        QFETCH(QString, askedChild);
        QFETCH(QString, line);
        Trainer trainer(Trainer::listsAsking());
        DestroyForms();
        QElapsedTimer clock;
        clock.start();
        CreateForms(trainer.userFolder(), Children(m_share->childrenFolder(), true), askedChild);
        qint64 chooserAfter = -1;
        QString shownLine;
        qsizetype buttons = -1;
        whenModal([&](QWidget *dialog) {
            QCOMPARE(dialog, static_cast<QWidget *>(FUczniowie));
            chooserAfter = clock.elapsed();
            shownLine = FUczniowie->LKomunikat->text();
            buttons = FUczniowie->childButtons().size();
            click(FUczniowie->BGosc);
        });
        trainer.start();
        QTRY_COMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
        QCOMPARE(shownLine, line.arg(m_share->childrenFolder()));
        QCOMPARE(buttons, 0);
        // The window and its chooser together waited for the share once.
        QVERIFY2(chooserAfter < 2 * bound, qPrintable(QString::number(chooserAfter)));
        QVERIFY(FGlowne->child().isEmpty());
        QVERIFY(trainer.errors.isEmpty());
        // The guest's miss is kept for this run.
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButRight);
        QCOMPARE(quiz().dueCount(), 1);
    }

    // The lab's chooser opens at once, before the share has answered, and the guest can be
    // chosen there and then.
    void theChooserOpensBeforeTheShareAnswers()
    {
        Trainer trainer(Trainer::listsAsking());
        DestroyForms();
        QElapsedTimer clock;
        clock.start();
        CreateForms(trainer.userFolder(), Children(m_share->childrenFolder(), true), {});
        qint64 shownAfter = -1;
        QString line;
        bool listed = true;
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != FUczniowie || !FUczniowie->isVisible())
                return;
            poll.stop();
            shownAfter = clock.elapsed();
            line = FUczniowie->LKomunikat->text();
            listed = FUczniowie->listed();
            click(FUczniowie->BGosc);
        });
        poll.start();
        trainer.start();
        QTRY_COMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
        QVERIFY2(shownAfter >= 0 && shownAfter < bound / 2, qPrintable(QString::number(shownAfter)));
        QVERIFY(!listed);
        QCOMPARE(line, QStringLiteral("Szukam uczniów…"));
    }

    void theChildrenCommandSaysSoAndFails()
    {
        QVERIFY(QDir().mkpath(m_config.path() + QStringLiteral("/Pisomir")));
        QFile settings(m_config.path() + QStringLiteral("/Pisomir/Pisomir.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Uczniowie]\nFolder=" + m_share->childrenFolder().toUtf8() + "\n");
        settings.close();
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        QCOMPARE(runChildrenCommand({}, outStream, errStream), 2);
        outStream.flush();
        errStream.flush();
        QCOMPARE(err, notAnswering() + QLatin1Char('\n'));
        QVERIFY(out.isEmpty());
        // The class page and a child's log say so too, and write no page.
        const QString page = m_config.path() + QStringLiteral("/strona.html");
        err.clear();
        QCOMPARE(runClassCommand({QStringLiteral("-o"), page}, outStream, errStream), 2);
        QCOMPARE(runLogCommand({QStringLiteral("Ala"), QStringLiteral("-o"), page}, outStream, errStream), 2);
        errStream.flush();
        QCOMPARE(err, notAnswering() + QStringLiteral(" Nie zapisałem raportu.\n") + notAnswering()
                          + QStringLiteral(" Nie zapisałem dziennika.\n"));
        QVERIFY(!QFileInfo::exists(page));
    }
};

QTEST_MAIN(TestBusyShare)
#include "tst_busyshare.moc"
