// Answer latency: competition series of 100 words clicked through the real widgets.
// Each click is timed from just before the mouse press to the end of the window
// update that painted the label showing the outcome: LOcena for an answer (the
// verdict), LWyraz for the next word. Both clicks switch the look, which decodes
// the button pictures again.

#include "Benchmarks.h"
#include "BenchApplication.h"
#include "Drive.h"
#include "Stats.h"

#include "Forms.h"
#include "GradeDialog.h"
#include "MainWindow.h"

#include <QDir>
#include <QTimer>

#include <stdexcept>

namespace {

constexpr int Series = 5;
constexpr int SeriesLength = 100;
constexpr int SeriesItem = 3;  // 100 questions
constexpr int SlowestTempo = 0; // 90 ms a tick: no word times out while the bench clicks
constexpr std::int64_t PaintTimeoutNs = 2'000'000'000;

BenchApplication &app()
{
    return *static_cast<BenchApplication *>(QCoreApplication::instance());
}

struct Latency
{
    QList<double> elapsedMs;
    QList<double> cpuMs; // of the user-interface thread: the part preemption cannot add to

    // Clicks target and notes the time to the end of the update that painted label.
    void timeClick(QWidget *target, QWidget *label)
    {
        app().watchPaints(label);
        const std::int64_t startCpu = threadCpuNs();
        const std::int64_t start = monotonicNs();
        click(target);
        while (!app().labelPainted()) {
            if (monotonicNs() - start > PaintTimeoutNs)
                throw std::runtime_error("the label was not repainted after a click");
            QCoreApplication::processEvents();
        }
        elapsedMs << double(app().paintEndNs() - start) / 1e6;
        cpuMs << double(app().paintEndCpuNs() - startCpu) / 1e6;
    }
};

// The last answer of a series opens the grade dialog modally; close it once the
// verdict behind it has been painted.
void closeGradeDialogWhenShown()
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (!FOcena->isVisible() || !app().labelPainted())
            return;
        poll->stop();
        poll->deleteLater();
        click(FOcena->LCloseOcena);
    });
    poll->start(0);
}

// The series of the section, on the windows as they are; the answers and the next words timed.
std::pair<Latency, Latency> clickThroughSeries()
{
    startCompetition(SeriesItem, SlowestTempo);
    Latency nextWord;
    Latency answer;
    for (int series = 0; series < Series; ++series) {
        for (int word = 1; word <= SeriesLength; ++word) {
            nextWord.timeClick(FGlowne->LNastepnyWyraz, FGlowne->LWyraz);
            if (word == SeriesLength)
                closeGradeDialogWhenShown();
            answer.timeClick(word % 2 ? FGlowne->LButLeft : FGlowne->LButRight, FGlowne->LOcena);
        }
    }
    return {nextWord, answer};
}

void startWindows(const QString &userFolder, const QString &child = {})
{
    DestroyForms();
    CreateForms(userFolder, child.isEmpty() ? Children() : Children(userFolder + QStringLiteral("/Uczniowie")), child);
    FGlowne->show();
    QCoreApplication::processEvents();
}

} // namespace

Section measureAnswerLatency(const QString &userFolder)
{
    Section section;
    section.title = QStringLiteral("2. Answer latency");
    section.method = QStringLiteral(
        "%1 competition series of %2 words (tempo \"Wolno\", sound on as at start), driven with\n"
        "`QTest::mouseClick` on the real hotspots: next word, then an answer, alternating left and right.\n"
        "A click is timed from just before the press to the end of the window update (`UpdateRequest`:\n"
        "paint of the dirty widgets and flush of the frame) in which the label showing the outcome was\n"
        "painted: `LOcena` with the verdict, `LWyraz` with the next word. The last answer of each series\n"
        "also opens the grade dialog; it is counted like the others. The CPU time of the user-interface\n"
        "thread over the same span shows how much of a slow click was the program's own work and how much\n"
        "was waiting for a core held by other processes. The same series are then clicked through again\n"
        "with a child practising (`--uczen`), whose every answer also goes to the child's practice log\n"
        "`Dziennik.Txt`, and compared with the first run.")
                         .arg(Series)
                         .arg(SeriesLength);

    const auto [nextWord, answer] = clickThroughSeries();
    QDir().mkpath(userFolder + QStringLiteral("/Uczniowie/Ala"));
    startWindows(userFolder, QStringLiteral("Ala"));
    const auto [childsNextWord, childsAnswer] = clickThroughSeries();
    startWindows(userFolder); // as the other benchmarks expect them

    const auto ms = [](const QList<double> &samples) {
        return fixed(median(samples), 2) + QStringLiteral(" / ") + fixed(percentile(samples, 99), 2)
            + QStringLiteral(" / ") + fixed(percentile(samples, 100), 2) + QStringLiteral(" ms");
    };
    const double answerP99 = percentile(answer.elapsedMs, 99);
    const double childsP99 = percentile(childsAnswer.elapsedMs, 99);
    const double childsRatio = median(childsAnswer.elapsedMs) / median(answer.elapsedMs);
    section.figures
        << Figure{QStringLiteral("answer → verdict painted p50 / p99 / max"), ms(answer.elapsedMs), {}, {}}
        << Figure{QStringLiteral("answer → verdict painted p99"), fixed(answerP99, 2) + QStringLiteral(" ms"),
                  QStringLiteral("< 4 ms"), verdict(answerP99 < 4.0)}
        << Figure{QStringLiteral("answer: UI-thread CPU time p50 / p99 / max"), ms(answer.cpuMs), {}, {}}
        << Figure{QStringLiteral("next word → word painted p50 / p99 / max"), ms(nextWord.elapsedMs), {}, {}}
        << Figure{QStringLiteral("next word: UI-thread CPU time p50 / p99 / max"), ms(nextWord.cpuMs), {}, {}}
        << Figure{QStringLiteral("answers timed"), QString::number(answer.elapsedMs.size()), {}, {}}
        << Figure{QStringLiteral("a child practising, the log written: answer → verdict painted p50 / p99 / max"),
                  ms(childsAnswer.elapsedMs), {}, {}}
        << Figure{QStringLiteral("a child practising: answer → verdict painted p99"), fixed(childsP99, 2) + QStringLiteral(" ms"),
                  QStringLiteral("< 4 ms"), verdict(childsP99 < 4.0)}
        << Figure{QStringLiteral("a child practising / without children: answer p50 ratio"), fixed(childsRatio, 3),
                  QStringLiteral("≤ 1.10"), verdict(childsRatio <= 1.10)}
        << Figure{QStringLiteral("a child practising: answer UI-thread CPU time p50 / p99 / max"), ms(childsAnswer.cpuMs), {}, {}};
    return section;
}
