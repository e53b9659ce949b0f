// Countdown accuracy: the real TCzas at every tempo. A word is opened by a click on
// the next-word hotspot and left unanswered; the time from just before the click to
// the tick that times the word out is compared with 100 × the interval. A second
// pass repeats it while busy loops keep the machine's other cores loaded.

#include "Benchmarks.h"
#include "Drive.h"
#include "Stats.h"

#include "MainWindow.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Tempo
{
    int item;       // of R2 in the settings dialog
    int intervalMs;
    int words;      // fewer at the slow tempos, where a word lasts seconds
};
constexpr Tempo Tempos[] = {{0, 90, 3}, {1, 70, 3}, {2, 20, 8}, {3, 7, 20}};
constexpr int SeriesItem = 3; // 100 questions: no grade dialog within the words of one tempo

// Processes that spin, each keeping a core busy, for as long as this object lives.
class BusyCores
{
public:
    explicit BusyCores(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids << pid;
        }
    }
    ~BusyCores()
    {
        for (pid_t pid : m_pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    QList<pid_t> m_pids;
};

struct Word
{
    double ratio = 0;        // duration over 100 intervals; 0 when the word did not time out
    double longestGapMs = 0; // between two ticks, or from the click to the first
};

// Opens a word and waits for its time-out, at most twice its length.
Word timeOut(int intervalMs)
{
    QEventLoop loop;
    Word word;
    std::int64_t lastTick = 0;
    // Connected after the program's own handler, so it runs after TCzasTimer.
    const auto connection = QObject::connect(FGlowne->TCzas, &QTimer::timeout, &loop, [&] {
        const std::int64_t now = monotonicNs();
        word.longestGapMs = std::max(word.longestGapMs, double(now - lastTick) / 1e6);
        lastTick = now;
        if (!FGlowne->TCzas->isActive())
            loop.quit();
    });
    QTimer::singleShot(2 * 100 * intervalMs, &loop, &QEventLoop::quit);
    const std::int64_t start = monotonicNs();
    lastTick = start;
    click(FGlowne->LNastepnyWyraz);
    loop.exec();
    QObject::disconnect(connection);
    if (!FGlowne->TCzas->isActive())
        word.ratio = double(lastTick - start) / 1e6 / (100.0 * intervalMs);
    return word;
}

void measurePass(Section &section, const QString &load)
{
    for (const Tempo &tempo : Tempos) {
        startCompetition(SeriesItem, tempo.item);
        QList<double> ratios;
        double longestGapMs = 0;
        for (int word = 0; word < tempo.words; ++word) {
            const Word timed = timeOut(tempo.intervalMs);
            ratios << timed.ratio;
            longestGapMs = std::max(longestGapMs, timed.longestGapMs);
        }
        const double lowest = percentile(ratios, 0);
        const double highest = percentile(ratios, 100);
        section.figures
            << Figure{QStringLiteral("%1 ms, %2: time-out / (100 × interval), p50 (min – max)")
                          .arg(tempo.intervalMs)
                          .arg(load),
                      QStringLiteral("%1 (%2 – %3)").arg(fixed(median(ratios), 3), fixed(lowest, 3), fixed(highest, 3)),
                      QStringLiteral("0.98 – 1.02"), verdict(lowest >= 0.98 && highest <= 1.02)}
            << Figure{QStringLiteral("%1 ms, %2: longest wait for a tick").arg(tempo.intervalMs).arg(load),
                      fixed(longestGapMs, 1) + QStringLiteral(" ms"), {}, {}};
    }
}

} // namespace

Section measureCountdown()
{
    Section section;
    section.title = QStringLiteral("3. Countdown accuracy");
    QStringList words;
    for (const Tempo &tempo : Tempos)
        words << QStringLiteral("%1 at %2 ms").arg(tempo.words).arg(tempo.intervalMs);
    const int busy = std::max(1, QThread::idealThreadCount() - 1);
    section.method = QStringLiteral(
        "The real `TCzas` in a competition series set through the settings dialog. Each word is opened by a\n"
        "click on `LNastepnyWyraz` and left to time out; its duration runs from just before the click to the\n"
        "tick that times it out (a second connection to `TCzas`, run after `TCzasTimer`). Words per tempo: %1.\n"
        "The longest wait for a tick (from the click or the tick before) shows when the program could not\n"
        "run for a while, which happens when the machine has more work than cores.\n"
        "The first pass takes the machine as it is; the second runs the same while %2 busy-loop\n"
        "process(es) keep the other core(s) loaded.")
                         .arg(words.join(QStringLiteral(", ")))
                         .arg(busy);
    measurePass(section, QStringLiteral("as is"));
    BusyCores loaded(busy);
    measurePass(section, QStringLiteral("busy loop"));
    return section;
}
