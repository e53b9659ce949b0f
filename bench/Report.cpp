#include "Report.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>

namespace {

QString verdictText(Figure::Verdict verdict)
{
    switch (verdict) {
    case Figure::Verdict::Met: return QStringLiteral("met");
    case Figure::Verdict::Missed: return QStringLiteral("MISSED");
    case Figure::Verdict::None: break;
    }
    return {};
}

QString firstValue(const QString &file, const QString &key)
{
    QFile info(file);
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QString &line : QString::fromUtf8(info.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key))
            return line.section(QLatin1Char(':'), 1).trimmed();
    }
    return {};
}

QList<QPair<QString, QString>> machine()
{
    const double memoryGb = firstValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"))
                                .split(QLatin1Char(' ')).value(0).toDouble() / (1024.0 * 1024.0);
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QString load = loadavg.open(QIODevice::ReadOnly)
        ? QString::fromLatin1(loadavg.readAll()).section(QLatin1Char(' '), 0, 2)
        : QString();
    const QString audioDriver = qEnvironmentVariable("SDL_AUDIODRIVER");
    return {
        {QStringLiteral("Date"), QDateTime::currentDateTime().toString(Qt::ISODate)},
        {QStringLiteral("CPU"), firstValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"))},
        {QStringLiteral("Cores"), QString::number(QThread::idealThreadCount())},
        {QStringLiteral("Memory"), QString::number(memoryGb, 'f', 1) + QStringLiteral(" GiB")},
        {QStringLiteral("System"), QSysInfo::prettyProductName() + QStringLiteral(", kernel ")
                                       + QSysInfo::kernelVersion()},
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Build"), QStringLiteral(PISOMIR_BUILD_TYPE)},
        {QStringLiteral("SDL_AUDIODRIVER"), audioDriver.isEmpty() ? QStringLiteral("(not set)") : audioDriver},
        {QStringLiteral("Load average at start"), load},
    };
}

// "7 of 9 targets met", with the names of those missed.
QString summary(const QList<Section> &sections)
{
    int targets = 0;
    QStringList missed;
    for (const Section &section : sections) {
        for (const Figure &figure : section.figures) {
            if (figure.verdict == Figure::Verdict::None)
                continue;
            ++targets;
            if (figure.verdict == Figure::Verdict::Missed)
                missed << section.title + QStringLiteral(" – ") + figure.name;
        }
    }
    QString text = QStringLiteral("%1 of %2 targets met.").arg(targets - missed.size()).arg(targets);
    if (!missed.isEmpty())
        text += QStringLiteral(" Missed:\n- ") + missed.join(QStringLiteral("\n- "));
    return text;
}

} // namespace

Figure::Verdict verdict(bool met)
{
    return met ? Figure::Verdict::Met : Figure::Verdict::Missed;
}

QString tableText(const QList<Section> &sections)
{
    QString text;
    for (const Section &section : sections) {
        text += QLatin1Char('\n') + section.title + QLatin1Char('\n');
        for (const Figure &figure : section.figures) {
            text += QStringLiteral("  %1 %2  %3 %4\n")
                        .arg(figure.name, -66)
                        .arg(figure.value, 24)
                        .arg(figure.target, -12)
                        .arg(verdictText(figure.verdict));
        }
    }
    return text + QLatin1Char('\n') + summary(sections) + QLatin1Char('\n');
}

QString resultsMarkdown(const QList<Section> &sections)
{
    QString md = QStringLiteral(
        "# Benchmark results\n\n"
        "Written by `make bench` (the program `bench/pisomir_bench`). Every figure is a percentile or a\n"
        "ratio over many runs taken in this one run; how each was taken is told under its table, and\n"
        "[README.md](README.md) tells what the profile of the start-up showed.\n\n"
        "## Machine\n\n| | |\n|---|---|\n");
    for (const auto &[key, value] : machine())
        md += QStringLiteral("| %1 | %2 |\n").arg(key, value);
    md += QStringLiteral("\n## Summary\n\n") + summary(sections) + QLatin1Char('\n');
    for (const Section &section : sections) {
        md += QStringLiteral("\n## %1\n\n%2\n\n| measure | value | target | |\n|---|---:|---|---|\n")
                  .arg(section.title, section.method);
        for (const Figure &figure : section.figures) {
            md += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                      .arg(figure.name, figure.value, figure.target, verdictText(figure.verdict));
        }
    }
    return md;
}
