// The word-file fuzzer's seed corpus, replayed with the fuzzer's own checks, and the
// places a fuzzer hardly reaches: line ends and stars where the reader's buffer fills up.

#include "Trainer.h"

#include "../fuzz/WordFileChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDir corpus()
{
    return QDir(qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/fuzz/corpus"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FuzzCorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void corpusIsThere()
    {
        QVERIFY2(corpus().exists(), qPrintable(corpus().path()));
        QVERIFY(corpus().entryList(QDir::Files).size() >= 10);
    }

    void corpusFile_data()
    {
        QTest::addColumn<QString>("path");
        for (const QFileInfo &file : corpus().entryInfoList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file.fileName())) << file.filePath();
    }

    void corpusFile()
    {
        QFETCH(QString, path);
        const QByteArray data = readAll(path);
        const QString readProblem = WordFileChecks::checkReadWordFile(path, data);
        QVERIFY2(readProblem.isEmpty(), qPrintable(readProblem));
        const QString splitProblem = WordFileChecks::checkTakeField(data);
        QVERIFY2(splitProblem.isEmpty(), qPrintable(splitProblem));
    }

    void aroundBufferEdges_data()
    {
        QTest::addColumn<QByteArray>("tail"); // written so that it starts at offset
        QTest::addColumn<int>("offset");
        const QList<std::pair<const char *, QByteArray>> tails{
            {"CR LF", "\r\nk*ra*u\r\n"},
            {"lone CR", "\rk*ra*u"},
            {"LF after CR", "\n\nk*ra*u\r\n"},
            {"0x1A", "\x1Ak*ra*u\r\n"},
            {"star", "*ra*\xF3\r\n"},
        };
        for (const int edge : {4096, 8192, 65536, 131072}) {
            for (const int shift : {-2, -1, 0, 1}) {
                for (const auto &[name, tail] : tails)
                    QTest::addRow("%s at %d", name, edge + shift) << tail << edge + shift;
            }
        }
    }

    void aroundBufferEdges()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, offset);
        // Long lines (only 20 bytes of each count, and at most 255 lines are read), then a
        // short line that begins 4 bytes before offset and runs into the tail.
        QByteArray data;
        const QByteArray longLine = "g*ra*\xF3" + QByteArray(992, 'x') + "\r\n";
        while (data.size() + longLine.size() + 10 < offset)
            data += longLine;
        data += QByteArray(offset - 4 - data.size() - 2, 'y') + "\r\n" + "k*ra" + tail;
        QCOMPARE(data.indexOf(tail, offset - 4), offset);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QVERIFY(writeFile(path, data));
        const QString problem = WordFileChecks::checkReadWordFile(path, data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(FuzzCorpusTest)
#include "tst_fuzzcorpus.moc"
