// pisomir_bench: start-up, answer latency, countdown accuracy and word-file reading.
// Prints the table and writes it with the machine's description to the file given
// with --out (by default bench/RESULTS.md of the source tree). Run by `make bench`;
// naming some of startup, latency, countdown, words runs only those.

#include "BenchApplication.h"
#include "Benchmarks.h"

#include "ErrorBox.h"
#include "Forms.h"
#include "MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// A working directory holding the program's word lists, as `make run` has.
bool copyWordLists(const QString &workDir)
{
    const QDir source(QStringLiteral(PISOMIR_SOURCE_DIR "/Dane"));
    QDir(workDir).mkdir(QStringLiteral("Dane"));
    const QStringList lists = source.entryList(QDir::Files);
    for (const QString &name : lists) {
        if (!QFile::copy(source.filePath(name), workDir + QStringLiteral("/Dane/") + name))
            return false;
    }
    return !lists.isEmpty();
}

QString outputPath(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--out"));
    if (at >= 0 && at + 1 < arguments.size())
        return QFileInfo(arguments.at(at + 1)).absoluteFilePath(); // the benchmarks change directory
    return QStringLiteral(PISOMIR_SOURCE_DIR "/bench/RESULTS.md");
}

bool wanted(const QStringList &arguments, const QString &name)
{
    static const QStringList names = {QStringLiteral("startup"), QStringLiteral("latency"),
                                      QStringLiteral("countdown"), QStringLiteral("words")};
    const bool anyNamed = std::any_of(names.begin(), names.end(),
                                      [&](const QString &each) { return arguments.contains(each); });
    return !anyNamed || arguments.contains(name);
}

// The in-process benchmarks run on the trainer's own windows, started as main() does.
QList<Section> measureInWindows(const QString &workDir, const QStringList &arguments, QStringList &errors)
{
    QDir::setCurrent(workDir);
    ErrorBox::setPresenter([&errors](const QString &message) { errors << message; });
    const QString userFolder = QDir(workDir).filePath(QStringLiteral("uzytkownik")); // the notebook stays in the bench's folder
    CreateForms(userFolder);
    FGlowne->show();
    QCoreApplication::processEvents();
    QList<Section> sections;
    if (wanted(arguments, QStringLiteral("latency"))) {
        std::fprintf(stderr, "answer latency ...\n");
        sections << measureAnswerLatency(userFolder);
    }
    if (wanted(arguments, QStringLiteral("countdown"))) {
        std::fprintf(stderr, "countdown (about two and a half minutes) ...\n");
        sections << measureCountdown();
    }
    DestroyForms();
    return sections;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    const QString out = outputPath(app.arguments());
    QTemporaryDir workDir;
    if (!workDir.isValid() || !copyWordLists(workDir.path())) {
        std::fprintf(stderr, "pisomir_bench: cannot set up a working directory with Dane/\n");
        return 2;
    }

    QList<Section> sections;
    QStringList errors;
    try {
        const QStringList arguments = app.arguments();
        if (wanted(arguments, QStringLiteral("startup"))) {
            std::fprintf(stderr, "start-up ...\n");
            sections << measureStartUp(workDir.path());
        }
        sections << measureInWindows(workDir.path(), arguments, errors);
        if (wanted(arguments, QStringLiteral("words"))) {
            std::fprintf(stderr, "word files ...\n");
            sections << measureWordFiles(workDir.path());
        }
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "pisomir_bench: %s\n", failure.what());
        return 2;
    }
    if (!errors.isEmpty() && !sections.isEmpty()) {
        sections.last().figures << Figure{QStringLiteral("error boxes shown by the program"),
                                          errors.join(QStringLiteral("; ")), QStringLiteral("none"), verdict(false)};
    }

    std::fputs(qPrintable(tableText(sections)), stdout);
    QFile results(out);
    if (!results.open(QIODevice::WriteOnly | QIODevice::Text)
        || results.write(resultsMarkdown(sections).toUtf8()) < 0) {
        std::fprintf(stderr, "pisomir_bench: cannot write %s\n", qPrintable(out));
        return 2;
    }
    std::printf("\nwritten to %s\n", qPrintable(out));

    bool missed = false;
    for (const Section &section : sections) {
        for (const Figure &figure : section.figures)
            missed = missed || figure.verdict == Figure::Verdict::Missed;
    }
    return missed ? 1 : 0;
}
