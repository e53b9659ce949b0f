// Start-up: the real `pisomir` and the floor window, each as a whole process, timed
// from just before the process is spawned to the moment its first window has been
// painted and handed to the window system. The probe preloaded into both
// (FirstPaintProbe.cpp) writes that moment and the peak memory, then ends the process,
// so the CPU time the process used is its CPU time to the first frame. Every run gets a
// home of its own: empty, or holding a class of 40 children with their notebooks.

#include "Benchmarks.h"
#include "ClassOfChildren.h"
#include "Stats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int WarmUpRuns = 3;
constexpr int Runs = 60;
constexpr int LaunchTimeoutMs = 20000;

struct Launch
{
    double startUpMs;    // to the frame that ends the run
    double firstFrameMs; // to the first frame of any window
    double cpuMs;        // user and system time of all its threads
    double peakMb;
};

// A program as the bench starts it, and the home it finds.
struct Command
{
    QString program;
    QStringList arguments;
    const QList<ChildNotebook> *children = nullptr; // laid out in the home's Uczniowie/
    QByteArray endingWindow; // the window whose first frame ends the run; empty: the first window's
};

// A virtual X screen for the runs under X11.
class VirtualScreen
{
public:
    VirtualScreen()
    {
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        // Xvfb writes its display number once it accepts clients.
        if (m_server.waitForStarted() && m_server.waitForReadyRead(10000))
            m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readAllStandardOutput().trimmed());
    }
    ~VirtualScreen()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// The environment of this process without what chooses the platform, plus extra.
QByteArrayList childEnvironment(const QByteArrayList &extra)
{
    static const QByteArrayList replaced = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=", "LD_PRELOAD=",
                                            "PISOMIR_FIRST_PAINT_FILE=", "PISOMIR_FIRST_PAINT_WINDOW=", "HOME=",
                                            "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=",
                                            "XDG_CONFIG_DIRS="};
    QByteArrayList environment;
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (std::none_of(replaced.begin(), replaced.end(),
                         [&](const QByteArray &name) { return variable.startsWith(name); }))
            environment << variable;
    }
    return environment + extra;
}

// A home of the run's own, never the user's: the trainer's folder and its settings lie in it,
// and the machine's settings folder is an empty one of its own.
QByteArrayList homeEnvironment(const QString &home)
{
    const QByteArray path = QFile::encodeName(home);
    return {"HOME=" + path, "XDG_DATA_HOME=" + path + "/.local/share", "XDG_CONFIG_HOME=" + path + "/.config",
            "XDG_CACHE_HOME=" + path + "/.cache", "XDG_CONFIG_DIRS=" + path + "/xdg"};
}

bool layOutHome(const QString &home, const Command &command)
{
    for (const char *folder : {".local/share", ".config", "xdg"}) {
        if (!QDir(home).mkpath(QLatin1String(folder)))
            return false;
    }
    return !command.children || layOutClass(home + QStringLiteral("/.local/share/pisomir/Uczniowie"), *command.children);
}

std::optional<Launch> launch(const Command &command, const QByteArrayList &environment, const QString &workDir)
{
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    if (!layOutHome(home, command)) {
        std::fprintf(stderr, "pisomir_bench: cannot lay out a home in %s\n", qPrintable(scratch.path()));
        return std::nullopt;
    }
    const QByteArray resultFile = QFile::encodeName(scratch.filePath(QStringLiteral("first-paint")));
    QByteArrayList env = environment + homeEnvironment(home);
    env << "PISOMIR_FIRST_PAINT_FILE=" + resultFile;
    if (!command.endingWindow.isEmpty())
        env << "PISOMIR_FIRST_PAINT_WINDOW=" + command.endingWindow;
    std::vector<char *> envp;
    for (QByteArray &variable : env)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    QByteArrayList arguments{QFile::encodeName(command.program)};
    for (const QString &argument : command.arguments)
        arguments << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(workDir).constData());

    pid_t pid = 0;
    const std::int64_t start = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;

    // Wait without polling in a loop, so this process stays out of the child's way.
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd exited{pidfd, POLLIN, 0};
    if (pidfd < 0 || poll(&exited, 1, LaunchTimeoutMs) != 1)
        kill(pid, SIGKILL);
    if (pidfd >= 0)
        close(pidfd);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "pisomir_bench: %s %s: %s %d\n", qPrintable(command.program),
                     qPrintable(command.arguments.join(QLatin1Char(' '))),
                     WIFEXITED(status) ? "exit status" : "killed by signal",
                     WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        return std::nullopt;
    }
    const auto ms = [](timeval time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };

    QFile result(QString::fromLocal8Bit(resultFile));
    const QList<QByteArray> fields =
        result.open(QIODevice::ReadOnly) ? result.readAll().trimmed().split(' ') : QList<QByteArray>();
    if (fields.size() != 3) {
        std::fprintf(stderr, "pisomir_bench: %s ended without painting\n", qPrintable(command.program));
        return std::nullopt;
    }
    return Launch{double(fields[1].toLongLong() - start) / 1e6, double(fields[0].toLongLong() - start) / 1e6,
                  ms(usage.ru_utime) + ms(usage.ru_stime), fields[2].toDouble() / 1024.0};
}

struct Samples
{
    QList<double> startUpMs;
    QList<double> firstFrameMs;
    QList<double> cpuMs;
    QList<double> peakMb;
    int failures = 0;

    void add(const std::optional<Launch> &run)
    {
        if (!run) {
            ++failures;
            return;
        }
        startUpMs << run->startUpMs;
        firstFrameMs << run->firstFrameMs;
        cpuMs << run->cpuMs;
        peakMb << run->peakMb;
    }
};

QString p50p90(const QList<double> &samples, const QString &unit)
{
    return fixed(median(samples), 1) + QStringLiteral(" / ") + fixed(percentile(samples, 90), 1) + QLatin1Char(' ') + unit;
}

// The targets, against the floor: the frameless window with one line of text.
constexpr double StartUpLimit = 1.15;
constexpr double MemoryLimit = 1.30;

void addComparison(Section &section, const QString &platform, const Samples &program, const Samples &floor,
                   const Samples &emptyWindow)
{
    const auto name = [&](const char *what) { return platform + QStringLiteral(": ") + QLatin1String(what); };
    const auto ratio = [](const QList<double> &a, const QList<double> &b) { return median(a) / median(b); };
    const auto limit = [](double value) { return QStringLiteral("≤ ") + fixed(value, 2); };
    const double startUpRatio = ratio(program.startUpMs, floor.startUpMs);
    const double memoryRatio = ratio(program.peakMb, floor.peakMb);
    section.figures
        << Figure{name("pisomir start-up p50 / p90"), p50p90(program.startUpMs, QStringLiteral("ms")), {}, {}}
        << Figure{name("floor start-up p50 / p90"), p50p90(floor.startUpMs, QStringLiteral("ms")), {}, {}}
        << Figure{name("start-up p50 ratio, pisomir / floor"), fixed(startUpRatio, 2), limit(StartUpLimit),
                  verdict(startUpRatio <= StartUpLimit)}
        << Figure{name("CPU time p50, pisomir / floor"),
                  fixed(median(program.cpuMs), 1) + QStringLiteral(" / ") + fixed(median(floor.cpuMs), 1)
                      + QStringLiteral(" ms = ") + fixed(ratio(program.cpuMs, floor.cpuMs), 2),
                  {}, {}}
        << Figure{name("peak memory (VmHWM) p50, pisomir / floor"),
                  fixed(median(program.peakMb), 1) + QStringLiteral(" / ") + fixed(median(floor.peakMb), 1)
                      + QStringLiteral(" MiB"),
                  {}, {}}
        << Figure{name("peak memory p50 ratio, pisomir / floor"), fixed(memoryRatio, 2), limit(MemoryLimit),
                  verdict(memoryRatio <= MemoryLimit)}
        << Figure{name("empty window: start-up p50, CPU time p50, peak memory p50"),
                  fixed(median(emptyWindow.startUpMs), 1) + QStringLiteral(" ms, ")
                      + fixed(median(emptyWindow.cpuMs), 1) + QStringLiteral(" ms, ")
                      + fixed(median(emptyWindow.peakMb), 1) + QStringLiteral(" MiB"),
                  {}, {}}
        << Figure{name("pisomir / empty window: start-up, memory p50 ratios"),
                  fixed(ratio(program.startUpMs, emptyWindow.startUpMs), 2) + QStringLiteral(", ")
                      + fixed(ratio(program.peakMb, emptyWindow.peakMb), 2),
                  {}, {}};
    const int failures = program.failures + floor.failures + emptyWindow.failures;
    if (failures > 0)
        section.figures << Figure{name("runs that did not paint"), QString::number(failures), QStringLiteral("0"),
                                  verdict(false)};
}

// The class's start against the start without children: the same program, timed the same way.
constexpr double ChildrenLimit = 1.10;

void addChildrenComparison(Section &section, const QString &platform, const Samples &asked, const Samples &chooser,
                           const Samples &noChildren)
{
    const auto name = [&](const char *what) { return platform + QStringLiteral(": 40 children, ") + QLatin1String(what); };
    const auto ratio = [](const QList<double> &a, const QList<double> &b) { return median(a) / median(b); };
    const auto limit = QStringLiteral("≤ ") + fixed(ChildrenLimit, 2);
    const auto others = [&](const Samples &samples) {
        return QStringLiteral("%1 (CPU %2 ms), %3 (memory %4 MiB)")
            .arg(fixed(ratio(samples.cpuMs, noChildren.cpuMs), 2), fixed(median(samples.cpuMs), 1),
                 fixed(ratio(samples.peakMb, noChildren.peakMb), 2), fixed(median(samples.peakMb), 1));
    };
    const double askedRatio = ratio(asked.startUpMs, noChildren.startUpMs);
    const double chooserRatio = ratio(chooser.startUpMs, noChildren.startUpMs);
    const double windowRatio = ratio(chooser.firstFrameMs, noChildren.startUpMs);
    section.figures
        << Figure{name("--uczen: start-up p50 / p90"), p50p90(asked.startUpMs, QStringLiteral("ms")), {}, {}}
        << Figure{name("--uczen / no children: start-up p50 ratio"), fixed(askedRatio, 3), limit,
                  verdict(askedRatio <= ChildrenLimit)}
        << Figure{name("--uczen / no children: CPU time, peak memory p50 ratios"), others(asked), {}, {}}
        << Figure{name("chooser: main window painted p50 / p90"), p50p90(chooser.firstFrameMs, QStringLiteral("ms")),
                  {}, {}}
        << Figure{name("chooser: main window painted / no children p50 ratio"), fixed(windowRatio, 3), limit,
                  verdict(windowRatio <= ChildrenLimit)}
        << Figure{name("chooser: chooser painted p50 / p90"), p50p90(chooser.startUpMs, QStringLiteral("ms")), {}, {}}
        << Figure{name("chooser painted / no children: start-up p50 ratio"), fixed(chooserRatio, 3), {}, {}}
        << Figure{name("chooser painted / no children: CPU time, peak memory p50 ratios"), others(chooser), {}, {}};
    if (const int failures = asked.failures + chooser.failures; failures > 0)
        section.figures << Figure{name("runs that did not paint"), QString::number(failures), QStringLiteral("0"),
                                  verdict(false)};
}

void comparePlatform(Section &section, const QString &platform, const QByteArrayList &platformEnvironment,
                     const QString &workDir, const QList<ChildNotebook> &children)
{
    const QByteArrayList environment = childEnvironment(platformEnvironment + QByteArrayList{
        "LD_PRELOAD=" + QFile::encodeName(QStringLiteral(PISOMIR_FIRST_PAINT_PROBE))});
    const QString program = QStringLiteral(PISOMIR_PROGRAM);
    const QList<Command> commands = {
        {program, {}, nullptr, {}},
        {QStringLiteral(PISOMIR_FLOOR), {QStringLiteral("--label")}, nullptr, {}},
        {QStringLiteral(PISOMIR_FLOOR), {}, nullptr, {}},
        {program, {QStringLiteral("--uczen"), children.first().name}, &children, {}},
        {program, {}, &children, "FUczniowie"},
    };
    QList<Samples> samples(commands.size());
    for (int run = -WarmUpRuns; run < Runs; ++run) {
        // Each in turn goes first, so that none gains from the others' traces in the caches.
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const qsizetype which = (i + run + WarmUpRuns) % commands.size();
            const std::optional<Launch> launched = launch(commands.at(which), environment, workDir);
            if (run >= 0)
                samples[which].add(launched);
        }
    }
    addComparison(section, platform, samples.at(0), samples.at(1), samples.at(2));
    addChildrenComparison(section, platform, samples.at(3), samples.at(4), samples.at(0));
}

} // namespace

Section measureStartUp(const QString &workDir)
{
    const QList<ChildNotebook> children = classOfChildren(workDir + QStringLiteral("/Dane"));
    const auto words = [&](const ChildNotebook &a, const ChildNotebook &b) { return a.words < b.words; };
    const int fewest = std::min_element(children.begin(), children.end(), words)->words;
    const int most = std::max_element(children.begin(), children.end(), words)->words;
    Section section;
    section.title = QStringLiteral("1. Start-up");
    section.method = QStringLiteral(
        "From just before `posix_spawn` to the end of the first painted frame of the first window (the main\n"
        "window `FGlowne`: all four windows created, word list loaded, the main window's pictures decoded; the\n"
        "dialogs decode their backgrounds when they first show), for the real `pisomir` and for\n"
        "the floor, `pisomir_floor --label`: a frameless 700 × 500 `QWidget` built beside it with the same\n"
        "flags, showing one line of text (Liberation Sans, bold, 16 px), since any program that shows text\n"
        "pays for the font machinery. The same window without the text (`pisomir_floor`) is shown for\n"
        "reference. All get the same probe with `LD_PRELOAD` (`bench/FirstPaintProbe.cpp`): it watches the\n"
        "first paint event, waits until the frame is flushed and synced with the window system, writes the\n"
        "monotonic clock and the peak resident memory (VmHWM) and ends the process; the program has no\n"
        "bench code.\n"
        "CPU time is the process's user and system time (`wait4`), which the load of other processes on the\n"
        "machine changes far less than the elapsed time. Targets: start-up within %3 × the floor and peak\n"
        "memory within %4 ×.\n"
        "Every run gets a new temporary home (`HOME`, `XDG_DATA_HOME`, `XDG_CONFIG_HOME`, `XDG_CACHE_HOME`, and\n"
        "an empty `XDG_CONFIG_DIRS` for the machine's settings): empty for the start without children, which\n"
        "is the start the children's runs are held to. In those, the home's `Uczniowie/` holds a class of %5\n"
        "children, each with a notebook `Powtorka.Txt` of %6 to %7 words drawn from the shipped lists and\n"
        "written by `Notebook::toText` (misses over the last 60 days, some answered right in the review since),\n"
        "laid out before the run starts. `--uczen`: `pisomir --uczen \"%8\"`, the child with the most words,\n"
        "timed to the main window's first frame as above. Chooser: `pisomir` without arguments, which opens\n"
        "`FUczniowie` over the main window once it shows; the probe (`PISOMIR_FIRST_PAINT_WINDOW=FUczniowie`)\n"
        "also takes the main window's first frame and ends the run when the chooser's first frame is flushed\n"
        "and synced. Target: both within %9 × the start without children, measured in the same turns.\n"
        "%1 runs of each, taking turns, after %2 warm-up runs; p50 and p90 over the runs.")
                         .arg(Runs)
                         .arg(WarmUpRuns)
                         .arg(fixed(StartUpLimit, 2))
                         .arg(fixed(MemoryLimit, 2))
                         .arg(children.size())
                         .arg(fewest)
                         .arg(most)
                         .arg(children.first().name)
                         .arg(fixed(ChildrenLimit, 2));
    comparePlatform(section, QStringLiteral("offscreen"), {"QT_QPA_PLATFORM=offscreen"}, workDir, children);
    VirtualScreen screen;
    if (screen.display().isEmpty()) {
        section.figures << Figure{QStringLiteral("Xvfb"), QStringLiteral("did not start"), {}, verdict(false)};
        return section;
    }
    comparePlatform(section, QStringLiteral("Xvfb"),
                    {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen.display().toLatin1()}, workDir, children);
    return section;
}
