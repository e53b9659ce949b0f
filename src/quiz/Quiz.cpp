#include "Quiz.h"

#include "Cp1250.h"
#include "Errors.h"
#include "Grading.h"
#include "RuleLines.h"
#include "WordDraw.h"
#include "WordSets.h"
#include "WorkFolder.h"

#include <cmath>

namespace {

constexpr int TicksPerWord = 100;
constexpr int GaugeFull = 100;

} // namespace

Quiz::Quiz(QuizView &view) : m_view(view)
{
}

const WordSet *Quiz::wordSet() const
{
    return WordSets::find(m_settings.wordSet);
}

const TWordEntry &Quiz::wordAt(int index) const
{
    static const TWordEntry none;
    return index >= 1 && index <= TWordList::SlotCount ? m_words[index] : none;
}

void Quiz::Start()
{
    m_baseDir = WorkFolder::capture();
    m_settings.wordSet = 1;
    m_settings.questionCount = 10;
    LoadWordSet();
    ShowWordSetBanner();
    ShowIdleLook();
    m_view.showStatistics(false);
    m_settings.competition = false;
    m_settings.soundOn = true;
    m_view.showVerdict(cp1250("Powodzenia"));
    m_view.showWord(cp1250("Zaczynaj"));
}

void Quiz::LoadWordSet()
{
    m_rules.clear();
    const WordSet *set = wordSet();
    if (!set)
        return;
    // The rules only explain: without them every word is still asked.
    try {
        m_rules = ReadRuleFile(set->rulePath());
    } catch (const AppError &) {
    }
    ReadWordFile(set->listPath(), m_words);
}

void Quiz::ShowNextWord()
{
    // A load that failed or read no line leaves the list empty; there is nothing to ask then.
    if (m_words.Count == 0)
        throw AppError(QStringLiteral("Lista wyrazów jest pusta"));
    m_tickCount = 0;
    m_view.showVerdict(cp1250("    Teraz!"));
    m_view.showRule({});
    ++m_series.asked;
    if (m_settings.competition)
        m_view.runCountdown(true);
    ShowActiveLook();
    m_currentIndex = DrawWordIndex(m_words);
    m_view.showWord(MaskedWord(wordAt(m_currentIndex)));
}

void Quiz::AnswerLeft()
{
    if (m_currentIndex != 0)
        judge(WordSets::isLeftAnswer(wordAt(m_currentIndex).Missing.text()) ? Verdict::Right : Verdict::Wrong);
}

void Quiz::AnswerRight()
{
    if (m_currentIndex != 0)
        judge(WordSets::isRightAnswer(wordAt(m_currentIndex).Missing.text()) ? Verdict::Right : Verdict::Wrong);
}

void Quiz::CountdownTick()
{
    ++m_tickCount;
    m_view.showGauge(QuizView::Gauge::Time, m_tickCount);
    if (m_tickCount >= TicksPerWord)
        judge(Verdict::TimedOut);
}

// An answer and a time-out end the open word alike: the full word and its rule show,
// and in a competition the word is counted.
void Quiz::judge(Verdict verdict)
{
    StopCountdown();
    switch (verdict) {
    case Verdict::Right: m_view.showVerdict(cp1250("Dobrze!!!")); break;
    case Verdict::Wrong: m_view.showVerdict(cp1250("Źle!!!")); break;
    case Verdict::TimedOut: m_view.showVerdict(cp1250(" Nie zdążyłeś !!!")); break;
    }
    const TWordEntry &entry = wordAt(m_currentIndex);
    m_view.showWord(FullWord(entry));
    m_view.showRule(RuleFor(m_rules, entry));
    ShowIdleLook();
    if (m_settings.competition)
        ++(verdict == Verdict::Right ? m_series.correct : m_series.wrong);
    if (m_settings.soundOn)
        m_view.playCue(verdict == Verdict::Right ? "brawa1" : "szosa2");
    if (m_settings.competition) {
        UpdateScoreGauges();
        CheckSeriesEnd();
    }
}

void Quiz::StopCountdown()
{
    m_view.runCountdown(false);
    m_view.showGauge(QuizView::Gauge::Time, 0);
}

void Quiz::UpdateScoreGauges()
{
    const auto percentOf = [this](int count) {
        // nearbyint rounds halves to even in the default rounding mode.
        return static_cast<int>(std::nearbyint(double(count) * GaugeFull / m_settings.questionCount));
    };
    m_view.showGauge(QuizView::Gauge::Asked, percentOf(m_series.asked));
    m_view.showGauge(QuizView::Gauge::Correct, percentOf(m_series.correct));
    m_view.showGauge(QuizView::Gauge::Wrong, percentOf(m_series.wrong));
}

void Quiz::CheckSeriesEnd()
{
    if (m_series.asked != m_settings.questionCount)
        return;
    const Grade grade = ComputeGrade(m_series.correct, m_settings.questionCount);
    if (grade.isTop() && m_settings.soundOn)
        m_view.playCue("werbel");
    m_view.showGrade(grade.grade + '\r' + grade.comment + "  " + grade.advice);
}

void Quiz::ApplySettings(const Settings &settings)
{
    const bool wordSetChanged = settings.wordSet != m_settings.wordSet;
    m_settings = settings;
    // Takes effect from the next word: the countdown of an open word ends below.
    m_view.setCountdownInterval(settings.tickInterval);
    AfterSettingsApplied(wordSetChanged);
}

void Quiz::AfterSettingsApplied(bool wordSetChanged)
{
    if (m_settings.competition) {
        StartCompetitionSeries();
    } else {
        m_view.showStatistics(false);
        StopCountdown(); // training has no clock
    }
    // An empty list is what a failed load leaves: confirming tries again.
    if (wordSetChanged || m_words.Count == 0) {
        LoadWordSet();
        ShowIdleLook();
        ShowWordSetBanner();
        m_view.showWord(cp1250("Pracuj jeszcze"));
        m_view.showVerdict(cp1250("Powodzenia"));
        m_view.showRule({});
    }
}

void Quiz::ResumeCountdown()
{
    // With no word open there is nothing to time.
    if (m_settings.competition && wordIsOpen())
        m_view.runCountdown(true);
}

void Quiz::StartCompetitionSeries()
{
    // The open word is dropped: its countdown must not time out in the new series.
    StopCountdown();
    beginSeries();
    m_view.showStatistics(true);
}

void Quiz::ResetSeries()
{
    beginSeries();
}

// The counters and the four gauges to zero, no word open, and the greeting.
void Quiz::beginSeries()
{
    m_series = {};
    for (auto gauge : {QuizView::Gauge::Time, QuizView::Gauge::Asked, QuizView::Gauge::Correct, QuizView::Gauge::Wrong})
        m_view.showGauge(gauge, 0);
    ShowIdleLook();
    m_view.showWord(cp1250("Naprzód"));
    m_view.showVerdict(cp1250("Powodzenia"));
    m_view.showRule({});
}

void Quiz::ShowActiveLook()
{
    m_look = QuizView::Look::Active;
    m_view.showLook(m_look, wordSet());
}

void Quiz::ShowIdleLook()
{
    m_look = QuizView::Look::Idle;
    m_view.showLook(m_look, wordSet());
}

void Quiz::ShowWordSetBanner()
{
    m_view.showBanner(wordSet());
}
