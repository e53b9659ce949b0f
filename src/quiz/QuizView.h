#pragma once

#include <QByteArray>

struct WordSet;

// What the quiz shows and plays, and all it asks of the windows. The main window does
// it on its named controls; tests record it. Texts are Windows-1250 bytes.
class QuizView
{
public:
    // Idle: no word waits for its answer (grey answer buttons, the next-word button
    // coloured and clickable). Active: one does (the other way round).
    enum class Look { Idle, Active };
    enum class Gauge { Time, Asked, Correct, Wrong };

    virtual ~QuizView() = default;

    virtual void showWord(const QByteArray &word) = 0;
    // The full word with its gap's letters (from, length bytes) marked in a colour of their own.
    virtual void showMarkedWord(const QByteArray &word, qsizetype gapFrom, qsizetype gapLength) = 0;
    // The word and its rule in larger, wider-spaced letters, or as usual.
    virtual void showLargeLetters(bool large) = 0;
    virtual void showVerdict(const QByteArray &verdict) = 0;
    virtual void showRule(const QByteArray &rule) = 0;
    // The set's answer buttons in that look; a null set keeps the pictures.
    virtual void showLook(Look look, const WordSet *set) = 0;
    // The set's banner above the word; a white one for a null set.
    virtual void showBanner(const WordSet *set) = 0;
    virtual void showReviewBanner() = 0;
    // How many of the notebook's words are due today; none shows nothing.
    virtual void showDueCount(int count) = 0;
    // The four gauges of a competition.
    virtual void showStatistics(bool shown) = 0;
    // Position 0 … 100.
    virtual void showGauge(Gauge gauge, int position) = 0;
    // The countdown's ticks come to Quiz::CountdownTick while it runs.
    virtual void runCountdown(bool running) = 0;
    virtual void setCountdownInterval(int milliseconds) = 0;
    virtual void playCue(const char *name) = 0;
    // The grade at the end of a series, in a modal dialog; closing it calls
    // Quiz::ResetSeries.
    virtual void showGrade(const QByteArray &text) = 0;
};
