#pragma once

#include "Accommodations.h"
#include "Notebook.h"
#include "QuizView.h"
#include "RuleFile.h"
#include "WordList.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

class NotebookStore;
class PracticeLog;

struct WordSet;

// Who practises, as the quiz is handed them.
struct Learner
{
    NotebookStore *notebook = nullptr; // the review notebook; null keeps the misses for this run only
    PracticeLog *log = nullptr;        // every answer and time-out; null keeps none
    Accommodations accommodations;     // what a teacher set for the child
    bool descriptiveGrades = false;    // the school's: a series ends with its counts, no grade
};

// The spelling quiz: its settings, the series counters, the word asked, the loaded list
// and its rules, and the steps a click, a key or a countdown tick runs. It shows and
// plays only through its view. A step that fails throws AppError and ends there: what
// it showed before stays shown.
class Quiz
{
public:
    struct Settings
    {
        int wordSet = 0;       // 1 ó/u, 2 h/ch, 3 ż/rz, ReviewSet
        int questionCount = 0; // words per competition series: 10, 20, 50 or 100
        int tickInterval = 0;  // milliseconds per countdown tick (100 ticks per word)
        bool competition = false; // false: training, true: competition
        bool soundOn = false;
    };

    struct Series
    {
        int asked = 0;   // words opened in the current series
        int correct = 0;
        int wrong = 0;   // wrong answers and time-outs
    };

    // The word-set group's fourth item: the notebook's words due today, of every set.
    static constexpr int ReviewSet = 4;

    // learner: who practises first; without a notebook the misses are kept for this run only.
    explicit Quiz(QuizView &view, const Learner &learner = {});

    // Tests set the day the notebook sees; an empty function restores the calendar.
    using Today = std::function<QDate()>;
    void setToday(Today today) { m_today = std::move(today); }

    // The first showing of the main window: captures the working folder, loads the
    // first word set and starts in training.
    void Start();
    void ShowNextWord();
    // Judge the open word; with no word drawn yet (after a failed start-up load) they
    // change nothing.
    void AnswerLeft();
    void AnswerRight();
    void CountdownTick();
    // Confirming the settings dialog: from the next word on; a new or empty list is
    // loaded again.
    void ApplySettings(const Settings &settings);
    // A dialog covers the word: its countdown waits, keeping its ticks.
    void PauseCountdown();
    // The dialog closed without a confirm: the countdown of an open word goes on.
    void ResumeCountdown();
    // The grade dialog closed: a new series.
    void ResetSeries();
    // Another child practises: the open word is dropped uncounted, a new series begins, the
    // child's accommodations hold from the next word and the new notebook's due words (and
    // review) show.
    void ChangeLearner(const Learner &learner);
    // The files of the one practising have been read (off the window's thread): their
    // accommodations hold from the next word, and the due count and the review show the
    // notebook as read.
    void LearnerRead(const Accommodations &accommodations);
    // The notebook was read again, for what another trainer wrote: the due count follows.
    void NotebookReadAgain();

    const Settings &settings() const { return m_settings; }
    const Accommodations &accommodations() const { return m_accommodations; }
    // The set of the word asked; in the review, of the word asked last (or next).
    const WordSet *wordSet() const;
    bool reviewing() const { return m_settings.wordSet == ReviewSet; }
    // Words in a competition series: the chosen number; in the review, no more than are due.
    int seriesLength() const;
    // The notebook's words due today; in the review, the words it has still to ask.
    int dueCount() const;
    const Series &series() const { return m_series; }
    int currentIndex() const { return m_currentIndex; } // the entry asked last
    int tickCount() const { return m_tickCount; }       // since the last word opened
    bool wordIsOpen() const { return m_look == QuizView::Look::Active; }
    QString baseDir() const { return m_baseDir; } // the working folder as shown; "." when unknown
    const TWordList &words() const { return m_words; }
    const TRuleList &rules() const { return m_rules; }

    // The entry at index as its slot holds it (also above Count, left by an earlier
    // load); an index outside the 400 slots reads as an empty entry.
    const TWordEntry &wordAt(int index) const;

private:
    enum class Verdict { Right, Wrong, TimedOut };

    void LoadWordSet();
    void LoadReview();
    void AlignNotebookWithLists();
    Notebook notebook() const;
    // The store makes the change again when it writes the file, later: it captures by value.
    void editNotebook(const std::function<void(Notebook &)> &change);
    QDate today() const;
    void record(bool right);
    void log(Verdict verdict);
    int countdownInterval() const;
    bool hasClock() const;
    void ShowNotebookTrouble();
    // Counts and encouragement in place of a school grade: the school's or the child's.
    bool descriptive() const { return m_descriptiveGrades || m_accommodations.noGrade; }
    void judge(Verdict verdict);
    void StopCountdown();
    void UpdateScoreGauges();
    void CheckSeriesEnd();
    void AfterSettingsApplied(bool wordSetChanged);
    void StartCompetitionSeries();
    void beginSeries();
    void ShowActiveLook();
    void ShowIdleLook();
    void ShowWordSetBanner();

    QuizView &m_view;
    Settings m_settings;
    Series m_series;
    int m_currentIndex = 0;
    int m_tickCount = 0;
    QuizView::Look m_look = QuizView::Look::Idle;
    QString m_baseDir;
    TWordList m_words;
    TRuleList m_rules;
    // The review: the set of each word of m_words, the rules of every set, and the
    // words still to ask (indexes into m_words, the next first).
    QList<int> m_reviewSets;
    TRuleList m_reviewRules[3];
    QList<int> m_reviewQueue;
    NotebookStore *m_notebookStore;
    PracticeLog *m_log = nullptr;
    Accommodations m_accommodations;
    bool m_descriptiveGrades;
    Notebook m_notebook; // when there is no store
    Today m_today;
};
