// A child's own settings and a teacher's accommodations, as the windows honour them when
// the child is picked, and the child's practice log.

#include "Trainer.h"

#include "Accommodations.h"
#include "ChildSettings.h"
#include "ChildrenDialog.h"
#include "Cp1250.h"
#include "Forms.h"
#include "GradeDialog.h"
#include "MainWindow.h"
#include "PracticeLog.h"
#include "Quiz.h"
#include "RuleFile.h"
#include "SettingsDialog.h"
#include "WordList.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QTextDocument>
#include <QTest>

namespace {

// Chooses the child (or the guest, for an empty name) in the chooser that the name on the main window opens.
void choose(const QString &name)
{
    whenModal([name](QWidget *) {
        QWidget *button = FUczniowie->BGosc;
        for (QPushButton *each : FUczniowie->childButtons())
            if (each->text() == name)
                button = each;
        click(button);
    });
    click(FGlowne->LUczen);
    waitForLearnerFiles();
}

// Answers the given number of words right; closes what ends the series and returns its text.
QByteArray answerRight(int words)
{
    QByteArray shown;
    whenModal([&shown](QWidget *dialog) {
        QCOMPARE(dialog, static_cast<QWidget *>(FOcena));
        shown = FOcena->LOcena->caption();
        click(FOcena->LCloseOcena);
    });
    for (int word = 0; word < words; ++word) {
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButLeft); // listsAsking: góra, on the left
    }
    return shown;
}

QString folderOf(const Trainer &trainer, const QString &child)
{
    return trainer.childrenFolder() + QLatin1Char('/') + child;
}

// Every line of the shipped files, as the trainer reads them.
QList<TWordEntry> shippedWords()
{
    QList<TWordEntry> words;
    for (const char *list : {"WyrazyU.Txt", "WyrazyH.Txt", "WyrazyRZ.Txt"}) {
        TWordList entries;
        ReadWordFile(qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/Dane/") + QLatin1String(list), entries);
        for (int i = 1; i <= entries.Count; ++i)
            words << entries[i];
    }
    return words;
}

// The columns where the word label draws its text: from its first to its last column that
// differs from the label with no text.
QPair<int, int> inkColumns(TLabel *word)
{
    const QImage drawn = word->grab().toImage();
    const QByteArray caption = word->caption();
    word->setCaption({});
    const QImage empty = word->grab().toImage();
    word->setCaption(caption);
    int first = drawn.width(), last = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != empty.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

QList<QByteArray> shippedRules()
{
    QList<QByteArray> rules;
    for (const char *file : {"ZasadyU.Txt", "ZasadyH.Txt", "ZasadyRZ.Txt"})
        rules << ReadRuleFile(qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/Dane/") + QLatin1String(file)).values();
    return rules;
}

} // namespace

class TestAccommodated : public QObject
{
    Q_OBJECT

private slots:
    // What a child confirms comes back when the child is picked again, also after a new
    // start; another child and a guest start with the first settings of every run.
    void eachChildKeepsTheirSettings()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R3", 1}, {"R1", 1}, {"R2", 2}, {"R4", 1}, {"R5", 1}}));
        const ChildSettings alas{1, 1, 2, 1, 1};
        QTRY_COMPARE(ChildSettings::read(folderOf(trainer, QStringLiteral("Ala"))), std::optional(alas));

        choose(QStringLiteral("Ola"));
        QCOMPARE(Fustawienia->choices(), ChildSettings{});
        QCOMPARE(quiz().settings().wordSet, 1);
        QVERIFY(!quiz().settings().competition);
        QCOMPARE(FGlowne->LStatus->caption(), text("Ilość pytań: 10    Tempo: Wolno    Tryb: Trening"));

        choose(QStringLiteral("Ala"));
        QCOMPARE(Fustawienia->choices(), alas);
        QCOMPARE(quiz().settings().wordSet, 2);
        QCOMPARE(quiz().settings().questionCount, 20);
        QCOMPARE(quiz().settings().tickInterval, 20);
        QVERIFY(quiz().settings().competition);
        QVERIFY(!quiz().settings().soundOn);

        choose(QString()); // a guest
        QCOMPARE(Fustawienia->choices(), ChildSettings{});
        QVERIFY(!QFileInfo::exists(trainer.userFolder() + QStringLiteral("/") + ChildSettings::FileName));

        DestroyForms();
        CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), QStringLiteral("Ala"));
        trainer.start();
        QCOMPARE(FGlowne->child(), QStringLiteral("Ala"));
        QCOMPARE(quiz().settings().questionCount, 20);
        QCOMPARE(FGlowne->LStatus->caption(), text("Ilość pytań: 20    Tempo: Szybko    Tryb: Zawody"));
    }

    // A teacher's accommodations hold from the moment the child is picked, and only for that child.
    void accommodationsHoldForTheirChild()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ola"), Trainer::listsAsking());
        trainer.start();
        Accommodations alas;
        alas.time = Accommodations::Time::Double;
        alas.largeLetters = true;
        alas.colour = true;
        alas.noGrade = true;
        alas.write(folderOf(trainer, QStringLiteral("Ala")));
        ChildSettings competition;
        competition.mode = 1;
        QVERIFY(competition.write(folderOf(trainer, QStringLiteral("Ala"))));

        choose(QStringLiteral("Ala"));
        QCOMPARE(FGlowne->TCzas->interval(), 180);
        QVERIFY(FGlowne->LWyraz->font().pixelSize() >= 24);
        QVERIFY(FGlowne->LWyraz->font().letterSpacing() > 0);
        QVERIFY(FGlowne->LZasada->font().pixelSize() >= 20);
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(FGlowne->LWyraz->text(), QStringLiteral("g_ra"));
        click(FGlowne->LButRight); // wrong: the right spelling stands out all the same
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(FGlowne->LWyraz->text(), QStringLiteral("g<span style=\"color: #005ac8\">ó</span>ra"));
        QCOMPARE(answerRight(9), text("9 z 10 dobrze\rDobra robota! Ćwicz dalej."));
        QCOMPARE(quiz().series().asked, 0); // closing it began a new series

        choose(QStringLiteral("Ola"));
        QCOMPARE(FGlowne->LWyraz->font().pixelSize(), 16);
        QCOMPARE(FGlowne->LWyraz->geometry(), QRect(256, 161, 161, 21));
        QVERIFY(changeSettings({{"R4", 1}}));
        QCOMPARE(FGlowne->TCzas->interval(), 90);
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LWyraz->text(), QStringLiteral("góra"));
    }

    // A school's descriptive grades hold for every child, whoever is picked: counts in
    // place of a grade, and a time-out that tells a girl nothing wrong.
    void schoolsDescriptiveGradesHoldForEveryChild()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        SchoolSettings school;
        school.descriptiveGrades = true;
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), QStringLiteral("Ala"), school);
        trainer.start();
        waitForLearnerFiles();
        for (const QString &child : {QStringLiteral("Ala"), QStringLiteral("Ola")}) {
            choose(child);
            QVERIFY(changeSettings({{"R4", 1}}));
            click(FGlowne->LNastepnyWyraz);
            tick(100);
            QCOMPARE(FGlowne->LOcena->caption(), text("Czas minął!"));
            QCOMPARE(answerRight(9), text("9 z 10 dobrze\rDobra robota! Ćwicz dalej."));
        }
    }

    // After a miss or a time-out the right letters stand out for every child, bold in a
    // colour of their own, drawn where the word stands unmarked, in large letters too; a
    // right answer shows the word as it is.
    void theRightLettersStandOutAfterAMiss_data()
    {
        QTest::addColumn<bool>("largeLetters");
        QTest::newRow("usual letters") << false;
        QTest::newRow("large letters") << true;
    }

    void theRightLettersStandOutAfterAMiss()
    {
        QFETCH(bool, largeLetters);
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ala"), Trainer::listsAsking());
        Accommodations large;
        large.largeLetters = largeLetters;
        large.write(folderOf(trainer, QStringLiteral("Ala")));
        trainer.start();
        waitForLearnerFiles();
        const QString marked = QStringLiteral("g<span style=\"color: #005ac8\">ó</span>ra");
        TLabel *word = FGlowne->LWyraz;
        QVERIFY(word->font().bold());
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButLeft);
        QCOMPARE(word->text(), QStringLiteral("góra"));
        const QPair<int, int> unmarkedInk = inkColumns(word);
        QVERIFY(unmarkedInk.first > 0 && unmarkedInk.second < word->width() - 1);
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButRight);
        QCOMPARE(FGlowne->LOcena->caption(), text("Źle!!!"));
        QCOMPARE(word->caption(), text("góra"));
        QCOMPARE(word->text(), marked);
        QCOMPARE(inkColumns(word), unmarkedInk);
        QVERIFY(changeSettings({{"R4", 1}}));
        click(FGlowne->LNastepnyWyraz);
        tick(100);
        QCOMPARE(word->text(), marked);
    }

    // Accommodations a teacher changed while the trainer ran hold once the child is picked
    // again, the same child too.
    void whatATeacherChangedHoldsWhenTheChildIsPickedAgain()
    {
        Trainer trainer({QStringLiteral("Ala"), QStringLiteral("Ola")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        QCOMPARE(FGlowne->LWyraz->font().pixelSize(), 16);
        Accommodations large;
        large.largeLetters = true;
        large.write(folderOf(trainer, QStringLiteral("Ala")));
        choose(QStringLiteral("Ala"));
        QVERIFY(FGlowne->LWyraz->font().pixelSize() >= 24);
    }

    // In large letters every shipped word stays whole on its field, and every rule in
    // letters at least half as large again (also at double pixel density, tst_accommodated_2x).
    void largeLettersCutNothing()
    {
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ala"));
        Accommodations large;
        large.largeLetters = true;
        large.write(folderOf(trainer, QStringLiteral("Ala")));
        DestroyForms();
        CreateForms(trainer.userFolder(), Children(trainer.childrenFolder()), QStringLiteral("Ala"));
        trainer.start();
        TLabel *word = FGlowne->LWyraz;
        TLabel *rule = FGlowne->LZasada;
        QVERIFY(word->geometry().intersected(rule->geometry()).isEmpty());
        QVERIFY(word->geometry().intersected(FGlowne->PPrzyciski->geometry()).isEmpty());
        QVERIFY(rule->geometry().bottom() < FGlowne->LUstawienia->geometry().top());
        for (const TWordEntry &entry : shippedWords()) {
            const QByteArray full = FullWord(entry);
            word->setCaption(full);
            QVERIFY2(QFontMetricsF(word->font(), word).horizontalAdvance(word->text()) <= word->contentsRect().width(), full.constData());
            // Marked after a miss, as wide.
            FGlowne->showMarkedWord(full, entry.Before.text().size(), entry.Missing.text().size());
            QTextDocument marked;
            marked.setDefaultFont(word->font());
            marked.setDocumentMargin(0);
            marked.setHtml(word->text());
            QVERIFY2(marked.idealWidth() <= word->contentsRect().width(), full.constData());
        }
        for (const QByteArray &text : shippedRules()) {
            rule->setCaption(text);
            QVERIFY2(rule->font().pixelSize() >= 20, text.constData());
            QVERIFY2(rule->heightForWidth(rule->width()) <= rule->height(), text.constData());
        }
    }

    // Every answer and time-out of a child goes into the child's log; a guest's nowhere.
    void answersGoIntoTheChildsLog()
    {
        Trainer trainer({QStringLiteral("Ala")}, QStringLiteral("Ala"), Trainer::listsAsking());
        trainer.start();
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButLeft);
        QVERIFY(changeSettings({{"R4", 1}}));
        click(FGlowne->LNastepnyWyraz);
        tick(100);
        choose(QString());
        click(FGlowne->LNastepnyWyraz);
        click(FGlowne->LButRight);
        DestroyForms(); // the log writes what it holds as it closes
        const QList<PracticeEntry> log = PracticeLog::read(folderOf(trainer, QStringLiteral("Ala")));
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].word, QStringLiteral("góra"));
        QCOMPARE(log[0].line, QStringLiteral("g*ó*ra"));
        QCOMPARE(log[0].wordSet, 1);
        QCOMPARE(log[0].result, PracticeEntry::Result::Right);
        QCOMPARE(log[0].mode, PracticeEntry::Mode::Training);
        QCOMPARE(log[1].result, PracticeEntry::Result::TimedOut);
        QCOMPARE(log[1].mode, PracticeEntry::Mode::Competition);
        QVERIFY(qAbs(log[1].when.secsTo(QDateTime::currentDateTime())) < 3600);
        QVERIFY(!QFileInfo::exists(trainer.userFolder() + QStringLiteral("/") + PracticeLog::FileName));
        CreateForms(trainer.userFolder()); // for the fixture's end
    }
};

QTEST_MAIN(TestAccommodated)
#include "tst_accommodated.moc"
