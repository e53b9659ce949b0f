// The grade dialog at the end of a competition series (tst_quiz: the grade itself).

#include "MainWindowStates.h"
#include "Trainer.h"

#include "Quiz.h"
#include "MainWindow.h"
#include "Forms.h"
#include "GradeDialog.h"
#include "SettingsDialog.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

void startCompetition(int lengthItem)
{
    changeSettings({{"R1", lengthItem}, {"R4", 1}});
}

// Opens the next word and answers it with the right or the wrong button.
void answer(bool correct)
{
    click(FGlowne->LNastepnyWyraz);
    click(correct ? FGlowne->LButLeft : FGlowne->LButRight);
}

// Counts the showings of a dialog and closes it at once.
class ShowingCounter : public QObject
{
public:
    int showings = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++showings;
            QTimer::singleShot(0, static_cast<QDialog *>(watched), &QDialog::reject);
        }
        return false;
    }
};

// The ink of a label's drawn text, whatever its colour.
QImage ink(QWidget *label)
{
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label->render(&image, {}, {}, QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_Alpha8);
}

} // namespace

class GradingTest : public QObject
{
    Q_OBJECT

private slots:
    void perfectSeries()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        startCompetition(0);
        for (int word = 1; word < 10; ++word)
            answer(true);
        click(FGlowne->LNastepnyWyraz);
        QVERIFY(!FOcena->isVisible()); // not when the last word is opened
        QByteArray shownText;
        whenModal([&](QWidget *) {
            shownText = FOcena->LOcena->caption();
            QVERIFY(!FGlowne->TCzas->isEnabled());
            click(FOcena->LCloseOcena);
        });
        click(FGlowne->LButLeft);
        QCOMPARE(shownText, text("Celujący\rFantastycznie!!  Nie nadymaj się!"));
        QByteArrayList expectedCues(10, "brawa1");
        expectedCues << "werbel";
        QCOMPARE(trainer.cues, expectedCues);

        // "Zamknij" clears the series.
        QVERIFY(!FOcena->isVisible());
        QCOMPARE(quiz().series().asked + quiz().series().correct + quiz().series().wrong, 0);
        for (TProgressCyl *gauge : {FGlowne->ProgCzas, FGlowne->ProgAll, FGlowne->ProgOK, FGlowne->ProgNo})
            QCOMPARE(gauge->Position(), 0);
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
        QCOMPARE(FGlowne->LOcena->caption(), text("Powodzenia"));
        QVERIFY(quiz().settings().competition);
    }

    void seriesOfTimeOuts()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        startCompetition(0);
        QByteArray shownText;
        for (int word = 1; word <= 10; ++word) {
            click(FGlowne->LNastepnyWyraz);
            if (word == 10) {
                whenModal([&](QWidget *) {
                    shownText = FOcena->LOcena->caption();
                    click(FOcena->LCloseOcena);
                });
            }
            tick(100);
        }
        QCOMPARE(shownText, text("Niedostateczny\rJest fatalnie!!  Musisz ćwiczyć!"));
        QVERIFY(!trainer.cues.contains("werbel"));
    }

    void trainingSeriesLongerThanTheQuestionCountNeverGrades()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        ShowingCounter grade;
        FOcena->installEventFilter(&grade);
        for (int word = 1; word <= 15; ++word)
            answer(word % 3 != 0);
        QCOMPARE(quiz().series().asked, 15);
        QCOMPARE(quiz().settings().questionCount, 10);
        QCOMPARE(grade.showings, 0);
    }

    void noDrumRollWithSoundOff()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R1", 0}, {"R4", 1}, {"R5", 1}}));
        for (int word = 1; word < 10; ++word)
            answer(true);
        whenModal([](QWidget *) { click(FOcena->LCloseOcena); });
        answer(true);
        QVERIFY(trainer.cues.isEmpty());
    }

    // The desktop's close request (Alt+F4) on the grade dialog ends the series as its
    // close mark does, and the next series ends with a grade again.
    void closeRequestEndsTheSeries()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        startCompetition(0);
        for (int word = 1; word < 10; ++word)
            answer(word % 2 == 0);
        whenModal([](QWidget *dialog) { dialog->windowHandle()->close(); });
        answer(true);
        QVERIFY(!FOcena->isVisible());
        QCOMPARE(quiz().series().asked, 0);
        QCOMPARE(differencesFrom(MainWindowState::Idle), QStringList());
        QCOMPARE(FGlowne->LWyraz->caption(), text("Naprzód"));
        for (const TProgressCyl *gauge : {FGlowne->ProgAll, FGlowne->ProgOK, FGlowne->ProgNo})
            QCOMPARE(gauge->Position(), 0);

        ShowingCounter grade;
        FOcena->installEventFilter(&grade);
        for (int word = 1; word <= 10; ++word)
            answer(true);
        QCOMPARE(grade.showings, 1);
    }

    // A switch to training drops the countdown of the series' last word: no grade comes.
    void switchToTrainingEndsTheCountdown()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        startCompetition(0);
        for (int word = 1; word < 10; ++word)
            answer(true);
        click(FGlowne->LNastepnyWyraz); // the last word, its countdown running
        tick(10);
        QVERIFY(changeSettings({{"R4", 0}}));
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(FGlowne->ProgCzas->Position(), 0);
        ShowingCounter grade;
        FOcena->installEventFilter(&grade);
        tick(100);
        QCOMPARE(grade.showings, 0);
        QCOMPARE(FGlowne->LOcena->caption(), text("    Teraz!"));
        click(FGlowne->LButLeft); // the word is still open, now without a clock
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
    }

    // What the child reads: the grade on the first line, comment and advice on the second,
    // or, where the school describes, the counts and a word of encouragement; nothing cut
    // off at the right edge.
    void gradeTextOnItsTwoLines_data()
    {
        QTest::addColumn<bool>("descriptive");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("20 of 20") << false << 20 << "Celujący" << "Fantastycznie!!  Nie nadymaj się!";
        QTest::newRow("18 of 20") << false << 18 << "Bardzo dobry" << "Jest dobrze!!  Ćwicz jeszcze!";
        QTest::newRow("17 of 20") << false << 17 << "Dobry" << "Jest  nieźle!!  Ćwicz dalej!";
        QTest::newRow("16 of 20") << false << 16 << "Mierny" << "Jest bardzo źle!  Musisz ćwiczyć!";
        QTest::newRow("0 of 20") << false << 0 << "Niedostateczny" << "Jest fatalnie!!  Musisz ćwiczyć!";
        QTest::newRow("described, 20 of 20") << true << 20 << "20 z 20 dobrze" << "Wszystkie dobrze. Wspaniale!";
        QTest::newRow("described, 10 of 20") << true << 10 << "10 z 20 dobrze" << "Dobra robota! Ćwicz dalej.";
        QTest::newRow("described, 0 of 20") << true << 0 << "0 z 20 dobrze" << "Każdy wyraz to krok naprzód!";
    }

    void gradeTextOnItsTwoLines()
    {
        QFETCH(bool, descriptive);
        QFETCH(int, correct);
        QFETCH(QString, firstLine);
        QFETCH(QString, secondLine);
        Trainer trainer(Trainer::listsAsking());
        SchoolSettings school;
        school.descriptiveGrades = descriptive;
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), {}, school);
        trainer.start();
        startCompetition(1); // 20 words
        for (int word = 1; word < 20; ++word)
            answer(word <= correct);
        QString shownText;
        QImage shown;
        whenModal([&](QWidget *) {
            shownText = FOcena->LOcena->text();
            shown = ink(FOcena->LOcena);
            click(FOcena->LCloseOcena);
        });
        answer(correct == 20);
        // The same label with the two lines written out draws the same ink.
        QLabel written;
        written.setTextFormat(Qt::PlainText);
        written.setFont(FOcena->LOcena->font());
        written.setStyleSheet(FOcena->LOcena->styleSheet());
        written.setAlignment(FOcena->LOcena->alignment());
        written.resize(FOcena->LOcena->size());
        written.setText(firstLine + QLatin1Char('\n') + secondLine);
        QImage blank(shown.size(), QImage::Format_Alpha8);
        blank.fill(0);
        QVERIFY(shown != blank);
        QCOMPARE(shown, ink(&written));
        QCOMPARE(shownText.split(QLatin1Char('\n')), (QStringList{firstLine, secondLine}));
        // And each line fits: nothing is cut off at the right edge.
        const QFontMetrics metrics(FOcena->LOcena->font());
        for (const QString &line : {firstLine, secondLine})
            QVERIFY2(metrics.horizontalAdvance(line) <= FOcena->LOcena->width(), qPrintable(line));
    }

    // Locks the dialog's layout on purpose (gradeTextOnItsTwoLines: what a child reads in it).
    void dialogLayout()
    {
        Trainer trainer;
        QCOMPARE(FOcena->size(), QSize(325, 110));
        QVERIFY(FOcena->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(FOcena->LCloseOcena->geometry(), QRect(258, 74, 52, 19));
        QCOMPARE(FOcena->LOcena->geometry(), QRect(15, 31, 297, 39));
        QVERIFY(!FOcena->LOcena->wordWrap());
        QCOMPARE(FOcena->LOcena->font().pixelSize(), 15);
        QVERIFY(FOcena->LOcena->font().bold());
    }
};

QTEST_MAIN(GradingTest)
#include "tst_grading.moc"
