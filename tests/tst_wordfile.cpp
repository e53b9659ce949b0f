// Reading word files: the line rules, the field splitter, the errors, and the draw.

#include "Cp1250.h"
#include "Errors.h"
#include "Trainer.h"
#include "WordDraw.h"
#include "WordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

// Puts in place of the word file's descriptor one that reads data and then meets
// memory that is not mapped: a short read of readable bytes, then EIO.
WordFileOpened readsAsUnmappedMemory(const QByteArray &data, qsizetype readable)
{
    return [data, readable](int fd) {
        const long page = ::sysconf(_SC_PAGESIZE);
        auto *pages = static_cast<char *>(::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ::munmap(pages + page, page);
        char *start = pages + page - readable;
        std::memcpy(start, data.constData(), readable);
        const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        ::lseek(memory, off_t(reinterpret_cast<quintptr>(start)), SEEK_SET);
        ::dup2(memory, fd);
        ::close(memory);
    };
}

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

private slots:
    void cleanup()
    {
        SetWordFileOpened({});
    }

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
        QTest::newRow("no CR at all: LF ends a line")
            << bytes("a*b*c\nd*e*f\ng*h*ijklmno\n") << QStringList{"a|b|c", "d|e|f", "g|h|ijklmno"};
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

    void nothingReadEmptiesTheList_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << "file" << QByteArray();
        QTest::newRow("0x1A first") << "file" << QByteArray("\x1A" "a*b*c\r\n");
        QTest::newRow("missing file") << "missing" << QByteArray();
        QTest::newRow("folder in place of the file") << "folder" << QByteArray();
    }

    // No words of the list loaded before stay to be asked under another word set's buttons.
    void nothingReadEmptiesTheList()
    {
        QFETCH(QString, setup);
        QFETCH(QByteArray, content);
        TWordList list;
        ReadWordFile(write(bytes("g*ra*ó\r\nk*ra*u\r\n"), QStringLiteral("first.txt")), list);
        const QString path = m_dir.filePath(QStringLiteral("nothing-") + QTest::currentDataTag());
        if (setup == "file")
            write(content, QFileInfo(path).fileName());
        else if (setup == "folder")
            QVERIFY(QDir().mkpath(path));
        const bool fails = setup != "file";
        try {
            ReadWordFile(path, list);
            QVERIFY(!fails);
        } catch (const InOutError &) {
            QVERIFY(fails);
        }
        QCOMPARE(int(list.Count), 0);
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
        QTest::newRow("larger than 1 MiB") << "over 1 MiB" << "File access denied";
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
        else if (setup == "unreadable") {
            write("g*ra*\xF3\r\n", setup);
            SetWordFileOpened(readsAsUnmappedMemory({}, 0));
        }
        else if (setup == "over 1 MiB")
            QVERIFY(QFile(write({}, setup)).resize(MaxWordFileSize + 1)); // sparse
        if (setup != "nofolder")
            QCOMPARE(readError(path), message);
    }

    void sizeBound_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("exactly 1 MiB is read") << MaxWordFileSize << 1;
        QTest::newRow("empty") << qint64(0) << 0;
    }

    // A sparse file of zero bytes: no line end, so one entry of its first 20 bytes.
    void sizeBound()
    {
        QFETCH(qint64, size);
        QFETCH(int, count);
        const QString path = write({});
        QVERIFY(QFile(path).resize(size));
        TWordList list;
        ReadWordFile(path, list);
        QCOMPARE(int(list.Count), count);
        if (count == 1)
            QCOMPARE(list[1].Before.text(), QByteArray(20, '\0'));
    }

    // A file that grows while it is read is read up to the size it had when opened.
    void growingFileIsReadToItsOpeningSize()
    {
        const QString path = write(bytes("g*ra*ó\r\nk*ra*u\r\n"));
        SetWordFileOpened([path](int) {
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write("b*ty*u\r\nd*ach*u\r\n");
        });
        TWordList list;
        ReadWordFile(path, list);
        QCOMPARE(QFileInfo(path).size(), qint64(16 + 17));
        QCOMPARE(entriesOf(list), (QStringList{"g|ra|ó", "k|ra|u"}));
    }

    // The data stops being readable in the middle of the third line.
    void readErrorKeepsTheLinesRead()
    {
        const QByteArray readable = bytes("g*ra*ó\r\nk*ra*u\r\nmo*e");
        const QString path = write(readable + bytes("*rz\r\nb*ty*u\r\n"));
        TWordList list;
        list[3].Before.length = 5; // left from an earlier list
        SetWordFileOpened(readsAsUnmappedMemory(readable, readable.size()));
        try {
            ReadWordFile(path, list);
            QFAIL("the read error was not raised");
        } catch (const InOutError &error) {
            QCOMPARE(error.message(), QStringLiteral("I/O error 5"));
        }
        QCOMPARE(entriesOf(list), (QStringList{"g|ra|ó", "k|ra|u"}));
        QCOMPARE(list[3].Before.length, std::uint8_t(5)); // the third line was not read to its end
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<char>("lineEnd");
        QTest::addColumn<int>("replaced");
        const auto utf16 = [](const QString &text, bool littleEndian, bool mark = true) {
            QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
            const QByteArray bytes = encoder(text);
            if (!mark)
                return bytes;
            return (littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + bytes;
        };
        const QByteArray bom("\xEF\xBB\xBF");
        const QStringList goraKura{"g|ra|ó", "k|ra|u"};
        using E = WordFileEncoding;

        QTest::newRow("UTF-8") << QByteArray("g*ra*ó\r\nk*ra*u\r\n") << goraKura << int(E::Utf8) << '\r' << 0;
        QTest::newRow("UTF-8, LF") << QByteArray("g*ra*ó\nk*ra*u\n") << goraKura << int(E::Utf8) << '\n' << 0;
        QTest::newRow("UTF-8 BOM") << bom + "g*ra*ó\r\nk*ra*u" << goraKura << int(E::Utf8Bom) << '\r' << 0;
        QTest::newRow("UTF-8 BOM, plain ASCII") << bom + "k*ra*u\n" << QStringList{"k|ra|u"} << int(E::Utf8Bom)
                                                << '\n' << 0;
        QTest::newRow("UTF-16 LE BOM") << utf16("g*ra*ó\r\nk*ra*u\r\n", true) << goraKura << int(E::Utf16Le) << '\r'
                                       << 0;
        QTest::newRow("UTF-16 BE BOM") << utf16("g*ra*ó\nk*ra*u\n", false) << goraKura << int(E::Utf16Be) << '\n'
                                       << 0;
        QTest::newRow("UTF-16 LE without BOM") << utf16("g*ra*ó\r\nk*ra*u\r\n", true, false) << goraKura
                                               << int(E::Utf16LeNoBom) << '\r' << 0;
        QTest::newRow("UTF-16 BE without BOM") << utf16("źr*dło*ó\n", false, false) << QStringList{"źr|dło|ó"}
                                               << int(E::Utf16BeNoBom) << '\n' << 0;
        QTest::newRow("UTF-8, accents combined with their letters")
            << QStringLiteral("źr*dło*ó\r\ng*ra*ó\r\n").normalized(QString::NormalizationForm_D).toUtf8()
            << QStringList{"źr|dło|ó", "g|ra|ó"} << int(E::Utf8) << '\r' << 0;
        QTest::newRow("ISO-8859-2") << QByteArray("\xBCr*d\xB3o*\xF3\r\nm\xB1*ka*\r\n\xA6l*ad*u\r\n")
                                    << QStringList{"źr|dło|ó", "mą|ka|", "Śl|ad|u"} << int(E::Latin2) << '\r' << 0;
        QTest::newRow("Windows-1250 letters beside a ±") << bytes("ś*m*ó ±\r\nk*ra*u\r\n")
                                                         << QStringList{"ś|m|ó ±", "k|ra|u"} << int(E::Cp1250)
                                                         << '\r' << 0;
        QTest::newRow("Windows-1250, LF") << bytes("g*ra*ó\nk*ra*u\n") << goraKura << int(E::Cp1250) << '\n' << 0;
        QTest::newRow("Windows-1250, CR LF") << bytes("g*ra*ó\r\nk*ra*u\r\n") << goraKura << int(E::Cp1250) << '\r'
                                             << 0;
        QTest::newRow("mixed: a lone LF among CR LF is a byte")
            << bytes("g*ra*ó\r\nk*ra\nb*u\r\n") << QStringList{"g|ra|ó", "k|ra\nb|u"} << int(E::Cp1250) << '\r' << 0;
        QTest::newRow("Windows-1250 with a lone LF and 0x1A")
            << bytes("g*ra*ó\r\n\nk*ra*u\r\n\x1A" "b*ty*u\r\n") << QStringList{"g|ra|ó", "\nk|ra|u"}
            << int(E::Cp1250) << '\r' << 0;
        QTest::newRow("UTF-8 characters outside Windows-1250")
            << QByteArray("ж*uk*u\r\nk*ra*u 😀\r\n") << QStringList{"?|uk|u", "k|ra|u ?"} << int(E::Utf8) << '\r'
            << 2;
        QTest::newRow("two UTF-8 files joined, a BOM at the join")
            << bom + "g*ra*ó\r\n" + bom + "k*ra*u\r\n" << goraKura << int(E::Utf8Bom) << '\r' << 0;
        QTest::newRow("invisible characters copied from a web page")
            << QStringLiteral("g*ra*ó\u200B\r\n\u200Fk*r\u200Ea*u\u202B\r\n").toUtf8() << goraKura << int(E::Utf8) << '\r'
            << 0;
        QTest::newRow("UTF-16 files joined, a BOM at the join")
            << utf16("g*ra*ó\r\n", true) + utf16("k*ra*u\r\n", true) << goraKura << int(E::Utf16Le) << '\r' << 0;
        QTest::newRow("broken UTF-8 after a BOM") << bom + "g*ra*\xF3\r\n" << QStringList{"g|ra|?"}
                                                 << int(E::Utf8Bom) << '\r' << 1;
        QTest::newRow("20 bytes after conversion are used whole")
            << QByteArray("łóżkołóżko*łóżkołó*ż\r\n") << QStringList{"łóżkołóżko|łóżkołó|ż"} << int(E::Utf8) << '\r'
            << 0;
        QTest::newRow("the 21st converted byte is cut")
            << QByteArray("łóżkołóżko*łóżkołó*rz\r\n") << QStringList{"łóżkołóżko|łóżkołó|r"} << int(E::Utf8) << '\r'
            << 0;
    }

    void encodings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        QFETCH(int, encoding);
        QFETCH(char, lineEnd);
        QFETCH(int, replaced);
        TWordList list;
        const WordFileText text = ReadWordFile(write(content), list);
        QCOMPARE(entriesOf(list), entries);
        QCOMPARE(int(text.encoding), encoding);
        QCOMPARE(int(text.lineEnd), int(lineEnd));
        QCOMPARE(text.replaced, replaced);
    }

    // A UTF-8 file with a few lines that are not UTF-8 keeps its UTF-8 lines; each of
    // the others is read on its own and named.
    void mostlyUtf8_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QList<int>>("notUtf8Lines");
        using E = WordFileEncoding;
        const QByteArray utf8Lines("g*ra*ó\r\nr*ża*ó\r\n");
        QTest::newRow("a Windows-1250 line") << utf8Lines + bytes("p*łapka*u\r\n")
                                             << QStringList{"g|ra|ó", "r|ża|ó", "p|łapka|u"} << int(E::Utf8)
                                             << QList<int>{3};
        QTest::newRow("a line cut inside a letter") << utf8Lines + "m*ż*\xC3\r\nk*ra*u\r\n"
                                                    << QStringList{"g|ra|ó", "r|ża|ó", "m|ż|?", "k|ra|u"}
                                                    << int(E::Utf8) << QList<int>{3};
        QTest::newRow("an ISO-8859-2 line, LF") << QByteArray("g*ra*ó\nr*ża*ó\n\xBCr*d\xB3o*\xF3\n")
                                                << QStringList{"g|ra|ó", "r|ża|ó", "źr|dło|ó"} << int(E::Utf8)
                                                << QList<int>{3};
        QTest::newRow("Windows-1250 with one pair that is a UTF-8 letter")
            << bytes("Ół*k*u\r\ng*ra*ó\r\nr*ża*ó\r\n") << QStringList{"Ół|k|u", "g|ra|ó", "r|ża|ó"}
            << int(E::Cp1250) << QList<int>{};
    }

    void mostlyUtf8()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        QFETCH(int, encoding);
        QFETCH(QList<int>, notUtf8Lines);
        TWordList list;
        const WordFileText text = ReadWordFile(write(content), list);
        QCOMPARE(entriesOf(list), entries);
        QCOMPARE(int(text.encoding), encoding);
        QCOMPARE(text.notUtf8Lines, notUtf8Lines);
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
        TWordList list;
        ReadWordFile(write(bytes("g*ra*ó\r\n\r\nk*ra*u\r\n")), list);
        QCOMPARE(MaskedWord(list[1]), bytes("g_ra"));
        QCOMPARE(FullWord(list[1]), bytes("góra"));
        QCOMPARE(MaskedWord(list[2]), QByteArray("_"));
        QCOMPARE(FullWord(list[2]), QByteArray());
        // A shorter list leaves the slots above its Count as they were.
        ReadWordFile(write(bytes("b*t*u\r\n")), list);
        QCOMPARE(int(list.Count), 1);
        QCOMPARE(FullWord(list[1]), bytes("but"));
        QCOMPARE(FullWord(list[3]), bytes("kura"));
        QCOMPARE(MaskedWord(list[400]), QByteArray("_")); // never filled
    }
};

QTEST_GUILESS_MAIN(WordFileTest)
#include "tst_wordfile.moc"
