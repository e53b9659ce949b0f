// Word files: ReadWordFile on a list of 255 lines, on one of 300 lines (reading stops
// after the 255th), on the largest files it accepts (1 MiB, Windows-1250 and UTF-8),
// and on a 100 MB file, which it refuses without reading.

#include "Benchmarks.h"
#include "Stats.h"

#include "WordList.h"
#include "Cp1250.h"
#include "Errors.h"

#include <QFile>

#include <memory>

namespace {

constexpr int ListReads = 300;
constexpr int LargestReads = 50;
constexpr qint64 MB = 1000 * 1000;

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

// The lines of bytes that fit in size bytes, so that no character is cut.
QByteArray wholeLines(const QByteArray &bytes, qint64 size)
{
    const QByteArray front = bytes.left(size);
    return front.left(front.lastIndexOf('\n') + 1);
}

// Milliseconds of each of the reads of path into list; refusal leaves its message.
QList<double> readTimes(const QString &path, TWordList &list, int reads, QString *refusal = nullptr)
{
    QList<double> ms;
    for (int read = 0; read < reads; ++read) {
        const std::int64_t start = monotonicNs();
        try {
            ReadWordFile(path, list);
        } catch (const InOutError &error) {
            if (refusal)
                *refusal = error.message();
        }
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
        "The largest files accepted (1 MiB) are word lines in Windows-1250 with CR LF and in UTF-8 with LF,\n"
        "which is converted first; each is read %2 times from the page cache. The 100 MB file (sparse) is\n"
        "refused at its size, %2 times. Memory: the peak resident set is reset (`/proc/self/clear_refs`)\n"
        "before the 1 MiB reads and compared with the resident set before them.")
                         .arg(ListReads)
                         .arg(LargestReads);

    const QString list255 = scratchDir + QStringLiteral("/list255.txt");
    const QString list300 = scratchDir + QStringLiteral("/list300.txt");
    const QString largest = scratchDir + QStringLiteral("/largest.txt");
    const QString largestUtf8 = scratchDir + QStringLiteral("/largest-utf8.txt");
    const QString huge = scratchDir + QStringLiteral("/huge.txt");
    const QByteArray oneMiB = wholeLines(wordList(150000, "\r\n"), MaxWordFileSize);
    const QByteArray oneMiBUtf8 = wholeLines(Cp1250::toUnicode(wordList(150000, "\n")).toUtf8(), MaxWordFileSize);
    QFile hugeFile(huge);
    if (!write(list255, wordList(255, "\r\n")) || !write(list300, wordList(300, "\r\n")) || !write(largest, oneMiB)
        || !write(largestUtf8, oneMiBUtf8) || !hugeFile.open(QIODevice::WriteOnly) || !hugeFile.resize(100 * MB)) {
        section.figures << Figure{QStringLiteral("writing the test files"), QStringLiteral("failed"), {}, verdict(false)};
        return section;
    }
    hugeFile.close();

    auto list = std::make_unique<TWordList>();
    const QList<double> reads255 = readTimes(list255, *list, ListReads);
    const int count255 = list->Count;
    list = std::make_unique<TWordList>();
    const QList<double> reads300 = readTimes(list300, *list, ListReads);
    const int count300 = list->Count;

    list = std::make_unique<TWordList>();
    resetPeakResident();
    const qint64 residentBefore = residentKb();
    const QList<double> readsLargest = readTimes(largest, *list, LargestReads);
    const int countLargest = list->Count;
    const QList<double> readsUtf8 = readTimes(largestUtf8, *list, LargestReads);
    const int countUtf8 = list->Count;
    const qint64 growthKb = peakResidentKb() - residentBefore;

    QString refusal;
    const QList<double> readsHuge = readTimes(huge, *list, LargestReads, &refusal);
    const int countHuge = list->Count;

    const auto us = [](const QList<double> &ms) {
        return fixed(median(ms) * 1000, 0) + QStringLiteral(" / ") + fixed(percentile(ms, 99) * 1000, 0)
            + QStringLiteral(" µs");
    };
    const qint64 growthLimitKb = 5 * MaxWordFileSize / 1024;
    section.figures
        << Figure{QStringLiteral("255-line list: read p50 / p99"), us(reads255), {}, {}}
        << Figure{QStringLiteral("255-line list: entries stored"), QString::number(count255), QStringLiteral("255"),
                  verdict(count255 == 255)}
        << Figure{QStringLiteral("300-line list: read p50 / p99"), us(reads300), {}, {}}
        << Figure{QStringLiteral("300-line list: entries stored"), QString::number(count300), QStringLiteral("255"),
                  verdict(count300 == 255)}
        << Figure{QStringLiteral("300-line / 255-line list: read p50 ratio"),
                  fixed(median(reads300) / median(reads255), 2), {}, {}}
        << Figure{QStringLiteral("1 MiB Windows-1250 file: read p50 / p99"), us(readsLargest), {}, {}}
        << Figure{QStringLiteral("1 MiB Windows-1250 file: entries stored"), QString::number(countLargest),
                  QStringLiteral("255"), verdict(countLargest == 255)}
        << Figure{QStringLiteral("1 MiB UTF-8 file: read p50 / p99"), us(readsUtf8), {}, {}}
        << Figure{QStringLiteral("1 MiB UTF-8 file: entries stored"), QString::number(countUtf8),
                  QStringLiteral("255"), verdict(countUtf8 == 255)}
        << Figure{QStringLiteral("peak memory growth over the 1 MiB reads"), QString::number(growthKb) + QStringLiteral(" kB"),
                  QStringLiteral("≤ %1 kB").arg(growthLimitKb), verdict(growthKb <= growthLimitKb)}
        << Figure{QStringLiteral("100 MB file: refusal p50 / p99"), us(readsHuge), {}, {}}
        << Figure{QStringLiteral("100 MB file: message, entries stored"),
                  refusal + QStringLiteral(", ") + QString::number(countHuge), QStringLiteral("File access denied, 0"),
                  verdict(refusal == QLatin1String("File access denied") && countHuge == 0)};
    QFile::remove(largest);
    QFile::remove(largestUtf8);
    QFile::remove(huge);
    return section;
}
