// The quiz without its windows: what each step shows and plays, recorded by a view.

#include "RecordingView.h"
#include "Trainer.h"

#include "Cp1250.h"
#include "Errors.h"
#include "Accommodations.h"
#include "Grading.h"
#include "NotebookStore.h"
#include "PracticeLog.h"
#include "Quiz.h"
#include "WordDraw.h"
#include "WordSets.h"

#include <QDate>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

namespace {

// A quiz in a temporary working folder holding the given word files under Dane/.
class QuizRun
{
public:
    explicit QuizRun(const Trainer::Files &files = Trainer::standardLists(), NotebookStore *notebook = nullptr)
        : QuizRun(files, Learner{notebook})
    {
    }

    QuizRun(const Trainer::Files &files, const Learner &learner)
        : quiz(view, learner)
    {
        m_previousDir = QDir::currentPath();
        if (!files.isEmpty())
            QDir(m_dir.path()).mkdir(QStringLiteral("Dane"));
        for (auto it = files.begin(); it != files.end(); ++it)
            writeFile(m_dir.path() + QStringLiteral("/Dane/") + it.key(), it.value());
        QDir::setCurrent(m_dir.path());
    }
    ~QuizRun() { QDir::setCurrent(m_previousDir); }

    QString workDir() const { return m_dir.path(); }

    // Starts the quiz, then forgets what the start showed.
    void start()
    {
        quiz.Start();
        view.calls.clear();
    }

    // What the steps show from now on.
    QStringList callsOf(const std::function<void()> &steps)
    {
        view.calls.clear();
        steps();
        return view.calls;
    }

    RecordingView view;
    Quiz quiz;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};

Quiz::Settings settings(bool competition, int questionCount = 10, int wordSet = 1, bool soundOn = true)
{
    Quiz::Settings chosen;
    chosen.wordSet = wordSet;
    chosen.questionCount = questionCount;
    chosen.tickInterval = 90;
    chosen.competition = competition;
    chosen.soundOn = soundOn;
    return chosen;
}

// Opens the next word and answers it with the right or the wrong button.
void answer(Quiz &quiz, bool correct)
{
    quiz.ShowNextWord();
    // listsAsking(): the word asked is always góra.
    correct ? quiz.AnswerLeft() : quiz.AnswerRight();
}

void tick(Quiz &quiz, int times)
{
    for (int i = 0; i < times; ++i)
        quiz.CountdownTick();
}

// Answers the open word right or wrong, whichever button that takes.
void answerOpenWord(Quiz &quiz, bool right)
{
    const bool left = WordSets::isLeftAnswer(quiz.wordAt(quiz.currentIndex()).Missing.text());
    left == right ? quiz.AnswerLeft() : quiz.AnswerRight();
}

const QDate Monday(2026, 12, 14);

// A notebook kept in a temporary folder, holding misses of Monday (set, list line).
class MissedWords
{
public:
    explicit MissedWords(const QList<QPair<int, const char *>> &missed)
    {
        for (const auto &[set, line] : missed) {
            const int missedSet = set;
            const QByteArray missedLine = text(line);
            store.change([=](Notebook &notebook) { notebook.recordMiss(missedSet, missedLine, Monday); });
        }
    }

    QByteArrayList lines() const
    {
        QByteArrayList lines;
        const Notebook notebook = store.notebook();
        for (const NotebookEntry &entry : notebook.entries())
            lines << entry.line;
        return lines;
    }

    QTemporaryDir folder;
    NotebookStore store{folder.path()};
};

// The word of "g[ó]ra", as it reads: "góra".
QString unmarked(QString word)
{
    return word.remove(u'[').remove(u']');
}

QString errorOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace

class QuizTest : public QObject
{
    Q_OBJECT

private slots:
    void startOpensTheFirstSetInTraining()
    {
        QuizRun run;
        QCOMPARE(run.callsOf([&] { run.quiz.Start(); }),
                 (QStringList{"banner u", "look idle u", "due 0", "statistics hidden", "verdict Powodzenia", "word Zaczynaj"}));
        QCOMPARE(run.quiz.baseDir(), QDir::toNativeSeparators(run.workDir()));
        QCOMPARE(int(run.quiz.words().Count), 6);
        QCOMPARE(run.quiz.settings().wordSet, 1);
        QCOMPARE(run.quiz.settings().questionCount, 10);
        QVERIFY(!run.quiz.settings().competition);
        QVERIFY(run.quiz.settings().soundOn);
    }

    // A start that cannot load its list ends there: nothing shown, the sound not yet on,
    // and no step has a word to work on.
    void failedStartShowsNothing()
    {
        QuizRun run(Trainer::Files{}); // no Dane folder
        QCOMPARE(errorOf([&] { run.quiz.Start(); }), QStringLiteral("Invalid filename"));
        QCOMPARE(run.view.calls, QStringList());
        QCOMPARE(run.quiz.settings().wordSet, 1);
        QVERIFY(!run.quiz.settings().soundOn);
        run.quiz.AnswerLeft();
        run.quiz.AnswerRight();
        QCOMPARE(errorOf([&] { run.quiz.ShowNextWord(); }), QStringLiteral("Lista wyrazów jest pusta"));
        QCOMPARE(run.view.calls, QStringList());
        QCOMPARE(run.quiz.series().asked, 0);
    }

    void openingAWord_data()
    {
        QTest::addColumn<bool>("competition");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("training") << false
                                  << QStringList{"verdict     Teraz!", "rule ", "look active u", "due 0", "word g_ra"};
        QTest::newRow("competition")
            << true << QStringList{"verdict     Teraz!", "rule ", "countdown on", "look active u", "due 0", "word g_ra"};
    }

    void openingAWord()
    {
        QFETCH(bool, competition);
        QFETCH(QStringList, calls);
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(competition));
        QCOMPARE(run.callsOf([&] { run.quiz.ShowNextWord(); }), calls);
        QCOMPARE(run.quiz.currentIndex(), 1);
        QCOMPARE(run.quiz.series().asked, 1); // counted in training too
        QVERIFY(run.quiz.wordIsOpen());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("word"); // its gap in brackets, as a miss marks it
        const QString good = "Dobrze!!!";
        const QString bad = "Źle!!!";
        // Each of the twelve accepted fillings on both buttons.
        const struct { const char *entry; const char *word; bool left; } fillings[] = {
            {"g*ra*ó", "g[ó]ra", true},     {"G*RA*Ó", "G[Ó]RA", true},       {"pla*a*ż", "pla[ż]a", true},
            {"PLA*A*Ż", "PLA[Ż]A", true},   {"bo*ater*h", "bo[h]ater", true}, {"BO*ATER*H", "BO[H]ATER", true},
            {"k*ra*u", "k[u]ra", false},    {"K*RA*U", "K[U]RA", false},      {"mo*e*rz", "mo[rz]e", false},
            {"mo*e*Rz", "mo[Rz]e", false},  {"mu*a*ch", "mu[ch]a", false},    {"mu*a*Ch", "mu[Ch]a", false},
        };
        for (const auto &filling : fillings) {
            for (const bool left : {true, false}) {
                QTest::addRow("%s on the %s", unmarked(QString::fromUtf8(filling.word)).toUtf8().constData(), left ? "left" : "right")
                    << filling.entry << left << (left == filling.left ? good : bad) << QString::fromUtf8(filling.word);
            }
        }
        // A gap at the word's edge, its empty side written as one blank.
        QTest::newRow("h at the start, on the left") << " *erbata*h" << true << good << " [h]erbata";
        QTest::newRow("h at the start, on the right") << " *erbata*h" << false << bad << " [h]erbata";
        QTest::newRow("ch at the end, on the right") << "da* *ch" << false << good << "da[ch] ";
        // Fillings that neither button accepts.
        QTest::newRow("RZ on the right") << "mo*e*RZ" << false << bad << "mo[RZ]e";
        QTest::newRow("RZ on the left") << "mo*e*RZ" << true << bad << "mo[RZ]e";
        QTest::newRow("CH on the right") << "mu*a*CH" << false << bad << "mu[CH]a";
        QTest::newRow("CH on the left") << "mu*a*CH" << true << bad << "mu[CH]a";
        QTest::newRow("blank after ó") << "g*ra*ó " << true << bad << "g[ó ]ra";
        QTest::newRow("empty filling") << "*cho*u" << true << bad << "cho[]u";
    }

    void answers()
    {
        QFETCH(QString, entry);
        QFETCH(bool, left);
        QFETCH(QString, verdict);
        QFETCH(QString, word);
        QuizRun run(Trainer::listsAsking(entry.toUtf8().constData()));
        run.start();
        run.quiz.ShowNextWord();
        const QStringList calls = run.callsOf([&] { left ? run.quiz.AnswerLeft() : run.quiz.AnswerRight(); });
        const bool right = verdict == QStringLiteral("Dobrze!!!");
        // A wrong answer puts the word in the notebook, due today; one that no button could
        // answer is no word to learn.
        const QByteArray filling = run.quiz.wordAt(1).Missing.text();
        const bool noted = !right && (WordSets::isLeftAnswer(filling) || WordSets::isRightAnswer(filling));
        // A miss marks the gap's letters; a right answer shows the word as it is.
        const QString shown = right ? unmarked(word) : word;
        QCOMPARE(calls, (QStringList{"countdown off", "gauge time 0", "verdict " + verdict, "word " + shown,
                                     "rule " + Cp1250::toUnicode(run.view.rule), "look idle u",
                                     noted ? "due 1" : "due 0",
                                     right ? "cue brawa1" : "cue szosa2"}));
        // Training keeps no score.
        QCOMPARE(run.quiz.series().correct + run.quiz.series().wrong, 0);
        QVERIFY(!run.quiz.wordIsOpen());
    }

    void competitionScore()
    {
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(true, 20));
        QVERIFY(run.view.statisticsShown);
        // 5 words, 3 correct: 25 %, 15 %, 10 %.
        for (bool correct : {true, true, false, true, false}) {
            run.quiz.ShowNextWord();
            QVERIFY(run.view.countdownRunning);
            tick(run.quiz, 3);
            QCOMPARE(run.view.gauge(QuizView::Gauge::Time), 3);
            correct ? run.quiz.AnswerLeft() : run.quiz.AnswerRight();
            QVERIFY(!run.view.countdownRunning);
            QCOMPARE(run.view.gauge(QuizView::Gauge::Time), 0);
        }
        QCOMPARE(run.quiz.series().asked, 5);
        QCOMPARE(run.quiz.series().correct, 3);
        QCOMPARE(run.quiz.series().wrong, 2);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Asked), 25);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Correct), 15);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Wrong), 10);
    }

    // The hundredth tick judges the word as a wrong answer would, with its own verdict.
    void timeOutIsJudgedAsAWrongAnswer()
    {
        QuizRun byTheClock(Trainer::listsAsking());
        byTheClock.start();
        byTheClock.quiz.ApplySettings(settings(true));
        byTheClock.quiz.ShowNextWord();
        tick(byTheClock.quiz, 99);
        QVERIFY(byTheClock.quiz.wordIsOpen());
        QCOMPARE(byTheClock.view.gauge(QuizView::Gauge::Time), 99);
        QStringList timedOut = byTheClock.callsOf([&] { byTheClock.quiz.CountdownTick(); });
        QCOMPARE(timedOut.takeFirst(), QStringLiteral("gauge time 100"));

        QuizRun byTheChild(Trainer::listsAsking());
        byTheChild.start();
        byTheChild.quiz.ApplySettings(settings(true));
        byTheChild.quiz.ShowNextWord();
        QStringList wrong = byTheChild.callsOf([&] { byTheChild.quiz.AnswerRight(); });
        wrong.replace(wrong.indexOf("verdict Źle!!!"), "verdict  Nie zdążyłeś !!!");
        QCOMPARE(timedOut, wrong);
        QCOMPARE(byTheClock.quiz.series().wrong, 1);
        QCOMPARE(byTheClock.view.word, text("góra"));
        QCOMPARE(byTheClock.view.gauge(QuizView::Gauge::Wrong), 10);
    }

    // Confirming a competition again starts a new series: the open word is dropped with its clock.
    void newSeriesDropsTheOpenWord()
    {
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(true));
        run.quiz.ShowNextWord();
        tick(run.quiz, 30);
        QCOMPARE(run.callsOf([&] { run.quiz.ApplySettings(settings(true)); }),
                 (QStringList{"interval 90", "countdown off", "gauge time 0", "gauge time 0", "gauge asked 0",
                              "gauge correct 0", "gauge wrong 0", "look idle u", "due 0", "word Naprzód",
                              "verdict Powodzenia", "rule ", "statistics shown"}));
        QCOMPARE(run.quiz.series().asked, 0);
        QVERIFY(!run.quiz.wordIsOpen());
    }

    void noCueWithSoundOff()
    {
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(true, 20, 1, false));
        answer(run.quiz, true);
        answer(run.quiz, false);
        run.quiz.ShowNextWord();
        tick(run.quiz, 100);
        QCOMPARE(run.quiz.series().wrong, 2);
        QVERIFY(run.view.cues.isEmpty());
    }

    void gradeScale_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("advice");
        const QString fail = "Niedostateczny", poor = "Mierny", good = "Dobry", veryGood = "Bardzo dobry",
                      top = "Celujący";
        QTest::newRow("10 of 10") << 10 << 10 << top << "Fantastycznie!!" << "Nie nadymaj się!";
        QTest::newRow("99 of 100") << 100 << 99 << top << "Fantastycznie!!" << "Nie nadymaj się!";
        QTest::newRow("49 of 50") << 50 << 49 << veryGood << "Jest dobrze!!" << "Ćwicz jeszcze!";
        QTest::newRow("89 of 100") << 100 << 89 << veryGood << "Jest dobrze!!" << "Ćwicz jeszcze!";
        QTest::newRow("88 of 100") << 100 << 88 << good << "Jest  nieźle!!" << "Ćwicz dalej!";
        QTest::newRow("17 of 20") << 20 << 17 << good << "Jest  nieźle!!" << "Ćwicz dalej!";
        QTest::newRow("41 of 50: 82 % is good") << 50 << 41 << good << "Jest  nieźle!!" << "Ćwicz dalej!";
        QTest::newRow("81 of 100: 81 % is poor") << 100 << 81 << poor << "Jest bardzo źle!" << "Musisz ćwiczyć!";
        QTest::newRow("8 of 10") << 10 << 8 << poor << "Jest bardzo źle!" << "Musisz ćwiczyć!";
        QTest::newRow("76 of 100") << 100 << 76 << poor << "Jest bardzo źle!" << "Musisz ćwiczyć!";
        QTest::newRow("75 of 100") << 100 << 75 << fail << "Jest fatalnie!!" << "Musisz ćwiczyć!";
        QTest::newRow("7 of 10") << 10 << 7 << fail << "Jest fatalnie!!" << "Musisz ćwiczyć!";
        QTest::newRow("0 of 10") << 10 << 0 << fail << "Jest fatalnie!!" << "Musisz ćwiczyć!";
    }

    void gradeScale()
    {
        QFETCH(int, questions);
        QFETCH(int, correct);
        QFETCH(QString, grade);
        QFETCH(QString, comment);
        QFETCH(QString, advice);
        const Grade result = ComputeGrade(correct, questions);
        QCOMPARE(result.grade, text(grade.toUtf8()));
        QCOMPARE(result.comment, text(comment.toUtf8()));
        QCOMPARE(result.advice, text(advice.toUtf8()));
        QCOMPARE(result.isTop(), grade == top());
    }

    // The tenth judged word of a series of ten shows the grade, the top one with a drum
    // roll when the sound is on; closing the grade starts a new series.
    void seriesEndsWithItsGrade_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<bool>("drumRoll");
        QTest::newRow("10 of 10") << 10 << true << "Celujący|Fantastycznie!!  Nie nadymaj się!" << true;
        QTest::newRow("10 of 10, no sound") << 10 << false << "Celujący|Fantastycznie!!  Nie nadymaj się!" << false;
        QTest::newRow("9 of 10") << 9 << true << "Bardzo dobry|Jest dobrze!!  Ćwicz jeszcze!" << false;
        QTest::newRow("0 of 10") << 0 << true << "Niedostateczny|Jest fatalnie!!  Musisz ćwiczyć!" << false;
    }

    void seriesEndsWithItsGrade()
    {
        QFETCH(int, correct);
        QFETCH(bool, soundOn);
        QFETCH(QString, grade);
        QFETCH(bool, drumRoll);
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(true, 10, 1, soundOn));
        run.view.onGrade = [&] { run.quiz.ResetSeries(); };
        for (int word = 1; word < 10; ++word)
            answer(run.quiz, word <= correct);
        run.quiz.ShowNextWord();
        QVERIFY(run.view.grades.isEmpty()); // not when the last word opens
        const QStringList calls = run.callsOf([&] { correct == 10 ? run.quiz.AnswerLeft() : run.quiz.AnswerRight(); });
        QCOMPARE(run.view.grades, QStringList{grade});
        QCOMPARE(calls.contains("cue werbel"), drumRoll);
        if (drumRoll)
            QCOMPARE(calls.indexOf("cue werbel") + 1, calls.indexOf("grade " + grade));
        // Closing the grade: a new series, still a competition.
        QCOMPARE(calls.mid(calls.indexOf("grade " + grade) + 1),
                 (QStringList{"gauge time 0", "gauge asked 0", "gauge correct 0", "gauge wrong 0", "look idle u",
                              correct == 10 ? "due 0" : "due 1", // the only word, góra, once missed
                              "word Naprzód", "verdict Powodzenia", "rule "}));
        QCOMPARE(run.quiz.series().asked + run.quiz.series().correct + run.quiz.series().wrong, 0);
        QVERIFY(run.quiz.settings().competition);
    }

    void trainingNeverGrades()
    {
        QuizRun run(Trainer::listsAsking());
        run.start();
        for (int word = 1; word <= 15; ++word)
            answer(run.quiz, word % 3 != 0);
        QCOMPARE(run.quiz.series().asked, 15);
        QVERIFY(run.view.grades.isEmpty());
    }

    // Confirmed settings hold from the next word; a new set, or an empty list, is loaded.
    void applyingSettings_data()
    {
        QTest::addColumn<bool>("competition");
        QTest::addColumn<int>("wordSet");
        QTest::addColumn<QStringList>("calls");
        const QStringList reload = {"look idle h", "due 0", "banner h", "word Pracuj jeszcze", "verdict Powodzenia", "rule "};
        QTest::newRow("training, same set") << false << 1
                                            << QStringList{"interval 90", "statistics hidden", "countdown off",
                                                           "gauge time 0"};
        QTest::newRow("training, other set")
            << false << 2 << QStringList{"interval 90", "statistics hidden", "countdown off", "gauge time 0"} + reload;
        QTest::newRow("competition, other set")
            << true << 2
            << QStringList{"interval 90", "countdown off", "gauge time 0", "gauge time 0", "gauge asked 0",
                           "gauge correct 0", "gauge wrong 0", "look idle h", "due 0", "word Naprzód", "verdict Powodzenia",
                           "rule ", "statistics shown"}
                + reload;
    }

    void applyingSettings()
    {
        QFETCH(bool, competition);
        QFETCH(int, wordSet);
        QFETCH(QStringList, calls);
        QuizRun run;
        run.start();
        QCOMPARE(run.callsOf([&] { run.quiz.ApplySettings(settings(competition, 10, wordSet)); }), calls);
        QCOMPARE(FullWord(run.quiz.wordAt(1)), wordSet == 1 ? text("góra") : text("mucha"));
    }

    // A list that failed to load is tried again by confirming the same set.
    void confirmingRetriesAFailedLoad()
    {
        QuizRun run(Trainer::Files{{QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch"})}});
        QCOMPARE(errorOf([&] { run.quiz.Start(); }), QStringLiteral("File not found"));
        QCOMPARE(int(run.quiz.words().Count), 0);
        writeFile(run.workDir() + QStringLiteral("/Dane/WyrazyU.Txt"), Trainer::wordFile({"k*ra*u"}));
        run.quiz.ApplySettings(settings(false));
        QCOMPARE(int(run.quiz.words().Count), 1);
        QCOMPARE(run.view.word, text("Pracuj jeszcze"));
    }

    // A dialog over the word holds its clock; closed without a confirm, the clock of an open
    // competition word goes on from the tick where it stopped, and only then.
    void cancellingResumesTheCountdown_data()
    {
        QTest::addColumn<bool>("competition");
        QTest::addColumn<bool>("wordOpen");
        QTest::addColumn<bool>("running");
        QTest::newRow("competition, word open") << true << true << true;
        QTest::newRow("competition, no word open") << true << false << false;
        QTest::newRow("training, word open") << false << true << false;
    }

    void cancellingResumesTheCountdown()
    {
        QFETCH(bool, competition);
        QFETCH(bool, wordOpen);
        QFETCH(bool, running);
        QuizRun run(Trainer::listsAsking());
        run.start();
        run.quiz.ApplySettings(settings(competition));
        if (wordOpen)
            run.quiz.ShowNextWord();
        const int ticked = run.view.countdownRunning ? 40 : 0;
        tick(run.quiz, ticked);
        run.quiz.PauseCountdown(); // a dialog opens
        QVERIFY(!run.view.countdownRunning);
        run.quiz.ResumeCountdown();
        QCOMPARE(run.view.countdownRunning, running);
        // From where it stopped.
        QCOMPARE(run.quiz.tickCount(), ticked);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Time), ticked);
    }

    // The rule line comes with the verdict, from the set's rule file, else from the word
    // itself; it goes when the next word opens.
    void ruleLine()
    {
        Trainer::Files files = Trainer::listsAsking("dom*w*ó");
        files[QStringLiteral("ZasadyH.Txt")] = Trainer::wordFile({"mucha*ch wymienia się na sz: mucha – musze"});
        files[QStringLiteral("WyrazyH.Txt")] = Trainer::wordFile({"mu*a*ch"});
        QuizRun run(files);
        run.start();
        answer(run.quiz, true);
        QCOMPARE(run.view.rule, text("ó w zakończeniu -ów"));
        run.quiz.ShowNextWord();
        QCOMPARE(run.view.rule, QByteArray());
        run.quiz.ApplySettings(settings(true, 10, 2));
        run.quiz.ShowNextWord();
        tick(run.quiz, 100);
        QCOMPARE(run.view.rule, text("ch wymienia się na sz: mucha – musze"));
    }

    // Every slot reads as it stands, also above Count after a shorter list; only an index
    // outside the 400 slots reads as an empty entry.
    void wordAtReadsEverySlot()
    {
        Trainer::Files files = Trainer::standardLists();
        files[QStringLiteral("WyrazyH.Txt")] = Trainer::wordFile({"mu*a*ch"});
        QuizRun run(files);
        run.start();
        run.quiz.ApplySettings(settings(false, 10, 2));
        QCOMPARE(int(run.quiz.words().Count), 1);
        QCOMPARE(FullWord(run.quiz.wordAt(1)), text("mucha"));
        QCOMPARE(FullWord(run.quiz.wordAt(3)), text("król"));
        QCOMPARE(MaskedWord(run.quiz.wordAt(400)), QByteArray("_"));
        for (int outside : {0, -1, 401})
            QCOMPARE(FullWord(run.quiz.wordAt(outside)) + MaskedWord(run.quiz.wordAt(outside)), QByteArray("_"));
    }

    void wordSets()
    {
        QCOMPARE(WordSets::find(1)->listPath(), QStringLiteral("Dane/WyrazyU.Txt"));
        QCOMPARE(WordSets::find(2)->listPath(), QStringLiteral("Dane/WyrazyH.Txt"));
        QCOMPARE(WordSets::find(3)->listPath(), QStringLiteral("Dane/WyrazyRZ.Txt"));
        QCOMPARE(WordSets::find(3)->rulePath(), QStringLiteral("Dane/ZasadyRZ.Txt"));
        QVERIFY(!WordSets::find(0));
        QVERIFY(!WordSets::find(4));
        QCOMPARE(WordSets::ofFilling(text("Ż")), WordSets::find(3));
        QCOMPARE(WordSets::ofFilling("Ch"), WordSets::find(2));
        QVERIFY(!WordSets::ofFilling("CH"));
        // A set no list stands for loads nothing and fails nothing.
        QuizRun run;
        run.start();
        run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet + 1));
        QCOMPARE(int(run.quiz.words().Count), 6);
        QCOMPARE(run.view.word, text("Pracuj jeszcze"));
    }

    // The review asks the notebook's words due today, across the sets, each once, with
    // its own set's buttons and rule line; a right answer moves a word to the next day.
    void mixedSetReview()
    {
        Trainer::Files files{{QStringLiteral("WyrazyU.Txt"), Trainer::wordFile({"g*ra*ó"})},
                             {QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch"})},
                             {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"mo*e*rz"})}};
        files[QStringLiteral("ZasadyH.Txt")] = Trainer::wordFile({"mucha*ch wymienia się na sz: mucha – musze"});
        QuizRun run(files);
        QDate day(2026, 12, 14);
        run.quiz.setToday([&day] { return day; });
        run.start();
        // One miss in each set: góra on the right, mucha and morze on the left.
        for (int set : {1, 2, 3}) {
            run.quiz.ApplySettings(settings(false, 10, set));
            run.quiz.ShowNextWord();
            set == 1 ? run.quiz.AnswerRight() : run.quiz.AnswerLeft();
            QCOMPARE(run.view.dueCount, set);
        }

        const QStringList start = run.callsOf([&] { run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet)); });
        QVERIFY(start.contains("banner review"));
        QCOMPARE(run.view.word, text("Pracuj jeszcze"));
        QMap<QString, QString> asked; // word -> the set of the buttons it was shown with
        for (int word = 0; word < 3; ++word) {
            const QStringList calls = run.callsOf([&] { run.quiz.ShowNextWord(); });
            const QString look = calls.filter(QStringLiteral("look active")).value(0);
            run.quiz.wordAt(run.quiz.currentIndex()).Missing.text() == text("ó") ? run.quiz.AnswerLeft()
                                                                                  : run.quiz.AnswerRight();
            QCOMPARE(run.view.verdict, text("Dobrze!!!"));
            asked.insert(Cp1250::toUnicode(run.view.word), look);
            if (run.view.word == text("mucha"))
                QCOMPARE(run.view.rule, text("ch wymienia się na sz: mucha – musze"));
        }
        QCOMPARE(asked, (QMap<QString, QString>{{"góra", "look active u"},
                                                {"mucha", "look active h"},
                                                {"morze", "look active rz"}}));
        QCOMPARE(run.view.dueCount, 0);
        // Nothing is left: the word field says so and no answer can be given.
        QCOMPARE(run.callsOf([&] { run.quiz.ShowNextWord(); }), QStringList{"word Nic do powtórki."});
        QVERIFY(!run.quiz.wordIsOpen());

        // Tomorrow all three come back.
        day = day.addDays(1);
        run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
        QCOMPARE(run.view.dueCount, 3);
    }

    // In a competition the review's series is its due words, at most the chosen length.
    void reviewSeriesEndsWithItsGrade()
    {
        Trainer::Files files{{QStringLiteral("WyrazyU.Txt"), Trainer::wordFile({"g*ra*ó"})},
                             {QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch"})},
                             {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"mo*e*rz"})}};
        QuizRun run(files);
        run.quiz.setToday([] { return QDate(2026, 12, 14); });
        run.start();
        run.quiz.ShowNextWord();
        run.quiz.AnswerRight(); // góra missed
        run.quiz.ApplySettings(settings(false, 10, 2));
        run.quiz.ShowNextWord();
        run.quiz.AnswerLeft(); // mucha missed
        run.quiz.ApplySettings(settings(true, 10, Quiz::ReviewSet));
        run.quiz.ShowNextWord();
        run.quiz.CountdownTick();
        QCOMPARE(run.view.gauge(QuizView::Gauge::Time), 1);
        tick(run.quiz, 99); // the first word times out
        QVERIFY(run.view.grades.isEmpty());
        run.quiz.ShowNextWord();
        run.quiz.wordAt(run.quiz.currentIndex()).Missing.text() == text("ó") ? run.quiz.AnswerLeft()
                                                                              : run.quiz.AnswerRight();
        QCOMPARE(run.view.grades, QStringList{"Niedostateczny|Jest fatalnie!!  Musisz ćwiczyć!"});
        QCOMPARE(run.view.gauge(QuizView::Gauge::Asked), 100);
    }

    // The review's order follows the draw's clock: a run with the clock fixed asks the same
    // order again, so a seeded random run repeats on any machine.
    void reviewOrderRepeatsWithTheClock()
    {
        const auto order = [] {
            QuizRun run({{QStringLiteral("WyrazyU.Txt"), Trainer::wordFile({"g*ra*ó", "k*ra*u"})},
                         {QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({"mu*a*ch", "u*o*ch"})},
                         {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"mo*e*rz", "pla*a*ż"})}});
            run.start();
            for (int set : {1, 2, 3}) {
                run.quiz.ApplySettings(settings(false, 10, set));
                run.quiz.ShowNextWord();
                run.quiz.AnswerLeft();
                run.quiz.ShowNextWord();
                run.quiz.AnswerRight(); // one of each pair is a miss
            }
            SetDrawClock([] { return QTime(9, 41, 7, 123); });
            run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
            QByteArrayList asked;
            for (int word = 0; word < run.quiz.words().Count; ++word) {
                run.quiz.ShowNextWord();
                asked << run.view.word;
            }
            SetDrawClock({});
            return asked;
        };
        const QByteArrayList first = order();
        QVERIFY(first.size() >= 3);
        for (int again = 0; again < 5; ++again)
            QCOMPARE(order(), first);
    }

    // Choosing the review with an empty notebook is no error.
    void emptyReview()
    {
        QuizRun run;
        run.start();
        run.quiz.ApplySettings(settings(true, 10, Quiz::ReviewSet));
        QCOMPARE(run.view.word, text("Nic do powtórki."));
        QCOMPARE(run.callsOf([&] { run.quiz.ShowNextWord(); }), QStringList{"word Nic do powtórki."});
        run.quiz.AnswerLeft();
        QCOMPARE(run.quiz.series().asked, 0);
    }

    // A word missed in the review comes back after three others (or last when fewer are
    // left) until it is answered right; the count shows the words the review has still to
    // ask, and it ends when there are none.
    void reviewKeepsAMissedWord_data()
    {
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("askedAgainAs"); // 0-based turn
        QTest::newRow("one word") << 1 << 1;
        QTest::newRow("two words") << 2 << 2;
        QTest::newRow("four words") << 4 << 4;
        QTest::newRow("six words") << 6 << 4;
    }

    void reviewKeepsAMissedWord()
    {
        QFETCH(int, due);
        QFETCH(int, askedAgainAs);
        const char *lines[] = {"g*ra*ó", "k*ra*u", "r*ża*ó", "b*rza*u", "st*ł*ó", "d*ch*u"};
        QList<QPair<int, const char *>> missed;
        for (int i = 0; i < due; ++i)
            missed.append({1, lines[i]});
        MissedWords notebook(missed);
        QuizRun run(Trainer::standardLists(), &notebook.store);
        run.quiz.setToday([] { return Monday; });
        run.start();
        run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
        QCOMPARE(run.view.dueCount, due);
        QByteArrayList asked;
        for (int turn = 0; turn <= due; ++turn) {
            run.quiz.ShowNextWord();
            asked << run.view.word;
            answerOpenWord(run.quiz, turn != 0); // the first word is missed
            QCOMPARE(run.view.dueCount, due - turn);
        }
        QCOMPARE(asked.at(askedAgainAs), asked.at(0));
        QCOMPARE(QSet<QByteArray>(asked.begin(), asked.end()).size(), due);
        QCOMPARE(run.callsOf([&] { run.quiz.ShowNextWord(); }), QStringList{"word Nic do powtórki."});
        QCOMPARE(run.view.dueCount, 0);
    }

    // A competition review series keeps the length it started with (its due words, at most
    // the chosen number); a missed word comes back within it when there is room.
    void reviewSeriesKeepsItsLength()
    {
        const char *lines[] = {"g*ra*ó", "k*ra*u", "r*ża*ó", "b*rza*u", "st*ł*ó", "d*ch*u"};
        QList<QPair<int, const char *>> missed;
        for (const char *line : lines)
            missed.append({1, line});
        MissedWords notebook(missed);
        QuizRun run(Trainer::standardLists(), &notebook.store);
        run.quiz.setToday([] { return Monday; });
        run.start();
        run.quiz.ApplySettings(settings(true, 10, Quiz::ReviewSet));
        QCOMPARE(run.quiz.seriesLength(), 6);
        QByteArrayList asked;
        for (int turn = 0; turn < 6; ++turn) {
            QVERIFY(run.view.grades.isEmpty());
            run.quiz.ShowNextWord();
            asked << MaskedWord(run.quiz.wordAt(run.quiz.currentIndex()));
            answerOpenWord(run.quiz, turn != 0);
            QCOMPARE(run.quiz.seriesLength(), 6);
        }
        QCOMPARE(asked.at(4), asked.at(0));
        QCOMPARE(run.view.grades.size(), 1);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Asked), 100);
        QCOMPARE(run.view.gauge(QuizView::Gauge::Correct), 83);
        // The one word the series did not reach is due still.
        QCOMPARE(run.view.dueCount, 1);
    }

    // A word no button can answer never enters the notebook, and one that is there leaves it
    // when the review starts.
    void unanswerableWordIsNotKept_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("blank after the filling") << "g*ra*ó ";
        QTest::newRow("filling in capitals") << "mo*e*RZ";
        QTest::newRow("no stars") << "góra";
    }

    void unanswerableWordIsNotKept()
    {
        QFETCH(QString, line);
        const QByteArray listLine = line.toUtf8();
        QuizRun asked(Trainer::listsAsking(listLine.constData()));
        asked.start();
        asked.quiz.ShowNextWord();
        asked.quiz.AnswerLeft();
        asked.quiz.ShowNextWord();
        asked.quiz.AnswerRight();
        QCOMPARE(asked.view.verdict, text("Źle!!!"));
        QCOMPARE(asked.view.dueCount, 0);

        MissedWords notebook({{1, listLine.constData()}, {1, "k*ra*u"}});
        Trainer::Files lists = Trainer::standardLists();
        lists[QStringLiteral("WyrazyU.Txt")] = Trainer::wordFile({"k*ra*u", "b*t*u"}); // góra no longer listed
        QuizRun review(lists, &notebook.store);
        review.quiz.setToday([] { return Monday; });
        review.start();
        review.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
        QCOMPARE(review.view.dueCount, 1);
        QCOMPARE(notebook.lines(), QByteArrayList{"k*ra*u"});
        notebook.store.flush();
        QCOMPARE(NotebookStore(notebook.folder.path()).read().entries().size(), 1);
    }

    // The review asks a word as its set's list has it now: a line a teacher mended (the same
    // letters around the gap) replaces the notebook's one.
    void reviewAsksWhatTheListsSay_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("noted");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("asked");
        QTest::newRow("filling mended") << 1 << "g*ra*u" << QStringList{"k*ra*u", "g*ra*ó"} << "g*ra*ó";
        QTest::newRow("blank after the filling mended") << 1 << "g*ra*ó " << QStringList{"g*ra*ó"} << "g*ra*ó";
        QTest::newRow("line unchanged") << 1 << "k*ra*u" << QStringList{"g*ra*ó", "k*ra*u"} << "k*ra*u";
        QTest::newRow("word no longer listed") << 1 << "g*ra*u" << QStringList{"k*ra*u"} << "g*ra*u";
        QTest::newRow("two words fit") << 3 << "mo*e*Rz" << QStringList{"mo*e*ż", "mo*e*rz"} << "mo*e*Rz";
        QTest::newRow("mended line not answerable") << 1 << "g*ra*u" << QStringList{"g*ra*RZ"} << "g*ra*u";
        QTest::newRow("other set's list") << 2 << "g*ra*u" << QStringList{"g*ra*ó"} << "g*ra*u";
    }

    void reviewAsksWhatTheListsSay()
    {
        QFETCH(int, set);
        QFETCH(QString, noted);
        QFETCH(QStringList, list);
        QFETCH(QString, asked);
        Trainer::Files files = Trainer::standardLists();
        files[QStringLiteral("WyrazyU.Txt")] = Trainer::wordFile(list);
        files[QStringLiteral("WyrazyRZ.Txt")] = Trainer::wordFile(list);
        const QByteArray notedLine = noted.toUtf8();
        const QByteArray askedLine = Cp1250::fromUnicode(asked).value();
        MissedWords notebook({{set, notedLine.constData()}});
        QuizRun run(files, &notebook.store);
        run.quiz.setToday([] { return Monday; });
        run.start();
        run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
        run.quiz.ShowNextWord();
        QCOMPARE(LineOfEntry(run.quiz.wordAt(run.quiz.currentIndex())), askedLine);
        QCOMPARE(notebook.lines(), QByteArrayList{askedLine});
        // Answered as the list has it, the word moves on.
        answerOpenWord(run.quiz, true);
        QCOMPARE(run.view.verdict, text("Dobrze!!!"));
        notebook.store.flush();
        QCOMPARE(NotebookStore(notebook.folder.path()).read().entries().value(0).rightInReview, 1);
    }

    // A mended line the notebook holds already: the word is kept once, under the list's line.
    void mendedWordNotedTwiceIsKeptOnce()
    {
        Trainer::Files files = Trainer::standardLists();
        files[QStringLiteral("WyrazyU.Txt")] = Trainer::wordFile({"g*ra*ó", "k*ra*u"});
        MissedWords notebook({{1, "g*ra*u"}, {1, "g*ra*ó"}});
        QuizRun run(files, &notebook.store);
        run.quiz.setToday([] { return Monday; });
        run.start();
        run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
        QCOMPARE(run.view.dueCount, 1);
        QCOMPARE(notebook.lines(), QByteArrayList{text("g*ra*ó")});
    }

    // A teacher's time accommodation stretches every tick of a competition word at any
    // tempo; without a limit no countdown runs, and the series still ends with its grade.
    void accommodatedTime_data()
    {
        QTest::addColumn<int>("time"); // Accommodations::Time
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("clock");
        QTest::newRow("as usual") << int(Accommodations::Time::Usual) << 90 << true;
        QTest::newRow("half as long again") << int(Accommodations::Time::OneAndHalf) << 135 << true;
        QTest::newRow("twice as long") << int(Accommodations::Time::Double) << 180 << true;
        QTest::newRow("no limit") << int(Accommodations::Time::NoLimit) << 90 << false;
    }

    void accommodatedTime()
    {
        QFETCH(int, time);
        QFETCH(int, interval);
        QFETCH(bool, clock);
        QuizRun run(Trainer::listsAsking());
        run.start();
        Learner child;
        child.accommodations.time = Accommodations::Time(time);
        run.quiz.ChangeLearner(child);
        run.quiz.ApplySettings(settings(true));
        QCOMPARE(run.view.countdownInterval, interval);
        run.view.onGrade = [&] { run.quiz.ResetSeries(); };
        for (int word = 1; word <= 10; ++word) {
            run.quiz.ShowNextWord();
            QCOMPARE(run.view.countdownRunning, clock);
            // A dialog over the word lets the clock go on only where there is one.
            run.quiz.PauseCountdown();
            run.quiz.ResumeCountdown();
            QCOMPARE(run.view.countdownRunning, clock);
            run.quiz.AnswerLeft();
        }
        QCOMPARE(run.view.grades, QStringList{"Celujący|Fantastycznie!!  Nie nadymaj się!"});
        // The faster tempo is stretched alike.
        Quiz::Settings fast = settings(true);
        fast.tickInterval = 20;
        run.quiz.ApplySettings(fast);
        QCOMPARE(run.view.countdownInterval, clock ? 20 * interval / 90 : 20);
    }

    // Without a grade a series ends with its counts and a line that never scolds; the
    // dialog's close starts a new series as the grade's does.
    // What a child reads at the end of a series and when the time runs out, graded or
    // described (a school's grades 1-3, a child without a grade): a description never
    // scolds and encourages at every share.
    void feedbackTexts_data()
    {
        QTest::addColumn<bool>("descriptive");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("seriesEnd");
        QTest::addColumn<QString>("timeOut");
        const QString late = " Nie zdążyłeś !!!", over = "Czas minął!";
        QTest::newRow("graded, 10 of 10") << false << 10 << 10 << "Celujący|Fantastycznie!!  Nie nadymaj się!" << late;
        QTest::newRow("graded, 49 of 50") << false << 50 << 49 << "Bardzo dobry|Jest dobrze!!  Ćwicz jeszcze!" << late;
        QTest::newRow("graded, 17 of 20") << false << 20 << 17 << "Dobry|Jest  nieźle!!  Ćwicz dalej!" << late;
        QTest::newRow("graded, 8 of 10") << false << 10 << 8 << "Mierny|Jest bardzo źle!  Musisz ćwiczyć!" << late;
        QTest::newRow("graded, 0 of 10") << false << 10 << 0 << "Niedostateczny|Jest fatalnie!!  Musisz ćwiczyć!" << late;
        QTest::newRow("described, 10 of 10") << true << 10 << 10 << "10 z 10 dobrze|Wszystkie dobrze. Wspaniale!" << over;
        QTest::newRow("described, 99 of 100") << true << 100 << 99 << "99 z 100 dobrze|Dobra robota! Ćwicz dalej." << over;
        QTest::newRow("described, 8 of 10") << true << 10 << 8 << "8 z 10 dobrze|Dobra robota! Ćwicz dalej." << over;
        QTest::newRow("described, 5 of 10") << true << 10 << 5 << "5 z 10 dobrze|Dobra robota! Ćwicz dalej." << over;
        QTest::newRow("described, 4 of 10") << true << 10 << 4 << "4 z 10 dobrze|Każdy wyraz to krok naprzód!" << over;
        QTest::newRow("described, 0 of 20") << true << 20 << 0 << "0 z 20 dobrze|Każdy wyraz to krok naprzód!" << over;
    }

    void feedbackTexts()
    {
        QFETCH(bool, descriptive);
        QFETCH(int, questions);
        QFETCH(int, correct);
        QFETCH(QString, seriesEnd);
        QFETCH(QString, timeOut);
        const QByteArray shown = SeriesEndText(correct, questions, descriptive);
        QCOMPARE(shown, text(seriesEnd.replace(u'|', u'\r').toUtf8()));
        QCOMPARE(TimeOutVerdict(descriptive), text(timeOut.toUtf8()));
        if (descriptive) {
            for (const char *scolding : {"fatalnie", "bardzo źle", "Nie nadymaj się!", "Musisz", "Niedostateczny", "Mierny"})
                QVERIFY2(!shown.contains(text(scolding)), scolding);
        }
    }

    // The school's descriptive grades and a child's "bez oceny" end a series alike: its
    // counts, no grade, and "Czas minął!" when the time runs out; only the two verdicts stay.
    void descriptiveFeedback_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<bool>("child");
        QTest::addColumn<QString>("timeOut");
        QTest::addColumn<QString>("shown");
        const QString described = "8 z 10 dobrze|Dobra robota! Ćwicz dalej.";
        QTest::newRow("the school's") << true << false << "Czas minął!" << described;
        QTest::newRow("the child's") << false << true << "Czas minął!" << described;
        QTest::newRow("both") << true << true << "Czas minął!" << described;
        QTest::newRow("neither") << false << false << " Nie zdążyłeś !!!" << "Mierny|Jest bardzo źle!  Musisz ćwiczyć!";
    }

    void descriptiveFeedback()
    {
        QFETCH(bool, school);
        QFETCH(bool, child);
        QFETCH(QString, timeOut);
        QFETCH(QString, shown);
        Learner learner;
        learner.descriptiveGrades = school;
        learner.accommodations.noGrade = child;
        QuizRun run(Trainer::listsAsking(), learner);
        run.start();
        run.quiz.ApplySettings(settings(true));
        run.view.onGrade = [&] { run.quiz.ResetSeries(); };
        answer(run.quiz, true);
        QCOMPARE(run.view.verdict, text("Dobrze!!!"));
        answer(run.quiz, false);
        QCOMPARE(run.view.verdict, text("Źle!!!"));
        for (int word = 3; word < 10; ++word)
            answer(run.quiz, true);
        run.quiz.ShowNextWord();
        const QStringList calls = run.callsOf([&] { tick(run.quiz, 100); });
        QVERIFY(calls.contains("verdict " + timeOut));
        QCOMPARE(run.view.grades, QStringList{shown});
        QCOMPARE(run.quiz.series().asked, 0);
        QCOMPARE(run.view.word, text("Naprzód"));
    }

    // After a miss or a time-out the full word shows its gap's letters marked for every
    // child, the right spelling, never the child's wrong one; in colour after every verdict.
    void markedGap_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right, in colour") << true << "right" << "word g[ó]ra";
        QTest::newRow("wrong, in colour") << true << "wrong" << "word g[ó]ra";
        QTest::newRow("time-out, in colour") << true << "time-out" << "word g[ó]ra";
        QTest::newRow("right, as usual") << false << "right" << "word góra";
        QTest::newRow("wrong, as usual") << false << "wrong" << "word g[ó]ra";
        QTest::newRow("time-out, as usual") << false << "time-out" << "word g[ó]ra";
    }

    void markedGap()
    {
        QFETCH(bool, colour);
        QFETCH(QString, verdict);
        QFETCH(QString, shown);
        QuizRun run(Trainer::listsAsking());
        run.start();
        Learner child;
        child.accommodations.colour = colour;
        run.quiz.ChangeLearner(child);
        run.quiz.ApplySettings(settings(true));
        run.quiz.ShowNextWord();
        QCOMPARE(run.view.calls.filter(QStringLiteral("word ")).last(), QStringLiteral("word g_ra"));
        const QStringList calls = run.callsOf([&] {
            if (verdict == QLatin1String("time-out"))
                tick(run.quiz, 100);
            else
                verdict == QLatin1String("right") ? run.quiz.AnswerLeft() : run.quiz.AnswerRight();
        });
        QCOMPARE(calls.filter(QStringLiteral("word ")), QStringList{shown});
    }

    // Another child: the open word is dropped uncounted with its clock, the series begins
    // anew, and the new child's notebook, letters and time hold from then on.
    void anotherChildPractises()
    {
        MissedWords first({{1, "g*ra*ó"}});
        MissedWords second({{1, "g*ra*ó"}, {2, "mu*a*ch"}, {3, "mo*e*rz"}});
        QuizRun run(Trainer::listsAsking(), &first.store);
        run.quiz.setToday([] { return Monday; });
        run.start();
        run.quiz.ApplySettings(settings(true));
        answer(run.quiz, true);
        run.quiz.ShowNextWord();
        tick(run.quiz, 40);
        Learner child;
        child.notebook = &second.store;
        child.accommodations.largeLetters = true;
        child.accommodations.time = Accommodations::Time::Double;
        const QStringList calls = run.callsOf([&] { run.quiz.ChangeLearner(child); });
        QVERIFY(calls.contains("large letters on"));
        QVERIFY(!run.view.countdownRunning);
        QVERIFY(!run.quiz.wordIsOpen());
        QCOMPARE(run.view.countdownInterval, 180);
        QCOMPARE(run.quiz.series().asked, 0);
        QCOMPARE(run.view.dueCount, 3);
        QCOMPARE(run.view.word, text("Naprzód"));
        // An answer key still on its way judges nothing.
        run.quiz.AnswerLeft();
        QCOMPARE(run.quiz.series().correct, 0);
        // The new child's miss goes into the new child's notebook only.
        answer(run.quiz, false);
        QCOMPARE(second.store.notebook().entries().size(), 3);
        QCOMPARE(second.store.notebook().entries().value(0).misses, 2);
        QCOMPARE(first.store.notebook().entries().value(0).misses, 1);
        // Back to a guest: as usual, and the misses kept nowhere but in this run.
        QVERIFY(run.callsOf([&] { run.quiz.ChangeLearner({}); }).contains("large letters off"));
        QCOMPARE(run.view.countdownInterval, 90);
        QCOMPARE(run.view.dueCount, 0);
    }

    // A child's every answer and time-out reach the log with the word's own set, its
    // result and the mode; a word whose gap is at its edge is logged as the child saw it.
    void answersAreLogged()
    {
        Trainer::Files files{{QStringLiteral("WyrazyU.Txt"), Trainer::wordFile({"g*ra*ó"})},
                             {QStringLiteral("WyrazyH.Txt"), Trainer::wordFile({" *erbata*h"})},
                             {QStringLiteral("WyrazyRZ.Txt"), Trainer::wordFile({"mo*e*rz"})}};
        QTemporaryDir folder;
        {
            NotebookStore notebook(folder.path());
            PracticeLog log(folder.path());
            QuizRun run(files, &notebook);
            run.quiz.ChangeLearner({&notebook, &log, {}});
            run.start();
            run.quiz.ApplySettings(settings(false, 10, 2));
            run.quiz.ShowNextWord();
            run.quiz.AnswerLeft(); // herbata: h, right
            run.quiz.ApplySettings(settings(true, 10, 1));
            run.quiz.ShowNextWord();
            run.quiz.AnswerRight(); // góra: wrong
            run.quiz.ShowNextWord();
            tick(run.quiz, 100);
            run.quiz.ApplySettings(settings(false, 10, Quiz::ReviewSet));
            run.quiz.ShowNextWord();
            answerOpenWord(run.quiz, true);
            run.quiz.ChangeLearner({}); // a guest: nothing more is logged
            answer(run.quiz, true);
            log.flush();
        }
        QStringList logged;
        for (const PracticeEntry &entry : PracticeLog::read(folder.path()))
            logged << QStringLiteral("%1 %2 %3 %4 %5").arg(entry.wordSet).arg(entry.word, entry.line).arg(int(entry.result)).arg(int(entry.mode));
        QCOMPARE(logged, (QStringList{"2 herbata  *h*erbata 0 0", "1 góra g*ó*ra 1 1", "1 góra g*ó*ra 2 1", "1 góra g*ó*ra 0 2"}));
    }

private:
    static QString top() { return QStringLiteral("Celujący"); }
};

QTEST_GUILESS_MAIN(QuizTest)
#include "tst_quiz.moc"
