#pragma once

#include "QuizView.h"

#include <QByteArrayList>
#include <QStringList>
#include <array>
#include <functional>

// A quiz view that records what the quiz shows and plays, in order, one line per call
// ("word g_ra", "look active u", "gauge time 0", ...; texts in UTF-8), and keeps what
// is shown now.
class RecordingView : public QuizView
{
public:
    QStringList calls;
    QByteArray word, verdict, rule; // Windows-1250, as shown now
    Look look = Look::Idle;
    bool statisticsShown = false;
    bool largeLetters = false;
    bool countdownRunning = false;
    int countdownInterval = 0;
    int dueCount = 0;
    std::array<int, 4> gauges{}; // by Gauge
    QByteArrayList cues;
    QStringList grades; // the grade texts, lines joined by "|"
    // Runs when the grade is shown, as the dialog's close mark would.
    std::function<void()> onGrade;

    int gauge(Gauge which) const { return gauges[size_t(which)]; }

    void showWord(const QByteArray &text) override;
    void showMarkedWord(const QByteArray &text, qsizetype gapFrom, qsizetype gapLength) override;
    void showLargeLetters(bool large) override;
    void showVerdict(const QByteArray &text) override;
    void showRule(const QByteArray &text) override;
    void showLook(Look shown, const WordSet *set) override;
    void showBanner(const WordSet *set) override;
    void showReviewBanner() override;
    void showDueCount(int count) override;
    void showStatistics(bool shown) override;
    void showGauge(Gauge which, int position) override;
    void runCountdown(bool running) override;
    void setCountdownInterval(int milliseconds) override;
    void playCue(const char *name) override;
    void showGrade(const QByteArray &text) override;
};
