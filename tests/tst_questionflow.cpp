// Opening words, answering them and the countdown, on the real main window.

#include "MainWindowStates.h"
#include "Trainer.h"

#include "ProckiU/QuestionFlow.h"
#include "ProckiU/WordList.h"
#include "UGlowny/TFGlowne.h"

#include <QDir>
#include <QTest>

namespace {

// Starts a competition series of 10 and opens its first word.
void openCompetitionWord()
{
    QuestionCount = 10;
    StartCompetitionSeries();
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
        QCOMPARE(BaseDir, QDir::toNativeSeparators(trainer.workDir())); // C:\... on Windows
        QCOMPARE(int(Words.Count), 6);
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
        QCOMPARE(AskedCount, 0);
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
        QCOMPARE(CurrentIndex, 1);
        QCOMPARE(AskedCount, 1); // counted in training too
        QCOMPARE(differencesFrom(MainWindowState::Open), QStringList());
        QVERIFY(!FGlowne->TCzas->isEnabled()); // no clock in training
    }

    void answers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QByteArray>("verdict");
        QTest::addColumn<QByteArray>("word");
        const QByteArray good = text("Dobrze!!!");
        const QByteArray bad = text("Źle!!!");
        // Each of the twelve accepted fillings on both buttons.
        const struct { const char *entry; const char *word; bool left; } fillings[] = {
            {"g*ra*ó", "góra", true},     {"G*RA*Ó", "GÓRA", true},       {"pla*a*ż", "plaża", true},
            {"PLA*A*Ż", "PLAŻA", true},   {"bo*ater*h", "bohater", true}, {"BO*ATER*H", "BOHATER", true},
            {"k*ra*u", "kura", false},    {"K*RA*U", "KURA", false},      {"mo*e*rz", "morze", false},
            {"mo*e*Rz", "moRze", false},  {"mu*a*ch", "mucha", false},    {"mu*a*Ch", "muCha", false},
        };
        for (const auto &filling : fillings) {
            for (const bool left : {true, false}) {
                QTest::addRow("%s on the %s", filling.word, left ? "left" : "right")
                    << filling.entry << left << (left == filling.left ? good : bad) << text(filling.word);
            }
        }
        // A gap at the word's edge, its empty side written as one blank.
        QTest::newRow("h at the start, on the left") << " *erbata*h" << true << good << text(" herbata");
        QTest::newRow("h at the start, on the right") << " *erbata*h" << false << bad << text(" herbata");
        QTest::newRow("ch at the end, on the right") << "da* *ch" << false << good << text("dach ");
        // Fillings that neither button accepts.
        QTest::newRow("RZ on the right") << "mo*e*RZ" << false << bad << text("moRZe");
        QTest::newRow("RZ on the left") << "mo*e*RZ" << true << bad << text("moRZe");
        QTest::newRow("CH on the right") << "mu*a*CH" << false << bad << text("muCHa");
        QTest::newRow("CH on the left") << "mu*a*CH" << true << bad << text("muCHa");
        QTest::newRow("blank after ó") << "g*ra*ó " << true << bad << text("gó ra");
        QTest::newRow("empty filling") << "*cho*u" << true << bad << text("chou");
    }

    void answers()
    {
        QFETCH(QString, entry);
        QFETCH(bool, left);
        QFETCH(QByteArray, verdict);
        QFETCH(QByteArray, word);
        Trainer trainer(Trainer::listsAsking(entry.toUtf8().constData()));
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        click(left ? FGlowne->LButLeft : FGlowne->LButRight);
        QCOMPARE(FGlowne->LOcena->caption(), verdict);
        QCOMPARE(FGlowne->LWyraz->caption(), word);
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(trainer.cues, QByteArrayList{verdict == text("Dobrze!!!") ? "brawa1" : "szosa2"});
        // Training mode keeps no score.
        QCOMPARE(CorrectCount + WrongCount, 0);
    }

    void noCueWithSoundOff()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        SoundOn = false;
        Competition = true;
        QuestionCount = 20;
        for (bool left : {true, false}) {
            click(FGlowne->LNastepnyWyraz);
            click(left ? FGlowne->LButLeft : FGlowne->LButRight);
        }
        click(FGlowne->LNastepnyWyraz);
        tick(100);
        QCOMPARE(WrongCount, 2);
        QVERIFY(trainer.cues.isEmpty());
    }

    void competitionScore()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QuestionCount = 20;
        StartCompetitionSeries();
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
        QCOMPARE(AskedCount, 5);
        QCOMPARE(CorrectCount, 3);
        QCOMPARE(WrongCount, 2);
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
        QCOMPARE(WrongCount, 1);
        QCOMPARE(FGlowne->ProgNo->Position(), 10);
        QCOMPARE(trainer.cues, QByteArrayList{"szosa2"});
    }

    void seriesRestartDropsTheOpenWordWithItsCountdown()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        openCompetitionWord();
        tick(30);
        StartCompetitionSeries();
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(FGlowne->ProgCzas->Position(), 0);
        tick(70);
        QCOMPARE(WrongCount, 0);
        QCOMPARE(AskedCount, 0);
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
            ShowNextWord();
        QCOMPARE(FGlowne->LButLeft->isEnabled(), enabledAgain);
        QTest::mouseRelease(FGlowne->LButLeft, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(FGlowne->LOcena->caption(), verdict);
        QCOMPARE(CorrectCount, 0);
        QCOMPARE(WrongCount, 1);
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
