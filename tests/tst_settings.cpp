// The settings dialog driven through its radio buttons and hotspots, and the status line.

#include "Trainer.h"

#include "AboutDialog.h"
#include "Quiz.h"
#include "WordList.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QRadioButton>
#include <QTest>

// The radio buttons changeSettings clicks.
using Choices = QList<QPair<const char *, int>>;
// QTest columns and QFETCH carry their values in a QVariant, so the list of choices has to be a
// known metatype. The alias is needed because the comma inside the template arguments would split
// the macro's argument in two. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Choices)

namespace {

// Leaves out the list of word set 2, so choosing index 1 of R3 fails with "File not found." until
// a test writes the file itself.
Trainer::Files withoutWyrazyH()
{
    auto files = Trainer::standardLists();
    files.remove(QStringLiteral("WyrazyH.Txt"));
    return files;
}

} // namespace

// Every test builds its own Trainer before it touches the windows, so no choice made in one test
// reaches the next. Radio choices are given as a group name and an index from 0, while the word
// set in the quiz settings counts from 1: R3 at index 1 is word set 2.
class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Locks the dialog's layout on purpose: its groups and hotspots over its picture.
    void layout()
    {
        Trainer trainer;
        QCOMPARE(Fustawienia->size(), QSize(313, 379));
        QVERIFY(Fustawienia->windowFlags() & Qt::FramelessWindowHint);
        // A child's geometry is relative to its parent. R3 sits on the dialog and the others on
        // the panel, so the rectangles below hold only with these parents.
        QCOMPARE(Fustawienia->R3->parentWidget(), Fustawienia);
        for (QWidget *inPanel : std::initializer_list<QWidget *>{Fustawienia->R1, Fustawienia->R2, Fustawienia->R4,
                                                                 Fustawienia->R5, Fustawienia->LButZmien,
                                                                 Fustawienia->LButAnuluj})
            QCOMPARE(inPanel->parentWidget(), Fustawienia->pustawienia);
        QCOMPARE(Fustawienia->R3->geometry(), QRect(21, 35, 265, 102));
        QCOMPARE(Fustawienia->R1->geometry(), QRect(21, 146, 129, 105));
        QCOMPARE(Fustawienia->R2->geometry(), QRect(165, 146, 121, 105));
        QCOMPARE(Fustawienia->R4->geometry(), QRect(21, 261, 129, 65));
        QCOMPARE(Fustawienia->R5->geometry(), QRect(165, 261, 121, 65));
        QCOMPARE(Fustawienia->LButZmien->geometry(), QRect(248, 344, 47, 15));
        QCOMPARE(Fustawienia->LButAnuluj->geometry(), QRect(180, 344, 47, 15));
        QCOMPARE(Fustawienia->R1->title(), QStringLiteral(" Ilość pytań "));
        QCOMPARE(Fustawienia->R3->title(), QStringLiteral(" Wybór wyrazów "));
        QCOMPARE(static_cast<QRadioButton *>(radio("R3", 2))->text(), QStringLiteral("Wyrazy z \"Ż\" i \"RZ\""));
        QCOMPARE(static_cast<QRadioButton *>(radio("R5", 1))->text(), QStringLiteral("Wyłączony"));
        // Index 0 everywhere is the starting point of the other tests: they name only the groups
        // they change and count on the rest being 10 questions, the slow tempo, word set 1,
        // training and sound on.
        for (TRadioGroup *group : {Fustawienia->R1, Fustawienia->R2, Fustawienia->R3, Fustawienia->R4, Fustawienia->R5})
            QCOMPARE(group->ItemIndex(), 0);
    }

    // The items are written like the group captions: the dialog's face in dark blue.
    void radioItemsInTheDialogFace()
    {
        Trainer trainer;
        const auto items = Fustawienia->findChildren<QRadioButton *>();
        // The exact count also keeps the loop from passing on an empty list.
        QCOMPARE(items.size(), 16);
        for (QRadioButton *item : items) {
            // Qt puts off applying style and style sheet until a widget is first shown. The dialog
            // is not shown here, so the font and palette are settled by hand before they are read.
            item->ensurePolished();
            QCOMPARE(item->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(item->font().pixelSize(), 11);
            QVERIFY(!item->font().bold());
            QCOMPARE(item->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x40));
            QCOMPARE(item->font(), item->parentWidget()->font());
        }
    }

    void confirmingTheDefaultsInTraining()
    {
        Trainer trainer;
        trainer.start();
        // Shown by hand, so that finding the panel hidden later proves the confirm hid it.
        FGlowne->PStatystyka->show();
        // A changed file shows whether the list is read again.
        QVERIFY(writeFile(trainer.wordFilePath("WyrazyU.Txt"), "x*y*u\r\n"));
        const QByteArray status = FGlowne->LStatus->caption();
        QVERIFY(changeSettings({}));
        QVERIFY(FGlowne->PStatystyka->isHidden());
        // The first entry g*ra*ó gives góra, the filling set between the two parts. Had the
        // confirm read the changed file, x*y*u would give "xuy" here.
        QCOMPARE(FullWord(quiz().wordAt(1)), text("góra"));
        QCOMPARE(FGlowne->LStatus->caption(), status);
        QVERIFY(trainer.errors.isEmpty());
    }

    void startingACompetition()
    {
        Trainer trainer;
        trainer.start();
        // Four answered words give the counters and gauges something to lose; without them the
        // zeros checked after the confirm would prove nothing.
        for (int word = 0; word < 4; ++word) {
            click(FGlowne->LNastepnyWyraz);
            click(FGlowne->LButLeft);
        }
        QCOMPARE(quiz().series().asked, 4);
        QVERIFY(changeSettings({{"R1", 1}, {"R2", 2}, {"R4", 1}}));
        QCOMPARE(quiz().settings().questionCount, 20);
        QCOMPARE(FGlowne->TCzas->interval(), 20);
        QVERIFY(quiz().settings().competition);
        QCOMPARE(quiz().series().asked + quiz().series().correct + quiz().series().wrong, 0);
        for (TProgressCyl *gauge : {FGlowne->ProgCzas, FGlowne->ProgAll, FGlowne->ProgOK, FGlowne->ProgNo})
            QCOMPARE(gauge->Position(), 0);
        QVERIFY(!FGlowne->PStatystyka->isHidden());
        // This greeting belongs to a competition begun with the same word set. A confirm that
        // loads another set shows "Pracuj jeszcze" instead, as changingTheWordSetInCompetition
        // checks.
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));
        QCOMPARE(FGlowne->LStatus->caption(), text("Ilość pytań: 20    Tempo: Szybko    Tryb: Zawody"));
    }

    // Count and tempo are radio indexes, questions and interval what they must turn into. The
    // interval is the milliseconds of one tick, and a word times out after 100 ticks: 90 gives 9
    // seconds a word, 70 gives 7, 20 gives 2 and 7 gives 0.7.
    void everyChoiceTakesEffect_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("tempoText");
        QTest::newRow("10, slow") << 0 << 0 << 10 << 90 << "Wolno";
        QTest::newRow("20, medium") << 1 << 1 << 20 << 70 << "Średnio";
        QTest::newRow("50, fast") << 2 << 2 << 50 << 20 << "Szybko";
        QTest::newRow("100, very fast") << 3 << 3 << 100 << 7 << "Bardzo szybko";
    }

    void everyChoiceTakesEffect()
    {
        QFETCH(int, count);
        QFETCH(int, tempo);
        QFETCH(int, questions);
        QFETCH(int, interval);
        QFETCH(QString, tempoText);
        Trainer trainer;
        trainer.start();
        // R4 is left alone, so the mode stays training and the status line must end in "Trening";
        // R5 at index 1 switches the sound off.
        QVERIFY(changeSettings({{"R1", count}, {"R2", tempo}, {"R5", 1}}));
        QCOMPARE(quiz().settings().questionCount, questions);
        QCOMPARE(FGlowne->TCzas->interval(), interval);
        QVERIFY(!quiz().settings().soundOn);
        QVERIFY(!quiz().settings().competition);
        QCOMPARE(FGlowne->LStatus->caption(),
                 text("Ilość pytań: ") + QByteArray::number(questions) + "    Tempo: " + text(tempoText.toUtf8())
                     + "    Tryb: Trening");
    }

    void changingTheWordSetInCompetition()
    {
        Trainer trainer;
        trainer.start();
        QVERIFY(changeSettings({{"R3", 1}, {"R4", 1}}));
        QCOMPARE(quiz().settings().wordSet, 2);
        QCOMPARE(FullWord(quiz().wordAt(1)), text("mucha"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));
        // After the confirm no word is open: the next one can be asked for, but there is nothing
        // to answer yet.
        QVERIFY(FGlowne->LNastepnyWyraz->isEnabled());
        QVERIFY(!FGlowne->LButLeft->isEnabled());
        // Every confirm in competition restarts the series.
        for (int word = 0; word < 3; ++word) {
            click(FGlowne->LNastepnyWyraz);
            click(FGlowne->LButLeft);
        }
        QCOMPARE(quiz().series().asked, 3);
        QVERIFY(changeSettings({}));
        QCOMPARE(quiz().series().asked, 0);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
    }

    // The counterpart of the restart in competition: a confirm that ends in training hides the
    // statistics but leaves the series and its gauges as they were.
    void trainingConfirmKeepsTheCounters()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}}));
        for (int word = 0; word < 2; ++word) {
            click(FGlowne->LNastepnyWyraz);
            click(FGlowne->LButLeft);
        }
        QVERIFY(changeSettings({{"R4", 0}}));
        QVERIFY(FGlowne->PStatystyka->isHidden());
        QCOMPARE(quiz().series().correct, 2);
        // The gauge shows a share of the series in percent: 2 correct answers out of the default
        // 10 questions give 20.
        QCOMPARE(FGlowne->ProgOK->Position(), 20);
    }

    void cancelKeepsChoicesForNextTime()
    {
        Trainer trainer;
        trainer.start();
        const QByteArray status = FGlowne->LStatus->caption();
        // The last argument false closes the dialog with its cancel button. The clicked radio
        // buttons keep their new state, but the quiz settings take nothing over until a confirm.
        QVERIFY(changeSettings({{"R1", 2}, {"R4", 1}}, false));
        QCOMPARE(quiz().settings().questionCount, 10);
        QVERIFY(!quiz().settings().competition);
        QCOMPARE(FGlowne->LStatus->caption(), status);
        // No item has index -1, so the comparison below fails if the dialog never came up.
        int shownCount = -1;
        // The handler has to be set before the click that opens the dialog: that click does not
        // return until the modal dialog is closed, and the handler is what closes it.
        whenModal([&](QWidget *) {
            shownCount = Fustawienia->R1->ItemIndex();
            click(Fustawienia->LButZmien);
        });
        click(FGlowne->LUstawienia);
        QCOMPARE(shownCount, 2);
        // No radio button was clicked this time. Index 2 of R1, left over from the cancelled
        // visit, becomes 50 questions through the confirm alone.
        QCOMPARE(quiz().settings().questionCount, 50);
        QVERIFY(quiz().settings().competition);
    }

    void cancelInCompetitionTimesOnlyAnOpenWord_data()
    {
        QTest::addColumn<int>("answeredAt"); // 0: the word timed out, -1: still open, -2: none opened
        QTest::newRow("no word opened yet") << -2;
        QTest::newRow("after an answer at tick 40") << 40;
        QTest::newRow("after a time-out") << 0;
        QTest::newRow("word open at tick 40") << -1;
    }

    // Cancelling goes on with the countdown of an open word; with no word open it starts
    // none, so no time-out is counted for a word that is not shown.
    void cancelInCompetitionTimesOnlyAnOpenWord()
    {
        QFETCH(int, answeredAt);
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R1", 1}, {"R4", 1}}));
        if (answeredAt != -2) {
            click(FGlowne->LNastepnyWyraz);
            // A positive value runs the clock to that tick and the answer follows below. 0 runs
            // the full 100 ticks, so the word times out. -1 stops at tick 40 and leaves the word
            // open.
            tick(answeredAt > 0 ? answeredAt : answeredAt == 0 ? 100 : 40);
        }
        if (answeredAt > 0)
            click(FGlowne->LButLeft);
        const bool open = answeredAt == -1;
        QCOMPARE(FGlowne->TCzas->isEnabled(), open);
        const int wrongBefore = quiz().series().wrong;
        const QByteArray verdict = FGlowne->LOcena->caption();
        // Cancelling several times over shows that the timer's state is neither switched on by a
        // cancel nor flipped from one to the next.
        for (int cancel = 0; cancel < 3; ++cancel) {
            QVERIFY(changeSettings({}, false));
            QCOMPARE(FGlowne->TCzas->isEnabled(), open);
        }
        QCOMPARE(quiz().series().wrong, wrongBefore);
        QCOMPARE(FGlowne->LOcena->caption(), verdict);
    }

    // Confirming, with or without changes, ends the countdown of the word open in a
    // competition: nothing is counted for it, and the new tempo times the next word.
    void confirmingEndsTheCountdown_data()
    {
        // An interval of 90 is the slow tempo, index 0 of R2, which stays in force in the rows
        // that do not name R2; index 3 gives 7.
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<bool>("competition");
        QTest::addColumn<int>("interval");
        QTest::newRow("nothing changed") << Choices{} << true << 90;
        QTest::newRow("very fast") << Choices{{"R2", 3}} << true << 7;
        QTest::newRow("to training") << Choices{{"R4", 0}} << false << 90;
        QTest::newRow("another word set") << Choices{{"R3", 2}} << true << 90;
    }

    void confirmingEndsTheCountdown()
    {
        QFETCH(Choices, choices);
        QFETCH(bool, competition);
        QFETCH(int, interval);
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}}));
        click(FGlowne->LNastepnyWyraz);
        // A quarter of the word's time has passed, so the time gauge has to be put back by the
        // confirm to read 0 below.
        tick(25);
        QVERIFY(changeSettings(choices));
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(FGlowne->ProgCzas->Position(), 0);
        QCOMPARE(FGlowne->TCzas->interval(), interval);
        // As many ticks as a whole word lasts. If the old word were still being timed, it would
        // now time out, count as wrong and play a cue.
        tick(100);
        QVERIFY(FGlowne->LOcena->caption() != text(" Nie zdążyłeś !!!"));
        QCOMPARE(quiz().series().wrong, 0);
        QVERIFY(trainer.cues.isEmpty());
        // What follows holds for competition only: there the confirm also starts a new series, so
        // the next word opened is its first and runs against the clock.
        if (!competition)
            return;
        QCOMPARE(quiz().series().asked, 0);
        click(FGlowne->LNastepnyWyraz);
        QVERIFY(FGlowne->TCzas->isEnabled());
        QCOMPARE(quiz().series().asked, 1);
    }

    // A dialog over a competition word holds its countdown on the real clock, also at the
    // fastest tempo: closed without a confirm, the word goes on from the tick where it stopped.
    void dialogHoldsTheCountdown_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings cancelled") << "settings";
        QTest::newRow("settings closed by the system") << "settings closed";
        QTest::newRow("about closed") << "about";
    }

    void dialogHoldsTheCountdown()
    {
        QFETCH(QString, dialog);
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R2", 3}, {"R4", 1}})); // 7 ms a tick: 0.7 s a word
        click(FGlowne->LNastepnyWyraz);
        tick(40);
        // Preset to a value that the check for 0 ticks rejects, in case the handler never runs.
        int ticksInDialog = -1;
        whenModal([&](QWidget *shown) {
            const int atOpening = quiz().tickCount();
            // At 7 ms a tick, 1500 ms is room for some 214 ticks, more than twice what a word
            // lasts. A countdown that ran on behind the dialog could not go unnoticed.
            QTest::qWait(1500);
            ticksInDialog = quiz().tickCount() - atOpening;
            if (dialog == QStringLiteral("settings"))
                click(Fustawienia->LButAnuluj);
            else if (dialog == QStringLiteral("about"))
                click(FAbout->LCloseAbout);
            else
                shown->close();
        });
        click(dialog == QStringLiteral("about") ? FGlowne->LPomoc : FGlowne->LUstawienia);
        QCOMPARE(ticksInDialog, 0);
        QVERIFY(quiz().wordIsOpen());
        QCOMPARE(quiz().tickCount(), 40);
        QCOMPARE(quiz().series().wrong, 0);
        QVERIFY(FGlowne->TCzas->isEnabled());
        // The word goes on and times out on the clock.
        QTRY_VERIFY_WITH_TIMEOUT(!quiz().wordIsOpen(), 5000);
        QCOMPARE(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"));
    }

    void failedReloadKeepsTheDialogOpen()
    {
        Trainer trainer(withoutWyrazyH());
        trainer.start();
        const QByteArray status = FGlowne->LStatus->caption();
        bool openAfterFailure = false;
        bool closedAfterRetry = false;
        // The state in between can be seen only while the dialog is open, so the handler notes it
        // in the two flags and the test judges them once the dialog has closed.
        whenModal([&](QWidget *dialog) {
            click(radio("R3", 1));
            click(radio("R1", 1));
            click(Fustawienia->LButZmien);
            openAfterFailure = dialog->isVisible();
            QCOMPARE(trainer.errors, QStringList{"File not found."});
            // The quiz settings take the new choices even though the load failed. The status line
            // and the word label change only after a load that succeeds, so they still show the
            // old state.
            QCOMPARE(quiz().settings().wordSet, 2);
            QCOMPARE(quiz().settings().questionCount, 20);
            QCOMPARE(FGlowne->LStatus->caption(), status);
            QCOMPARE(FGlowne->LWyraz->caption(), text("Zaczynaj"));

            // The file appears; confirming again loads it.
            QVERIFY(writeFile(trainer.wordFilePath("WyrazyH.Txt"),
                              Trainer::wordFile({"mu*a*ch", "u*o*ch", "bo*ater*h"})));
            click(Fustawienia->LButZmien);
            closedAfterRetry = !dialog->isVisible();
            // A dialog left open would keep the click on LUstawienia below from returning, so it
            // is closed here and the flag reports the failure.
            if (!closedAfterRetry)
                Fustawienia->reject();
        });
        click(FGlowne->LUstawienia);
        QVERIFY(openAfterFailure);
        QVERIFY(closedAfterRetry);
        QCOMPARE(FullWord(quiz().wordAt(1)), text("mucha"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        QCOMPARE(FGlowne->LStatus->caption(), text("Ilość pytań: 20    Tempo: Wolno    Tryb: Trening"));
    }

    // An empty list of the new set leaves nothing to ask: no word of the old set is
    // asked under the new set's buttons.
    void emptyListOfTheNewSet()
    {
        auto files = Trainer::standardLists();
        // An empty file is not a missing one: it loads without an error box and gives a list of no
        // words.
        files[QStringLiteral("WyrazyH.Txt")] = QByteArray();
        Trainer trainer(files);
        trainer.start();
        QVERIFY(changeSettings({{"R3", 1}}));
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(int(quiz().words().Count), 0);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        click(FGlowne->LNastepnyWyraz);
        // The complaint comes when a word is asked for, not at the confirm, and no word is opened:
        // the label stays and the answer buttons remain off.
        QCOMPARE(trainer.errors, QStringList{"Lista wyrazów jest pusta."});
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        QVERIFY(!FGlowne->LButRight->isEnabled());
    }

    // A failed load, a cancel, and the same set chosen again: the empty list is loaded again.
    void sameSetAfterAFailedLoadLoadsAgain()
    {
        Trainer trainer(withoutWyrazyH());
        trainer.start();
        whenModal([&](QWidget *) {
            click(radio("R3", 1));
            click(Fustawienia->LButZmien);
            // Cancelling does not bring the old set back. The settings stay at word set 2 with an
            // empty list, which is the state the second half starts from.
            click(Fustawienia->LButAnuluj);
        });
        click(FGlowne->LUstawienia);
        QVERIFY(!Fustawienia->isVisible());
        QCOMPARE(trainer.errors, QStringList{"File not found."});
        QCOMPARE(quiz().settings().wordSet, 2);
        QCOMPARE(int(quiz().words().Count), 0);
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(trainer.errors.last(), QStringLiteral("Lista wyrazów jest pusta."));

        QVERIFY(writeFile(trainer.wordFilePath("WyrazyH.Txt"),
                          Trainer::wordFile({"mu*a*ch", "u*o*ch", "bo*ater*h"})));
        // The set chosen is the one already in the settings, so a comparison of set numbers alone
        // would find nothing to do; the list has to be read because the last load failed.
        QVERIFY(changeSettings({{"R3", 1}}));
        // Still the two errors from before, so this load raised none.
        QCOMPARE(trainer.errors.size(), 2);
        QCOMPARE(int(quiz().words().Count), 3);
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        click(FGlowne->LNastepnyWyraz);
        // One underscore stands for the whole filling, here the two letters of ch, so the gap does
        // not give away the answer.
        QCOMPARE(FGlowne->LWyraz->caption(), text("mu_a"));
        click(FGlowne->LButRight);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
    }

    void cancelAfterAFailedReload_data()
    {
        // Mode is the index in R4: 1 for competition, 0 for training. The other column names the
        // picture expected under the answer buttons after the cancel.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("competition: the grey buttons of the new set") << 1 << "BUTHSZ";
        QTest::newRow("training: the pictures stay") << 0 << "BUTUSZ";
    }

    void cancelAfterAFailedReload()
    {
        QFETCH(int, mode);
        QFETCH(QString, buttons);
        Trainer trainer(withoutWyrazyH());
        trainer.start();
        const QByteArray status = FGlowne->LStatus->caption();
        bool closedByCancel = false;
        whenModal([&](QWidget *dialog) {
            click(radio("R3", 1));
            click(radio("R4", mode));
            click(Fustawienia->LButZmien);
            click(Fustawienia->LButAnuluj);
            closedByCancel = !dialog->isVisible();
            if (!closedByCancel)
                Fustawienia->reject();
        });
        click(FGlowne->LUstawienia);
        QCOMPARE(trainer.errors, QStringList{"File not found."});
        QVERIFY(closedByCancel);
        QCOMPARE(quiz().settings().wordSet, 2);
        QCOMPARE(quiz().settings().competition, mode == 1);
        QVERIFY(!FGlowne->TCzas->isEnabled()); // no word is open to time
        QCOMPARE(FGlowne->ImPrzyciski->picture(), picture(buttons.toLatin1()));
        // The heading picture still names the old set in both modes, since the load of the new one
        // never succeeded; the status line stays as it was for the same reason.
        QCOMPARE(FGlowne->ImNapisTop->picture(), picture("WYRAZYU"));
        QCOMPARE(FGlowne->LStatus->caption(), status);
    }

    // A confirm that fails to load leaves the dialog open; shown again by the window
    // system and confirmed once the list is there, it loads the list (tst_windows: and
    // the dialog stays where it is).
    void showingAnOpenDialogAgain()
    {
        Trainer trainer(withoutWyrazyH());
        trainer.start();
        whenModal([&](QWidget *dialog) {
            click(radio("R3", 1));
            click(Fustawienia->LButZmien); // fails: no list of h and ch
            // Being shown a second time must not make the dialog forget that its last load failed,
            // or the confirm below would find the set unchanged and load nothing.
            showAgain(dialog);
            writeFile(trainer.wordFilePath("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch"}));
            click(Fustawienia->LButZmien);
        });
        click(FGlowne->LUstawienia);
        // The second confirm closed the dialog, and the single error is the one from the first.
        QVERIFY(!Fustawienia->isVisible());
        QCOMPARE(trainer.errors, QStringList{"File not found."});
        QCOMPARE(quiz().settings().wordSet, 2);
        QCOMPARE(FullWord(quiz().wordAt(1)), text("mucha"));
    }
};

// Creates the application and runs the private slots as tests, once for each row of the matching
// _data slot. The moc file is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
