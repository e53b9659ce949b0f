#include "RecordingView.h"

#include "Cp1250.h"
#include "WordSets.h"

namespace {

QString utf8(const QByteArray &cp1250Text)
{
    return Cp1250::toUnicode(cp1250Text);
}

QString setName(const WordSet *set)
{
    return set ? QString::fromLatin1(set->option) : QStringLiteral("none");
}

} // namespace

void RecordingView::showWord(const QByteArray &text)
{
    word = text;
    calls << QStringLiteral("word ") + utf8(text);
}

// "word g[ó]ra": the marked letters in brackets.
void RecordingView::showMarkedWord(const QByteArray &text, qsizetype gapFrom, qsizetype gapLength)
{
    word = text;
    calls << QStringLiteral("word ") + utf8(text.left(gapFrom)) + QLatin1Char('[') + utf8(text.mid(gapFrom, gapLength))
            + QLatin1Char(']') + utf8(text.mid(gapFrom + gapLength));
}

void RecordingView::showLargeLetters(bool large)
{
    largeLetters = large;
    calls << QStringLiteral("large letters ") + (large ? QStringLiteral("on") : QStringLiteral("off"));
}

void RecordingView::showVerdict(const QByteArray &text)
{
    verdict = text;
    calls << QStringLiteral("verdict ") + utf8(text);
}

void RecordingView::showRule(const QByteArray &text)
{
    rule = text;
    calls << QStringLiteral("rule ") + utf8(text);
}

void RecordingView::showLook(Look shown, const WordSet *set)
{
    look = shown;
    calls << QStringLiteral("look %1 %2").arg(QLatin1String(shown == Look::Active ? "active" : "idle"), setName(set));
}

void RecordingView::showBanner(const WordSet *set)
{
    calls << QStringLiteral("banner ") + setName(set);
}

void RecordingView::showReviewBanner()
{
    calls << QStringLiteral("banner review");
}

void RecordingView::showDueCount(int count)
{
    dueCount = count;
    calls << QStringLiteral("due %1").arg(count);
}

void RecordingView::showStatistics(bool shown)
{
    statisticsShown = shown;
    calls << QStringLiteral("statistics %1").arg(shown ? "shown" : "hidden");
}

void RecordingView::showGauge(Gauge which, int position)
{
    static const char *const names[] = {"time", "asked", "correct", "wrong"};
    gauges[size_t(which)] = position;
    calls << QStringLiteral("gauge %1 %2").arg(names[size_t(which)]).arg(position);
}

void RecordingView::runCountdown(bool running)
{
    countdownRunning = running;
    calls << QStringLiteral("countdown %1").arg(running ? "on" : "off");
}

void RecordingView::setCountdownInterval(int milliseconds)
{
    countdownInterval = milliseconds;
    calls << QStringLiteral("interval %1").arg(milliseconds);
}

void RecordingView::playCue(const char *name)
{
    cues << name;
    calls << QStringLiteral("cue ") + QLatin1String(name);
}

void RecordingView::showGrade(const QByteArray &text)
{
    grades << utf8(text).replace(QLatin1Char('\r'), QLatin1Char('|'));
    calls << QStringLiteral("grade ") + grades.last();
    if (onGrade)
        onGrade();
}
