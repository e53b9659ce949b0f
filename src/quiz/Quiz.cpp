#include "Quiz.h"

#include "Cp1250.h"
#include "Errors.h"
#include "Grading.h"
#include "NotebookStore.h"
#include "PracticeLog.h"
#include "RuleLines.h"
#include "WordDraw.h"
#include "WordSets.h"
#include "WorkFolder.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int TicksPerWord = 100;
constexpr int GaugeFull = 100;
// A word missed in the review comes back after this many others, or last when fewer are left.
constexpr qsizetype ReviewWordsBeforeAgain = 3;

// A word whose filling neither button accepts can never be answered right.
bool answerable(const TWordEntry &entry)
{
    const QByteArray filling = entry.Missing.text();
    return WordSets::isLeftAnswer(filling) || WordSets::isRightAnswer(filling);
}

// The lines of the set's list as the trainer reads them; none when it cannot be read.
QList<QByteArray> listLines(const WordSet &set)
{
    const auto list = std::make_unique<TWordList>();
    try {
        ReadWordFile(set.listPath(), *list);
    } catch (const AppError &) {
        return {};
    }
    QList<QByteArray> lines;
    for (int i = 1; i <= list->Count; ++i)
        lines << LineOfEntry((*list)[i]);
    return lines;
}

// The line the list has now for the word of line: the same letters around the gap and a
// filling a button accepts. Empty when the list holds line itself, or no such word, or
// more than one.
QByteArray listedLine(const QByteArray &line, const QList<QByteArray> &list)
{
    if (list.contains(line))
        return {};
    const TWordEntry word = EntryOfLine(line);
    QByteArray found;
    for (const QByteArray &each : list) {
        const TWordEntry listed = EntryOfLine(each);
        if (each == found || listed.Before.text() != word.Before.text() || listed.After.text() != word.After.text()
            || !answerable(listed) || Cp1250::holdsControl(each))
            continue;
        if (!found.isEmpty())
            return {}; // which of the two is meant cannot be told
        found = each;
    }
    return found;
}

} // namespace

Quiz::Quiz(QuizView &view, const Learner &learner)
    : m_view(view), m_notebookStore(learner.notebook), m_log(learner.log), m_accommodations(learner.accommodations),
      m_descriptiveGrades(learner.descriptiveGrades)
{
}

const WordSet *Quiz::wordSet() const
{
    if (!reviewing())
        return WordSets::find(m_settings.wordSet);
    const int index = m_currentIndex >= 1 ? m_currentIndex : m_reviewQueue.value(0);
    return index >= 1 && index <= m_reviewSets.size() ? WordSets::find(m_reviewSets[index - 1]) : nullptr;
}

QDate Quiz::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

int Quiz::dueCount() const
{
    // The review's own queue, so that the count and the review's end always agree.
    if (reviewing())
        return int(m_reviewQueue.size());
    return int(notebook().dueOn(today()).size());
}

Notebook Quiz::notebook() const
{
    return m_notebookStore ? m_notebookStore->notebook() : m_notebook;
}

void Quiz::editNotebook(const std::function<void(Notebook &)> &change)
{
    if (m_notebookStore)
        m_notebookStore->change(change);
    else
        change(m_notebook);
}

const TWordEntry &Quiz::wordAt(int index) const
{
    static const TWordEntry none;
    return index >= 1 && index <= TWordList::SlotCount ? m_words[index] : none;
}

void Quiz::Start()
{
    m_baseDir = WorkFolder::capture();
    if (m_accommodations.largeLetters)
        m_view.showLargeLetters(true);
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
    ShowNotebookTrouble();
}

// Once, at the start: what of the notebook's file could not be read has been kept aside.
void Quiz::ShowNotebookTrouble()
{
    if (!m_notebookStore)
        return;
    QString trouble;
    if (const QString aside = m_notebookStore->setAside(); !aside.isEmpty())
        trouble = QStringLiteral("Zeszyt powtórek był nieczytelny: odłożono go do %1.").arg(QFileInfo(aside).fileName());
    else if (const qsizetype lines = m_notebookStore->unread().size())
        trouble = QStringLiteral("Nieczytelne wiersze zeszytu powtórek (%1) odłożono do %2.")
                      .arg(lines)
                      .arg(QFileInfo(m_notebookStore->unreadFile()).fileName());
    if (trouble.isEmpty())
        return;
    int unencodable = 0;
    m_view.showRule(Cp1250::fromUnicodeLossy(trouble, unencodable));
}

void Quiz::LoadWordSet()
{
    m_rules.clear();
    if (reviewing()) {
        for (const WordSet &set : WordSets::all())
            m_reviewRules[set.number - 1] = ReadRuleFileOrNone(set.rulePath());
        LoadReview();
        return;
    }
    const WordSet *set = wordSet();
    if (!set)
        return;
    // The rules only explain: without them every word is still asked.
    m_rules = ReadRuleFileOrNone(set->rulePath());
    ReadWordFile(set->listPath(), m_words);
}

// The notebook's words due today, each once in random order, as the lists have them now.
void Quiz::LoadReview()
{
    AlignNotebookWithLists();
    QList<NotebookEntry> due = notebook().dueOn(today());
    std::shuffle(due.begin(), due.end(), std::mt19937(DrawSeed()));
    due.resize(std::min<qsizetype>(due.size(), TWordList::MaxCount));
    m_reviewSets.clear();
    m_reviewQueue.clear();
    for (qsizetype i = 0; i < due.size(); ++i) {
        m_words[int(i) + 1] = EntryOfLine(due[i].line);
        m_reviewSets << due[i].wordSet;
        m_reviewQueue << int(i) + 1;
    }
    m_words.Count = static_cast<std::uint8_t>(due.size());
    m_currentIndex = 0;
}

// A word whose list line a teacher has mended follows the list; a word no button can
// answer leaves the notebook.
void Quiz::AlignNotebookWithLists()
{
    QList<QByteArray> lists[3];
    for (const WordSet &set : WordSets::all())
        lists[set.number - 1] = listLines(set);
    QList<std::pair<NotebookEntry, QByteArray>> changes; // an empty line: the word leaves
    const Notebook current = notebook();
    for (const NotebookEntry &entry : current.entries()) {
        const WordSet *set = WordSets::find(entry.wordSet);
        const QByteArray listed = set ? listedLine(entry.line, lists[set->number - 1]) : QByteArray();
        if (!listed.isEmpty())
            changes.append({entry, listed});
        else if (!answerable(EntryOfLine(entry.line)))
            changes.append({entry, QByteArray()});
    }
    if (changes.isEmpty())
        return;
    editNotebook([changes](Notebook &notebook) {
        for (const auto &[entry, line] : changes) {
            if (line.isEmpty())
                notebook.remove(entry.wordSet, entry.line);
            else
                notebook.replaceLine(entry.wordSet, entry.line, line);
        }
    });
}

int Quiz::seriesLength() const
{
    return reviewing() ? std::min<int>(m_settings.questionCount, m_words.Count) : m_settings.questionCount;
}

void Quiz::ShowNextWord()
{
    if (reviewing() && m_reviewQueue.isEmpty()) {
        m_view.showWord(cp1250("Nic do powtórki."));
        return;
    }
    // A load that failed or read no line leaves the list empty; there is nothing to ask then.
    if (m_words.Count == 0)
        throw AppError(QStringLiteral("Lista wyrazów jest pusta"));
    m_tickCount = 0;
    m_view.showVerdict(cp1250("    Teraz!"));
    m_view.showRule({});
    ++m_series.asked;
    if (hasClock())
        m_view.runCountdown(true);
    // A review word shows the buttons of its own set.
    if (reviewing())
        m_currentIndex = m_reviewQueue.takeFirst();
    ShowActiveLook();
    if (!reviewing())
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
    case Verdict::TimedOut: m_view.showVerdict(TimeOutVerdict(descriptive())); break;
    }
    const TWordEntry &entry = wordAt(m_currentIndex);
    const WordSet *set = wordSet();
    // After a miss the right letters stand out for every child; colour marks them always.
    if (m_accommodations.colour || verdict != Verdict::Right)
        m_view.showMarkedWord(FullWord(entry), entry.Before.text().size(), entry.Missing.text().size());
    else
        m_view.showWord(FullWord(entry));
    m_view.showRule(RuleFor(reviewing() && set ? m_reviewRules[set->number - 1] : m_rules, entry));
    record(verdict == Verdict::Right);
    log(verdict);
    // The review keeps a missed word until it is answered right.
    if (reviewing() && verdict != Verdict::Right && !m_reviewQueue.contains(m_currentIndex))
        m_reviewQueue.insert(std::min(ReviewWordsBeforeAgain, m_reviewQueue.size()), m_currentIndex);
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
        return static_cast<int>(std::nearbyint(double(count) * GaugeFull / seriesLength()));
    };
    m_view.showGauge(QuizView::Gauge::Asked, percentOf(m_series.asked));
    m_view.showGauge(QuizView::Gauge::Correct, percentOf(m_series.correct));
    m_view.showGauge(QuizView::Gauge::Wrong, percentOf(m_series.wrong));
}

void Quiz::CheckSeriesEnd()
{
    if (m_series.asked != seriesLength())
        return;
    const Grade grade = ComputeGrade(m_series.correct, seriesLength());
    if (grade.isTop() && m_settings.soundOn)
        m_view.playCue("werbel");
    m_view.showGrade(SeriesEndText(m_series.correct, seriesLength(), descriptive()));
}

void Quiz::ApplySettings(const Settings &settings)
{
    const bool wordSetChanged = settings.wordSet != m_settings.wordSet;
    m_settings = settings;
    // Takes effect from the next word: the countdown of an open word ends below.
    m_view.setCountdownInterval(countdownInterval());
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
    // An empty list is what a failed load leaves: confirming tries again. The review is
    // made anew: the words due now.
    if (wordSetChanged || m_words.Count == 0 || reviewing()) {
        LoadWordSet();
        ShowIdleLook();
        ShowWordSetBanner();
        m_view.showWord(reviewing() && m_words.Count == 0 ? cp1250("Nic do powtórki.") : cp1250("Pracuj jeszcze"));
        m_view.showVerdict(cp1250("Powodzenia"));
        // Quietly, once a review starts: the drill goes on with the notebook of this run.
        const bool notKept = reviewing() && m_notebookStore && !m_notebookStore->keeps();
        m_view.showRule(notKept ? cp1250("Zeszytu powtórek nie da się zapisać.") : QByteArray());
    }
}

void Quiz::PauseCountdown()
{
    m_view.runCountdown(false);
}

void Quiz::ResumeCountdown()
{
    // With no word open there is nothing to time.
    if (hasClock() && wordIsOpen())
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
    // The next review series asks what is due now: today's misses come back at once.
    if (reviewing())
        LoadReview();
    beginSeries();
}

void Quiz::ChangeLearner(const Learner &learner)
{
    StopCountdown();
    m_currentIndex = 0; // an answer key still on its way judges nothing
    m_notebookStore = learner.notebook;
    m_notebook = {};
    m_log = learner.log;
    m_accommodations = learner.accommodations;
    m_descriptiveGrades = learner.descriptiveGrades;
    m_view.setCountdownInterval(countdownInterval());
    m_view.showLargeLetters(m_accommodations.largeLetters);
    if (reviewing())
        LoadReview();
    beginSeries();
    if (reviewing() && m_words.Count == 0)
        m_view.showWord(cp1250("Nic do powtórki."));
    ShowNotebookTrouble();
}

void Quiz::LearnerRead(const Accommodations &accommodations)
{
    m_accommodations = accommodations;
    m_view.setCountdownInterval(countdownInterval());
    m_view.showLargeLetters(m_accommodations.largeLetters);
    if (wordIsOpen())
        return;
    if (reviewing()) {
        LoadReview();
        if (m_words.Count == 0)
            m_view.showWord(cp1250("Nic do powtórki."));
    }
    m_view.showDueCount(dueCount());
    ShowNotebookTrouble();
}

void Quiz::NotebookReadAgain()
{
    // The review asks what it loaded; an open word shows no count.
    if (!wordIsOpen() && !reviewing())
        m_view.showDueCount(dueCount());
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
    m_view.showDueCount(0); // only while no word waits for its answer
}

void Quiz::ShowIdleLook()
{
    m_look = QuizView::Look::Idle;
    m_view.showLook(m_look, wordSet());
    m_view.showDueCount(dueCount());
}

void Quiz::ShowWordSetBanner()
{
    if (reviewing())
        m_view.showReviewBanner();
    else
        m_view.showBanner(wordSet());
}

// A wrong answer or a time-out puts the word in the notebook, or back to its start; a
// right answer in the review moves it on. A word no button answers is never kept.
void Quiz::record(bool right)
{
    const WordSet *set = wordSet();
    const TWordEntry &entry = wordAt(m_currentIndex);
    if (!set || !answerable(entry) || (right && !reviewing()))
        return;
    const NotebookAnswer answer{set->number, LineOfEntry(entry), today(), right};
    if (m_notebookStore)
        m_notebookStore->record(answer);
    else
        answer.applyTo(m_notebook);
}

// Every answer and time-out of a child, in the child's practice log.
void Quiz::log(Verdict verdict)
{
    const WordSet *set = wordSet();
    if (!m_log || !set)
        return;
    const TWordEntry &entry = wordAt(m_currentIndex);
    PracticeEntry answered;
    answered.when = QDateTime::currentDateTime();
    answered.wordSet = set->number;
    answered.word = Cp1250::toUnicode(RuleWord(entry));
    answered.line = PracticeEntry::lineOf(entry);
    answered.result = verdict == Verdict::Right ? PracticeEntry::Result::Right
        : verdict == Verdict::Wrong             ? PracticeEntry::Result::Wrong
                                                : PracticeEntry::Result::TimedOut;
    answered.mode = reviewing()            ? PracticeEntry::Mode::Review
        : m_settings.competition           ? PracticeEntry::Mode::Competition
                                           : PracticeEntry::Mode::Training;
    m_log->add(answered);
}

// More time stretches every tick alike, so the time gauge still fills once a word.
int Quiz::countdownInterval() const
{
    const double factor = m_accommodations.timeFactor();
    return factor > 0 ? int(std::lround(m_settings.tickInterval * factor)) : m_settings.tickInterval;
}

// A competition word runs against the clock, unless a teacher took the limit away.
bool Quiz::hasClock() const
{
    return m_settings.competition && m_accommodations.time != Accommodations::Time::NoLimit;
}
