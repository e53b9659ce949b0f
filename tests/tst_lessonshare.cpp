// A lesson in a school lab whose children's folder lies on a share that stops answering or
// slows to a crawl in the middle of the lesson (tests/support/ShareOnCommand.cpp, on FUSE):
// no window waits for it, the close waits a few seconds at most, and the answers it could
// not take reach the child's files once the share answers again, each once.

#include "Trainer.h"

#include "ChildrenDialog.h"
#include "Children.h"
#include "Forms.h"
#include "KeptAnswers.h"
#include "MachineTools.h"
#include "MainWindow.h"
#include "NotebookStore.h"
#include "PracticeLog.h"
#include "ShareOnCommandMount.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

const qint64 bound = std::chrono::milliseconds(Children::AnswerBound).count();
// Far below what one operation on the slow share takes: a window that waited for the share
// once would stand still longer than this.
const qint64 longestStill = 700;

// While it lives, the longest time the window's thread stood still, as a timer that wants
// to run every few milliseconds sees it.
class StillWatch
{
public:
    StillWatch()
    {
        m_clock.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_tick.start(5);
    }
    qint64 longest()
    {
        QApplication::processEvents();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Opens a word of the list and misses it: the list asks only góra, and u is wrong.
void missAWord()
{
    click(FGlowne->LNastepnyWyraz);
    click(FGlowne->LButRight);
}

// Opens the chooser with the name on the window and takes the guest at once, before the
// children's folder has answered.
void chooseTheGuestAtOnce()
{
    auto *poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (QApplication::activeModalWidget() != FUczniowie || !FUczniowie->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        click(FUczniowie->BGosc);
    });
    poll->start();
    click(FGlowne->LUczen);
}

} // namespace

class TestLessonShare : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config; // the settings of this run, never the real user's
    std::optional<QTemporaryDir> m_server; // the server's own disk, which the share mirrors
    std::optional<ShareOnCommandMount> m_share;

    QString onServer(const QString &path) const { return m_server->path() + QStringLiteral("/Uczniowie/") + path; }

    // The trainer of a lab computer, started with --uczen NAME on the share's children.
    void startFor(const Trainer &trainer, const QString &child)
    {
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(m_share->path(QStringLiteral("Uczniowie")), true), child);
        const_cast<Trainer &>(trainer).start();
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void init()
    {
        m_server.emplace();
        QVERIFY(QDir().mkpath(m_server->path() + QStringLiteral("/Uczniowie/Ala")));
        QVERIFY(QDir().mkpath(m_server->path() + QStringLiteral("/Uczniowie/Ola")));
        m_share.emplace();
        NEEDS_FROM_MACHINE(m_share->mount(m_server->path()), qPrintable(m_share->problem()));
    }

    void cleanup()
    {
        DestroyForms();
        m_share.reset(); // before the server's disk: what still waits on the share fails
        m_server.reset();
    }

    void noWindowWaitsAndNoAnswerIsLost_data()
    {
        QTest::addColumn<QString>("share");
        QTest::newRow("stops answering") << QStringLiteral("hang");
        QTest::newRow("a second an operation") << QStringLiteral("slow 1000");
    }

    void noWindowWaitsAndNoAnswerIsLost()
    {
        QFETCH(QString, share);
        Trainer trainer(Trainer::listsAsking());
        startFor(trainer, QStringLiteral("Ala"));
        QCOMPARE(FGlowne->child(), QStringLiteral("Ala"));
        missAWord();
        QTRY_COMPARE_WITH_TIMEOUT(PracticeLog::read(onServer(QStringLiteral("Ala"))).size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(NotebookStore(onServer(QStringLiteral("Ala"))).read().entries().size(), 1, 10000);

        QVERIFY(m_share->command(share));
        // A log line holds its second: the next answer, a second later, is a line of its own.
        QTest::qWait(1100);
        {
            StillWatch watch;
            missAWord();
            QVERIFY2(watch.longest() < longestStill, "an answer");
        }
        {
            StillWatch watch;
            QVERIFY(changeSettings({{"R2", 1}}));
            QVERIFY2(watch.longest() < longestStill, "confirming the settings");
        }
        {
            StillWatch watch;
            chooseTheGuestAtOnce();
            QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
            QVERIFY2(watch.longest() < longestStill, "choosing the guest");
        }
        QElapsedTimer closing;
        closing.start();
        DestroyForms();
        QVERIFY2(closing.elapsed() < bound + 1500, qPrintable(QString::number(closing.elapsed())));
        const QString kept = KeptAnswers::pathFor(trainer.userFolder(), QStringLiteral("Ala"), m_share->path(QStringLiteral("Uczniowie/Ala")));
        QVERIFY2(readFile(kept).contains("dziennik\t"), readFile(kept).constData());

        // The share answers again; a look at it that was still under way ends first.
        QVERIFY(m_share->command(QStringLiteral("answer")));
        const Children lab(m_share->path(QStringLiteral("Uczniowie")), true);
        QTRY_VERIFY_WITH_TIMEOUT(lab.listing().answered, 20000);
        startFor(trainer, QStringLiteral("Ala"));
        QCOMPARE(FGlowne->child(), QStringLiteral("Ala"));
        DestroyForms();
        QVERIFY(!QFileInfo::exists(kept));
        QCOMPARE(PracticeLog::read(onServer(QStringLiteral("Ala"))).size(), 2);
        QCOMPARE(NotebookStore(onServer(QStringLiteral("Ala"))).read().entries().value(0).misses, 2);
    }

    // The child's files the share has not given within the bound: the rule line says so
    // until they come, and the child practises meanwhile.
    void aFolderThatDoesNotAnswerIsSaidUntilItDoes()
    {
        Trainer trainer(Trainer::listsAsking());
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(m_share->path(QStringLiteral("Uczniowie")), true), QStringLiteral("Ala"));
        QVERIFY(m_share->command(QStringLiteral("hang"))); // after the start's look, before the files are read
        FGlowne->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGlowne));
        const QByteArray said = text("Folder ucznia Ala nie odpowiada; odpowiedzi zapiszę, gdy odpowie.");
        QTRY_COMPARE_WITH_TIMEOUT(FGlowne->LZasada->caption(), said, bound + 3000);
        QVERIFY(!FGlowne->learnerFilesRead());
        QVERIFY(FGlowne->LNastepnyWyraz->isEnabled());
        QVERIFY(m_share->command(QStringLiteral("answer")));
        waitForLearnerFiles();
        QCOMPARE(FGlowne->LZasada->caption(), QByteArray());
    }

    // A child clicked in the chooser while the share stops answering: the chooser says it is
    // looking, and then that the folder does not answer, and the guest can practise.
    void aClickedChildsFolderThatDoesNotAnswer()
    {
        Trainer trainer(Trainer::listsAsking());
        startFor(trainer, QStringLiteral("Ala"));
        QStringList lines;
        whenModal([&](QWidget *) {
            QVERIFY(m_share->command(QStringLiteral("hang")));
            for (QPushButton *button : FUczniowie->childButtons())
                if (button->text() == QStringLiteral("Ola"))
                    click(button);
            QTRY_COMPARE(FUczniowie->LKomunikat->text(), QStringLiteral("Szukam folderu ucznia Ola…"));
            lines << FUczniowie->LKomunikat->text();
            QTRY_VERIFY_WITH_TIMEOUT(!FUczniowie->checking(), bound + 3000);
            lines << FUczniowie->LKomunikat->text();
            click(FUczniowie->BGosc);
        });
        click(FGlowne->LUczen);
        QCOMPARE(lines, (QStringList{QStringLiteral("Szukam folderu ucznia Ola…"),
                                     QStringLiteral("Folder ucznia Ola nie odpowiada. Możesz ćwiczyć jako Gość.")}));
        QCOMPARE(FGlowne->LUczen->text(), QStringLiteral("Ćwiczy: Gość"));
    }

    // The chooser opens before a slow share has listed the children; once they come, the focus
    // goes to the first of them, also when the chooser was not the active window meanwhile (a
    // window manager that activates it late, a click elsewhere).
    void theFocusGoesToTheFirstChildWhenTheyCome()
    {
        Trainer trainer(Trainer::listsAsking());
        startFor(trainer, QStringLiteral("Ala"));
        QVERIFY(m_share->command(QStringLiteral("slow 100")));
        bool wasInactive = false;
        QWidget *focused = nullptr;
        auto *poll = new QTimer;
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (QApplication::activeModalWidget() != FUczniowie || !FUczniowie->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            QWidget other(FUczniowie, Qt::Window);
            other.show();
            QApplication::setActiveWindow(&other);
            wasInactive = !FUczniowie->isActiveWindow() && !FUczniowie->listed();
            QTRY_VERIFY_WITH_TIMEOUT(FUczniowie->listed(), bound + 3000);
            other.close();
            QApplication::setActiveWindow(FUczniowie);
            focused = QApplication::focusWidget();
            FUczniowie->reject();
        });
        poll->start();
        click(FGlowne->LUczen);
        QVERIFY(wasInactive);
        auto *button = qobject_cast<QPushButton *>(focused);
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Ala"));
    }

    // A busy school server, 80 ms an operation: choosing another child holds the window still
    // for no look at the share (a look is several operations), and the new child's files come
    // when the share has read them.
    void choosingAChildOnASlowShare()
    {
        Trainer trainer(Trainer::listsAsking());
        startFor(trainer, QStringLiteral("Ala"));
        QVERIFY(m_share->command(QStringLiteral("slow 80")));
        StillWatch watch;
        whenModal([](QWidget *) {
            for (QPushButton *button : FUczniowie->childButtons())
                if (button->text() == QStringLiteral("Ola"))
                    click(button);
        });
        click(FGlowne->LUczen);
        QCOMPARE(FGlowne->child(), QStringLiteral("Ola"));
        waitForLearnerFiles();
        QVERIFY2(watch.longest() < 500, qPrintable(QString::number(watch.longest())));
    }
};

QTEST_MAIN(TestLessonShare)
#include "tst_lessonshare.moc"
