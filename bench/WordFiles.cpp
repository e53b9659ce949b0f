// Word files: ReadWordFile on a list of 255 lines, on one of 300 lines (reading stops
// after the 255th) and on files of one long line without any CR (LF only), where the
// reader must scan every byte but keeps only the first 20.

#include "Benchmarks.h"
#include "Stats.h"

#include "ProckiU/WordList.h"
#include "Cp1250.h"

#include <QFile>

#include <memory>

namespace {

constexpr int ListReads = 300;
constexpr int HugeReads = 5;
constexpr qint64 MB = 1000 * 1000;

bool write(const QString &path, const QByteArray &bytes, int times = 1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < times; ++i)
        file.write(bytes);
    return file.error() == QFileDevice::NoError;
}

QByteArray wordList(int lines, const QByteArray &lineEnd)
{
    const QList<QByteArray> entries = {cp1250("g*ra*ó"), cp1250("k*ra*u"), cp1250("mu*a*ch"),
                                       cp1250("bo*ater*h"), cp1250("g*yb*rz"), cp1250("łó*ko*ż")};
    QByteArray bytes;
    for (int line = 0; line < lines; ++line)
        bytes += entries.at(line % entries.size()) + lineEnd;
    return bytes;
}

// Milliseconds of each of the reads of path into list.
QList<double> readTimes(const QString &path, TWordList &list, int reads)
{
    QList<double> ms;
    for (int read = 0; read < reads; ++read) {
        const std::int64_t start = monotonicNs();
        ReadWordFile(path, list);
        ms << double(monotonicNs() - start) / 1e6;
    }
    return ms;
}

} // namespace

Section measureWordFiles(const QString &scratchDir)
{
    Section section;
    section.title = QStringLiteral("4. Word files");
    section.method = QStringLiteral(
        "`ReadWordFile` into a fresh list. The lists are word entries in CR LF lines, read %1 times each.\n"
        "The long files are word lines separated by LF only, so the whole file is one line; each is read %2\n"
        "times from the page cache. Memory: the peak resident set is reset (`/proc/self/clear_refs`) before\n"
        "the 100 MB reads and compared with the resident set before them.")
                         .arg(ListReads)
                         .arg(HugeReads);

    const QString list255 = scratchDir + QStringLiteral("/list255.txt");
    const QString list300 = scratchDir + QStringLiteral("/list300.txt");
    const QString long25 = scratchDir + QStringLiteral("/long25.txt");
    const QString long100 = scratchDir + QStringLiteral("/long100.txt");
    const QByteArray chunk = wordList(150000, "\n").left(MB);
    if (!write(list255, wordList(255, "\r\n")) || !write(list300, wordList(300, "\r\n"))
        || !write(long25, chunk, 25) || !write(long100, chunk, 100)) {
        section.figures << Figure{QStringLiteral("writing the test files"), QStringLiteral("failed"), {}, verdict(false)};
        return section;
    }

    auto list = std::make_unique<TWordList>();
    const QList<double> reads255 = readTimes(list255, *list, ListReads);
    const int count255 = list->Count;
    list = std::make_unique<TWordList>();
    const QList<double> reads300 = readTimes(list300, *list, ListReads);
    const int count300 = list->Count;

    list = std::make_unique<TWordList>();
    const QList<double> reads25 = readTimes(long25, *list, HugeReads);
    resetPeakResident();
    const qint64 residentBefore = residentKb();
    const QList<double> reads100 = readTimes(long100, *list, HugeReads);
    const qint64 growthKb = peakResidentKb() - residentBefore;
    const int countLong = list->Count;

    const double linearity = median(reads100) / (4 * median(reads25));
    const auto us = [](const QList<double> &ms) {
        return fixed(median(ms) * 1000, 0) + QStringLiteral(" / ") + fixed(percentile(ms, 99) * 1000, 0)
            + QStringLiteral(" µs");
    };
    section.figures
        << Figure{QStringLiteral("255-line list: read p50 / p99"), us(reads255), {}, {}}
        << Figure{QStringLiteral("255-line list: entries stored"), QString::number(count255), QStringLiteral("255"),
                  verdict(count255 == 255)}
        << Figure{QStringLiteral("300-line list: read p50 / p99"), us(reads300), {}, {}}
        << Figure{QStringLiteral("300-line list: entries stored"), QString::number(count300), QStringLiteral("255"),
                  verdict(count300 == 255)}
        << Figure{QStringLiteral("300-line / 255-line list: read p50 ratio"),
                  fixed(median(reads300) / median(reads255), 2), {}, {}}
        << Figure{QStringLiteral("100 MB one-line file: read p50"), fixed(median(reads100), 0) + QStringLiteral(" ms"),
                  {}, {}}
        << Figure{QStringLiteral("100 MB one-line file: scan rate p50"),
                  fixed(100.0 / (median(reads100) / 1000.0), 0) + QStringLiteral(" MB/s"), {}, {}}
        << Figure{QStringLiteral("100 MB one-line file: entries stored"), QString::number(countLong),
                  QStringLiteral("1"), verdict(countLong == 1)}
        << Figure{QStringLiteral("cost per byte, 100 MB / 25 MB (p50 ratio)"), fixed(linearity, 2),
                  QStringLiteral("0.80 – 1.20"), verdict(linearity >= 0.8 && linearity <= 1.2)}
        << Figure{QStringLiteral("peak memory growth over the 100 MB reads"), QString::number(growthKb) + QStringLiteral(" kB"),
                  QStringLiteral("0 kB"), verdict(growthKb <= 0)};
    QFile::remove(long25);
    QFile::remove(long100);
    return section;
}
