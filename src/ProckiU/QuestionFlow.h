#pragma once

#include <QByteArray>

// Settings and series counters, shared by the quiz logic and the windows.
extern int QuestionCount; // words per competition series: 10, 20, 50 or 100
extern bool Competition;  // false: training, true: competition
extern bool SoundOn;
extern int CurrentIndex;  // the entry of Words asked last
extern int AskedCount;    // words opened in the current series
extern int CorrectCount;
extern int WrongCount;    // wrong answers and time-outs
extern int TickCount;     // countdown ticks since the last word was opened

// Accepted fillings, compared as whole Windows-1250 byte strings.
bool IsLeftAnswer(const QByteArray &missing);  // ó Ó ż Ż h H
bool IsRightAnswer(const QByteArray &missing); // u U rz Rz ch Ch

void ShowNextWord();
// Judge the open word; with no word drawn yet (after a failed start-up load) they change nothing.
void AnswerLeft();
void AnswerRight();
// Whether a word is shown with its gap, waiting for an answer.
bool WordIsOpen();
void UpdateScoreGauges();
// The countdown of the open word ends and its gauge empties.
void StopCountdown();
void StartCompetitionSeries();
// Counters and the four gauges to zero.
void ClearSeries();

// Grading at the end of a competition series.
struct Grade
{
    QByteArray grade;
    QByteArray comment;
    QByteArray advice;
};
Grade ComputeGrade();
void CheckSeriesEnd();
void ResetSeries();
