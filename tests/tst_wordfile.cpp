// Reading word files: the line rules, the field splitter, the errors, and the draw.

#include "Cp1250.h"
#include "Errors.h"
#include "ProckiU/WordList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An entry as "Before|After|Missing" in readable text.
QString describe(const TWordEntry &entry)
{
    return Cp1250::toUnicode(entry.Before.text()) + QLatin1Char('|') + Cp1250::toUnicode(entry.After.text())
        + QLatin1Char('|') + Cp1250::toUnicode(entry.Missing.text());
}

QStringList entriesOf(const TWordList &list)
{
    QStringList entries;
    for (int i = 1; i <= list.Count; ++i)
        entries << describe(list[i]);
    return entries;
}

QByteArray bytes(const char *utf8)
{
    return cp1250(utf8);
}

// Watches reads of one file through fanotify: lets the first reads through and refuses
// the rest (the read fails with EPERM) until the object goes.
class ReadRefusal
{
public:
    ReadRefusal(const QString &path, int readsAllowed)
    {
        m_group = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
        if (m_group < 0)
            return;
        if (::fanotify_mark(m_group, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, QFile::encodeName(path).constData())
            != 0) {
            ::close(m_group);
            m_group = -1;
            return;
        }
        m_answering = std::thread([this, readsAllowed] { answer(readsAllowed); });
    }

    ~ReadRefusal()
    {
        if (m_group < 0)
            return;
        m_done = true;
        m_answering.join();
        ::close(m_group);
    }

    bool watching() const { return m_group >= 0; }

private:
    void answer(int readsAllowed)
    {
        while (!m_done) {
            pollfd ready{m_group, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            alignas(fanotify_event_metadata) char buffer[4096];
            const ssize_t got = ::read(m_group, buffer, sizeof buffer);
            auto *event = reinterpret_cast<fanotify_event_metadata *>(buffer);
            for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                const fanotify_response response{event->fd, readsAllowed-- > 0 ? FAN_ALLOW : FAN_DENY};
                [[maybe_unused]] const auto written = ::write(m_group, &response, sizeof response);
                ::close(event->fd);
            }
        }
    }

    int m_group = -1;
    std::atomic<bool> m_done = false;
    std::thread m_answering;
};

} // namespace

class WordFileTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QByteArray &content, const QString &name = QStringLiteral("list.txt"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write fixture");
        return path;
    }

    QString readError(const QString &path)
    {
        TWordList list;
        try {
            ReadWordFile(path, list);
        } catch (const InOutError &error) {
            return error.message();
        }
        return QStringLiteral("no error");
    }

private slots:
    void lineRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("gap, after, filling") << bytes("g*ra*ó\r\n") << QStringList{"g|ra|ó"};
        QTest::newRow("run of stars is one separator") << bytes("mo**e*rz\r\n") << QStringList{"mo|e|rz"};
        QTest::newRow("leading star gives no empty field") << bytes("*cho*u\r\n") << QStringList{"cho|u|"};
        QTest::newRow("only 20 bytes of a line are used")
            << bytes("abcdefghij*klmnopqrs*tuvwx\r\nb*c*d\r\n") << QStringList{"abcdefghij|klmnopqrs|", "b|c|d"};
        QTest::newRow("blank after the filling is kept") << bytes("g*ra*ó \r\n") << QStringList{"g|ra|ó "};
        QTest::newRow("fourth field is dropped") << bytes("a*b*c*d\r\n") << QStringList{"a|b|c"};
        QTest::newRow("empty line inside makes an empty entry")
            << bytes("a*b*c\r\n\r\nd*e*f\r\n") << QStringList{"a|b|c", "||", "d|e|f"};
        QTest::newRow("LF only: one line of 20 bytes")
            << bytes("a*b*c\nd*e*f\ng*h*ijklmno\n") << QStringList{"a|b|c\nd"};
        QTest::newRow("CR alone ends a line") << bytes("a*b*c\rd*e*f") << QStringList{"a|b|c", "d|e|f"};
        QTest::newRow("LF after CR LF is an ordinary byte") << bytes("a*b*c\r\n\nd*e*f\r\n")
                                                           << QStringList{"a|b|c", "\nd|e|f"};
        QTest::newRow("one extra empty line adds one empty entry") << bytes("a*b*c\r\n\r\n")
                                                                  << QStringList{"a|b|c", "||"};
        QTest::newRow("last line without line end") << bytes("a*b*c\r\nd*e*f") << QStringList{"a|b|c", "d|e|f"};
        QTest::newRow("0x1A ends the data") << bytes("a*b*c\r\n\x1A" "d*e*f\r\n") << QStringList{"a|b|c"};
        QTest::newRow("0x1A inside a line") << bytes("ab\x1A" "cd\r\n") << QStringList{"ab||"};
        QTest::newRow("blanks and tabs are kept") << bytes(" a\t* b *c\r\n") << QStringList{" a\t| b |c"};
    }

    void lineRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        TWordList list;
        ReadWordFile(write(content), list);
        QCOMPARE(entriesOf(list), entries);
    }

    void nothingToReadKeepsTheLoadedList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("0x1A first") << QByteArray("\x1A" "a*b*c\r\n");
    }

    void nothingToReadKeepsTheLoadedList()
    {
        QFETCH(QByteArray, content);
        TWordList list;
        ReadWordFile(write(bytes("g*ra*ó\r\nk*ra*u\r\n"), QStringLiteral("first.txt")), list);
        ReadWordFile(write(content), list);
        QCOMPARE(entriesOf(list), (QStringList{"g|ra|ó", "k|ra|u"}));
    }

    void shorterListLeavesTheLongerTail()
    {
        TWordList list;
        ReadWordFile(write(bytes("a*b*c\r\nd*e*f\r\ng*h*i\r\n"), QStringLiteral("long.txt")), list);
        ReadWordFile(write(bytes("x*y*z\r\n")), list);
        QCOMPARE(int(list.Count), 1);
        QCOMPARE(describe(list[1]), QStringLiteral("x|y|z"));
        QCOMPARE(describe(list[3]), QStringLiteral("g|h|i"));
    }

    // A watcher lets the first read of the file through and refuses every later one, so
    // the reading fails in the middle of the third line.
    void readErrorKeepsTheLinesRead()
    {
        const QString path = write(bytes("g*ra*ó\r\nk*ra*u\r\nb*t"));
        TWordList list;
        ReadWordFile(write(bytes("a*b*c\r\nd*e*f\r\ng*h*i\r\nj*k*l\r\n"), QStringLiteral("long.txt")), list);
        ReadRefusal refusal(path, 1);
        if (!refusal.watching())
            QSKIP("the file access watcher needs root");
        QString message;
        try {
            ReadWordFile(path, list);
        } catch (const InOutError &error) {
            message = error.message();
        }
        QCOMPARE(message, QStringLiteral("File access denied"));
        QCOMPARE(int(list.Count), 2);
        QCOMPARE(entriesOf(list), (QStringList{"g|ra|ó", "k|ra|u"}));
        // The line being read when the error came is not stored.
        QCOMPARE(describe(list[3]), QStringLiteral("g|h|i"));
    }

    void stopsAfter255Lines()
    {
        QByteArray content;
        for (int line = 1; line <= 300; ++line)
            content += "w" + QByteArray::number(line) + "*x*u\r\n";
        TWordList list;
        ReadWordFile(write(content), list);
        QCOMPARE(int(list.Count), 255);
        QCOMPARE(describe(list[255]), QStringLiteral("w255|x|u"));
        QCOMPARE(list[256].Before.length, std::uint8_t(0));
    }

    void fieldSplitter_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("first field") << QByteArray("g*ra*x") << QByteArray("g") << QByteArray("*ra*x");
        QTest::newRow("skips leading stars") << QByteArray("**ra*x") << QByteArray("ra") << QByteArray("*x");
        QTest::newRow("last field") << QByteArray("*x") << QByteArray("x") << QByteArray();
        QTest::newRow("only stars") << QByteArray("***") << QByteArray() << QByteArray();
        QTest::newRow("empty line") << QByteArray() << QByteArray() << QByteArray();
    }

    void fieldSplitter()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, rest);
        Field taken;
        taken.length = 7; // left from an earlier use
        TakeField(line, taken);
        QCOMPARE(taken.text(), field);
        QCOMPARE(line, rest);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing" << "File not found";
        QTest::newRow("missing folder") << "nofolder" << "Invalid filename";
        QTest::newRow("folder in place of the file") << "folder" << "File access denied";
        QTest::newRow("named pipe") << "pipe" << "File access denied";
        QTest::newRow("link to a device") << "device" << "File access denied";
        QTest::newRow("dangling link") << "dangling" << "File not found";
        QTest::newRow("unreadable data") << "unreadable" << "I/O error 5";
    }

    void errors()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(setup);
        if (setup == "missing")
            QFile::remove(path);
        else if (setup == "nofolder")
            QCOMPARE(readError(m_dir.filePath("NoSuchFolder/WyrazyU.Txt")), message);
        else if (setup == "folder")
            QDir(m_dir.path()).mkdir(setup);
        else if (setup == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (setup == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (setup == "dangling")
            QVERIFY(QFile::link(m_dir.filePath("gone"), path));
        else if (setup == "unreadable")
            QVERIFY(QFile::link("/proc/self/mem", path)); // a regular file whose first page cannot be read
        if (setup != "nofolder")
            QCOMPARE(readError(path), message);
    }

    void draw_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("index");
        QTest::newRow("three entries, always the first") << 3 << QTime(12, 0) << 1;
        QTest::newRow("ten at midnight") << 10 << QTime(0, 0) << 1;
        QTest::newRow("ten in the morning") << 10 << QTime(8, 30, 15, 250) << 6;
        QTest::newRow("ten at the last millisecond") << 10 << QTime(23, 59, 59, 999) << 6;
        QTest::newRow("255 after lunch") << 255 << QTime(13, 37, 0, 500) << 80;
        QTest::newRow("255 early") << 255 << QTime(6, 5, 4, 3) << 72;
        QTest::newRow("100 in the evening") << 100 << QTime(17, 45, 30, 123) << 38;
        QTest::newRow("two entries") << 2 << QTime(9, 0) << 1;
        QTest::newRow("one entry") << 1 << QTime(9, 0) << 1;
        QTest::newRow("empty list has no index") << 0 << QTime(9, 0) << 0;
    }

    void draw()
    {
        QFETCH(int, count);
        QFETCH(QTime, time);
        QFETCH(int, index);
        TWordList list;
        list.Count = static_cast<std::uint8_t>(count);
        SetDrawClock([time] { return time; });
        QCOMPARE(DrawWordIndex(list), index);
        SetDrawClock({});
    }

    void drawNeverAsksTheLastTwo()
    {
        TWordList list;
        list.Count = 10;
        QSet<int> seen;
        for (int ms = 0; ms < 24 * 3600 * 1000; ms += 7919) {
            SetDrawClock([ms] { return QTime::fromMSecsSinceStartOfDay(ms); });
            seen.insert(DrawWordIndex(list));
        }
        SetDrawClock({});
        QCOMPARE(seen, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    void textsOfAnEntry()
    {
        Words = TWordList();
        ReadWordFile(write(bytes("g*ra*ó\r\n\r\nk*ra*u\r\n")), Words);
        QCOMPARE(MaskedWord(1), bytes("g_ra"));
        QCOMPARE(FullWord(1), bytes("góra"));
        QCOMPARE(MaskedWord(2), QByteArray("_"));
        QCOMPARE(FullWord(2), QByteArray());
        // A shorter list leaves the slots above its Count as they were, and they read so.
        ReadWordFile(write(bytes("b*t*u\r\n")), Words);
        QCOMPARE(int(Words.Count), 1);
        QCOMPARE(FullWord(1), bytes("but"));
        QCOMPARE(FullWord(3), bytes("kura"));
        QCOMPARE(MaskedWord(400), QByteArray("_")); // never filled
        // Only an index outside the 400 slots reads as an empty entry.
        for (int outside : {0, -1, 401})
            QCOMPARE(FullWord(outside) + MaskedWord(outside), QByteArray("_"));
    }

    void wordSetPaths()
    {
        BaseDir = QStringLiteral("/home/ola");
        QCOMPARE(WordSetPath(1), QStringLiteral("/home/ola/Dane/WyrazyU.Txt"));
        QCOMPARE(WordSetPath(2), QStringLiteral("/home/ola/Dane/WyrazyH.Txt"));
        QCOMPARE(WordSetPath(3), QStringLiteral("/home/ola/Dane/WyrazyRZ.Txt"));
        Words.Count = 5;
        WordSet = 4;
        LoadWordSet(); // no file for this set: nothing is loaded, nothing fails
        QCOMPARE(int(Words.Count), 5);
    }
};

QTEST_GUILESS_MAIN(WordFileTest)
#include "tst_wordfile.moc"
