// Opening words, answering them and the countdown, as the main window shows them
// (tst_quiz: the steps themselves).

#include "MainWindowStates.h"
#include "Trainer.h"

#include "Quiz.h"
#include "WordList.h"
#include "MainWindow.h"

#include <QDir>
#include <QTest>

namespace {

// Starts a competition series of 10 and opens its first word.
void openCompetitionWord()
{
    QVERIFY(changeSettings({{"R1", 0}, {"R4", 1}}));
    click(FGlowne->LNastepnyWyraz);
}

} // namespace

class QuestionFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void startUp()
    {
        Trainer trainer;
        trainer.start();
        QVERIFY(trainer.errors.isEmpty());
        QCOMPARE(quiz().baseDir(), QDir::toNativeSeparators(trainer.workDir())); // C:\... on Windows
        QCOMPARE(int(quiz().words().Count), 6);
        QCOMPARE(differencesFrom(MainWindowState::Started), QStringList());
    }

    void failedStartUpLeavesTheDesignState()
    {
        Trainer trainer(Trainer::Files{}); // no Dane folder
        trainer.start();
        QCOMPARE(trainer.errors, QStringList{"Invalid filename."});
        QVERIFY(FGlowne->isVisible());
        QCOMPARE(differencesFrom(MainWindowState::FailedStart), QStringList());

        // With nothing drawn an answer has no word to judge and changes nothing.
        for (TLabel *answer : {FGlowne->LButLeft, FGlowne->LButRight}) {
            click(answer);
            QCOMPARE(differencesFrom(MainWindowState::FailedStart), QStringList());
        }
        QVERIFY(trainer.cues.isEmpty());

        // With no words the next-word hotspot says so and changes nothing.
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(trainer.errors.last(), QStringLiteral("Lista wyrazów jest pusta."));
        QCOMPARE(quiz().series().asked, 0);
        QCOMPARE(differencesFrom(MainWindowState::FailedStart), QStringList());
    }

    void openingAWord_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("masked");
        QTest::newRow("gap inside") << "g*ra*ó" << text("g_ra");
        // One blank stands for the empty side of a gap at the edge; the centred label hides it.
        QTest::newRow("gap at the start") << " *erbata*h" << text(" _erbata");
        QTest::newRow("gap at the end") << "da* *ch" << text("da_ ");
    }

    void openingAWord()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, masked);
        Trainer trainer(Trainer::listsAsking(entry.toUtf8().constData()));
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LOcena->caption(), text("    Teraz!"));
        QCOMPARE(FGlowne->LWyraz->caption(), masked);
        QCOMPARE(quiz().currentIndex(), 1);
        QCOMPARE(quiz().series().asked, 1); // counted in training too
        QCOMPARE(differencesFrom(MainWindowState::Open), QStringList());
        QVERIFY(!FGlowne->TCzas->isEnabled()); // no clock in training
    }

    void answers_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<QByteArray>("verdict");
        QTest::newRow("right") << true << text("Dobrze!!!");
        QTest::newRow("wrong") << false << text("Źle!!!");
    }

    void answers()
    {
        QFETCH(bool, left);
        QFETCH(QByteArray, verdict);
        const QByteArray word = text("góra");
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        click(left ? FGlowne->LButLeft : FGlowne->LButRight);
        QCOMPARE(FGlowne->LOcena->caption(), verdict);
        QCOMPARE(FGlowne->LWyraz->caption(), word);
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(trainer.cues, QByteArrayList{verdict == text("Dobrze!!!") ? "brawa1" : "szosa2"});
        // Training mode keeps no score.
        QCOMPARE(quiz().series().correct + quiz().series().wrong, 0);
    }

    void competitionScore()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R1", 1}, {"R4", 1}}));
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));
        QVERIFY(!FGlowne->PStatystyka->isHidden());
        QCOMPARE(FGlowne->ProgAll->Position(), 0);

        // 5 words, 3 correct: 25 %, 15 %, 10 %.
        for (bool left : {true, true, false, true, false}) {
            click(FGlowne->LNastepnyWyraz);
            QVERIFY(FGlowne->TCzas->isEnabled());
            tick(3);
            click(left ? FGlowne->LButLeft : FGlowne->LButRight);
            QVERIFY(!FGlowne->TCzas->isEnabled());
            QCOMPARE(FGlowne->ProgCzas->Position(), 0);
        }
        QCOMPARE(quiz().series().asked, 5);
        QCOMPARE(quiz().series().correct, 3);
        QCOMPARE(quiz().series().wrong, 2);
        QCOMPARE(FGlowne->ProgAll->Position(), 25);
        QCOMPARE(FGlowne->ProgOK->Position(), 15);
        QCOMPARE(FGlowne->ProgNo->Position(), 10);
    }

    void timeOut()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        openCompetitionWord();
        tick(99);
        QCOMPARE(FGlowne->ProgCzas->Position(), 99);
        QCOMPARE(differencesFrom(MainWindowState::Open), QStringList());
        tick();
        QCOMPARE(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(FGlowne->ProgCzas->Position(), 0);
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(quiz().series().wrong, 1);
        QCOMPARE(FGlowne->ProgNo->Position(), 10);
        QCOMPARE(trainer.cues, QByteArrayList{"szosa2"});
    }

    // The word times out while the answer button is held: the release answers nothing,
    // whether the hotspot is still disabled then (Qt passes it no mouse event at all) or
    // enabled again by the next word.
    void releaseAfterTheTimeOutAnswersNothing_data()
    {
        QTest::addColumn<bool>("enabledAgain");
        QTest::addColumn<QByteArray>("verdict");
        QTest::newRow("released while disabled") << false << text(" Nie zdążyłeś !!!");
        QTest::newRow("released when enabled again") << true << text("    Teraz!");
    }

    void releaseAfterTheTimeOutAnswersNothing()
    {
        QFETCH(bool, enabledAgain);
        QFETCH(QByteArray, verdict);
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        openCompetitionWord();
        tick(99);
        QTest::mousePress(FGlowne->LButLeft, Qt::LeftButton, {}, QPoint(5, 5));
        tick(); // the word times out while the button is held
        QVERIFY(!FGlowne->LButLeft->isEnabled());
        if (enabledAgain)
            quiz().ShowNextWord();
        QCOMPARE(FGlowne->LButLeft->isEnabled(), enabledAgain);
        QTest::mouseRelease(FGlowne->LButLeft, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(FGlowne->LOcena->caption(), verdict);
        QCOMPARE(quiz().series().correct, 0);
        QCOMPARE(quiz().series().wrong, 1);
        QCOMPARE(trainer.cues, QByteArrayList{"szosa2"});
    }

    void hotspotCursors()
    {
        Trainer trainer;
        trainer.start();
        QCOMPARE(FGlowne->LNastepnyWyraz->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(FGlowne->LButLeft->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(FGlowne->LListwa->cursor().shape(), Qt::ArrowCursor);
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LNastepnyWyraz->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(FGlowne->LButLeft->cursor().shape(), Qt::PointingHandCursor);
    }

    void wordTextIsNeverMarkup()
    {
        Trainer trainer(Trainer::listsAsking("<b>g*ra</b>*ó"));
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LWyraz->text(), QStringLiteral("<b>g_ra</b>"));
        QCOMPARE(FGlowne->LWyraz->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(QuestionFlowTest)
#include "tst_questionflow.moc"
