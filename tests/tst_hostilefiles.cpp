// Whatever a teacher puts in place of Dane/WyrazyU.Txt, the trainer starts, says what
// went wrong in the error box, and the next clicks work.

#include "MainWindowStates.h"
#include "Trainer.h"

#include "PermissionBits.h"
#include "Quiz.h"
#include "WordDraw.h"
#include "WordList.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 HugeFileSize = 100 * 1024 * 1024;

QString wordListPath(const Trainer &trainer)
{
    return trainer.wordFilePath(QStringLiteral("WyrazyU.Txt"));
}

// The two other lists, so that the learner can switch away from the broken one.
Trainer::Files otherLists()
{
    Trainer::Files files = Trainer::standardLists();
    files.remove(QStringLiteral("WyrazyU.Txt"));
    return files;
}

// Puts the hostile thing in place of the list; false when it cannot be made here.
bool makeHostile(const QString &kind, const QString &path, const QByteArray &content)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "file")
        return writeFile(path, content);
    if (kind == "huge file") { // sparse: 100 MB of zero bytes, none of them a CR
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(HugeFileSize);
    }
    if (kind == "folder")
        return ::mkdir(name.constData(), 0755) == 0;
    if (kind == "no read permission")
        return writeFile(path, Trainer::wordFile({"g*ra*ó"})) && ::chmod(name.constData(), 0) == 0;
    if (kind == "dangling link")
        return ::symlink("WyrazyU.old", name.constData()) == 0;
    if (kind == "named pipe")
        return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == "link to /dev/zero")
        return ::symlink("/dev/zero", name.constData()) == 0;
    return false;
}

// The largest and the present resident size of the process, in kB.
qint64 memoryKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets VmHWM start again from the present resident size.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace

class HostileFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The first window of the process loads fonts and styles; the rows measure what comes after.
        Trainer warmUp;
        warmUp.start();
    }

    void init()
    {
        // At this time of day a draw lands on entry 80 of a list of 255, on entry 2 of 6.
        SetDrawClock([] { return QTime(13, 37, 0, 500); });
    }

    void inPlaceOfTheWordList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("startError"); // empty: the start-up goes through
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("firstWord"); // what the next-word hotspot shows
        QTest::addColumn<QByteArray>("fullWord");  // and an answer to it

        QByteArray threeHundredLines;
        for (int line = 1; line <= 300; ++line)
            threeHundredLines += "w" + QByteArray::number(line) + "*x*u\r\n";
        const QByteArray empty;
        const QString fine;

        QTest::newRow("empty") << "file" << empty << fine << 0 << empty << empty;
        QTest::newRow("one byte") << "file" << QByteArray("g") << fine << 1 << QByteArray("g_") << QByteArray("g");
        QTest::newRow("only CRs") << "file" << QByteArray("\r\r\r\r\r") << fine << 5 << QByteArray("_") << empty;
        QTest::newRow("only a star") << "file" << QByteArray("*") << fine << 1 << QByteArray("_") << empty;
        const QByteArray zero(1, '\0');
        QTest::newRow("0x00 first") << "file" << zero + "g*ra*\xF3\r\nk*ra*u\r\n" << fine << 2 << zero + "g_ra"
                                    << zero + "g\xF3ra";
        QTest::newRow("0x1A first") << "file" << QByteArray("\x1Ag*ra*\xF3\r\n") << fine << 0 << empty << empty;
        QTest::newRow("300 lines") << "file" << threeHundredLines << fine << 255 << QByteArray("w80_x")
                                   << QByteArray("w80ux");
        QTest::newRow("100 MB without a CR") << "huge file" << empty << "File access denied." << 0 << empty << empty;
        QTest::newRow("folder") << "folder" << empty << "File access denied." << 0 << empty << empty;
        QTest::newRow("no read permission")
            << "no read permission" << empty << "File access denied." << 0 << empty << empty;
        QTest::newRow("dangling link") << "dangling link" << empty << "File not found." << 0 << empty << empty;
        QTest::newRow("named pipe") << "named pipe" << empty << "File access denied." << 0 << empty << empty;
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << empty << "File access denied." << 0 << empty
                                           << empty;
    }

    void inPlaceOfTheWordList()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, startError);
        QFETCH(int, count);
        QFETCH(QByteArray, firstWord);
        QFETCH(QByteArray, fullWord);

        Trainer trainer(otherLists());
        QVERIFY(makeHostile(kind, wordListPath(trainer), content));
        std::optional<PermissionBits> permissionBits;
        if (kind == "no read permission" && !permissionBits.emplace().enforced())
            QSKIP("running as root without the means to be held to permission bits");

        // Whatever the file's size, the start-up costs far less memory than 100 MB.
        resetPeakMemory();
        const qint64 residentBefore = memoryKb("VmRSS:");
        trainer.start();
        const qint64 peakGrowthKb = memoryKb("VmHWM:") - residentBefore;
        QVERIFY2(peakGrowthKb < 20 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(peakGrowthKb)));

        if (startError.isEmpty()) {
            QCOMPARE(trainer.errors, QStringList());
            QCOMPARE(differencesFrom(MainWindowState::Started), QStringList());
        } else {
            QCOMPARE(trainer.errors, QStringList{startError});
            QCOMPARE(differencesFrom(MainWindowState::FailedStart), QStringList());
        }
        QCOMPARE(int(quiz().words().Count), count);

        click(FGlowne->LNastepnyWyraz);
        if (count == 0) {
            QCOMPARE(trainer.errors.last(), QStringLiteral("Lista wyrazów jest pusta."));
        } else {
            QCOMPARE(FGlowne->LWyraz->caption(), firstWord);
            click(FGlowne->LButRight);
            QCOMPARE(FGlowne->LWyraz->caption(), fullWord);
            QVERIFY(FGlowne->LNastepnyWyraz->isEnabled());
        }

        // The learner switches to another word set, and the trainer works as ever.
        const qsizetype errorsBefore = trainer.errors.size();
        whenModal([](QWidget *) {
            Fustawienia->R3->setItemIndex(1);
            click(Fustawienia->LButZmien);
        });
        click(FGlowne->LUstawienia);
        QCOMPARE(trainer.errors.size(), errorsBefore);
        QVERIFY(!Fustawienia->isVisible());
        QCOMPARE(FGlowne->LWyraz->caption(), text("Pracuj jeszcze"));
        QCOMPARE(int(quiz().words().Count), 6);
        click(FGlowne->LNastepnyWyraz); // entry 2 of 6 at this time of day
        QCOMPARE(FGlowne->LWyraz->caption(), text("bo_ater"));
        QVERIFY(FGlowne->LButLeft->isEnabled());
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("bohater"));
    }

    // A list saved by another editor is read as the teacher wrote it, and the right
    // answer is judged right.
    void listSavedByAnotherEditor_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QString lines = QStringLiteral("g*ra*ó\nk*ra*u\nkr*l*ó\n");
        const QString crLfLines = QString(lines).replace(QLatin1String("\n"), QLatin1String("\r\n"));
        QStringEncoder littleEndian(QStringEncoder::Utf16LE);
        QStringEncoder bigEndian(QStringEncoder::Utf16BE);
        QTest::newRow("UTF-8, LF") << lines.toUtf8();
        QTest::newRow("UTF-8 with BOM, LF") << "\xEF\xBB\xBF" + lines.toUtf8();
        QTest::newRow("UTF-16 LE, CR LF") << "\xFF\xFE" + QByteArray(littleEndian(crLfLines));
        QTest::newRow("UTF-16 BE, CR LF") << "\xFE\xFF" + QByteArray(bigEndian(crLfLines));
        QTest::newRow("Windows-1250, LF") << text("g*ra*ó\nk*ra*u\nkr*l*ó\n");
    }

    void listSavedByAnotherEditor()
    {
        QFETCH(QByteArray, content);
        Trainer trainer(otherLists());
        QVERIFY(writeFile(wordListPath(trainer), content));
        trainer.start();
        QCOMPARE(trainer.errors, QStringList());
        QCOMPARE(int(quiz().words().Count), 3);
        click(FGlowne->LNastepnyWyraz); // three entries: always the first
        QCOMPARE(FGlowne->LWyraz->caption(), text("g_ra"));
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
    }

    // Without a Dane folder the message is "Invalid filename", also when a file has its name.
    void fileInPlaceOfTheFolder()
    {
        Trainer trainer(Trainer::Files{});
        QVERIFY(writeFile(trainer.workDir() + QStringLiteral("/Dane"), Trainer::wordFile({"g*ra*ó"})));
        trainer.start();
        QCOMPARE(trainer.errors, QStringList{"Invalid filename."});
        QCOMPARE(differencesFrom(MainWindowState::FailedStart), QStringList());
        click(FGlowne->LNastepnyWyraz);
        QCOMPARE(trainer.errors.last(), QStringLiteral("Lista wyrazów jest pusta."));
    }
};

QTEST_MAIN(HostileFilesTest)
#include "tst_hostilefiles.moc"
