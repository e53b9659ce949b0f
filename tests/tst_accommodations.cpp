#include "Accommodations.h"
#include "ChildSettings.h"
#include "Errors.h"
#include "PermissionBits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>

Q_DECLARE_METATYPE(Accommodations)

// A child's accommodations as the file in the child's folder keeps them: what the tool
// writes the trainer reads back, and what a parent edits by hand costs only its bad lines.
class TestAccommodations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_child;

    QString path() const { return m_child.filePath(Accommodations::FileName); }

    bool writeByHand(const QByteArray &bytes) const
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QByteArray onDisk() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static Accommodations with(Accommodations::Time time, bool largeLetters = false, bool noGrade = false,
                               bool colour = false)
    {
        Accommodations a;
        a.time = time;
        a.largeLetters = largeLetters;
        a.noGrade = noGrade;
        a.colour = colour;
        return a;
    }

private slots:
    void cleanup()
    {
        QFile::remove(path());
        QFile::remove(m_child.filePath(ChildSettings::FileName));
    }

    void writtenAndReadBack_data()
    {
        using T = Accommodations::Time;
        QTest::addColumn<Accommodations>("set");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("one and a half") << with(T::OneAndHalf) << 1.5 << QStringList{QStringLiteral("więcej czasu ×1,5")};
        QTest::newRow("double and colour") << with(T::Double, false, false, true) << 2.0
                                           << QStringList{QStringLiteral("więcej czasu ×2"), QStringLiteral("kolor liter")};
        QTest::newRow("no limit") << with(T::NoLimit) << 0.0 << QStringList{QStringLiteral("bez limitu czasu")};
        QTest::newRow("large letters alone") << with(T::Usual, true) << 1.0 << QStringList{QStringLiteral("większe litery")};
        QTest::newRow("no grade alone") << with(T::Usual, false, true) << 1.0 << QStringList{QStringLiteral("bez oceny")};
        QTest::newRow("all of them") << with(T::NoLimit, true, true, true) << 0.0
                                     << QStringList{QStringLiteral("bez limitu czasu"), QStringLiteral("większe litery"),
                                                    QStringLiteral("kolor liter"), QStringLiteral("bez oceny")};
    }

    void writtenAndReadBack()
    {
        QFETCH(Accommodations, set);
        QFETCH(double, factor);
        QFETCH(QStringList, words);
        QVERIFY(set.any());
        set.write(m_child.path());
        const Accommodations read = Accommodations::read(m_child.path());
        QVERIFY(read == set);
        QCOMPARE(read.timeFactor(), factor);
        QCOMPARE(read.described(), words);
    }

    // In CR LF lines: an older Notepad shows a file of LF alone as one long line.
    void theFileIsOneKeyALineThatAParentCanRead()
    {
        with(Accommodations::Time::OneAndHalf, true, true, true).write(m_child.path());
        QCOMPARE(onDisk(), QByteArray("# Dostosowania ucznia. Zmienia je: pisomir-lista uczniowie dostosuj\r\n"
                                      "czas=1.5\r\nduze-litery=tak\r\nbez-oceny=tak\r\nkolor=tak\r\n"));
    }

    void aMissingFileIsNoAccommodations()
    {
        const Accommodations none = Accommodations::read(m_child.path());
        QVERIFY(!none.any());
        QCOMPARE(none.timeFactor(), 1.0);
        QVERIFY(none.described().isEmpty());
        QVERIFY(!Accommodations::read(m_child.filePath(QStringLiteral("nie-ma-takiego"))).any());
    }

    void aHandEditedFile_data()
    {
        using T = Accommodations::Time;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Accommodations>("read");
        QTest::newRow("blanks, capitals and CR LF")
            << QByteArray("  Czas = 2 \r\n\r\nDUZE-LITERY=Tak\r\n\tkolor =TAK\t\r\n") << with(T::Double, true, false, true);
        QTest::newRow("a decimal comma") << QByteArray("czas=1,5\n") << with(T::OneAndHalf);
        QTest::newRow("a decimal point") << QByteArray("czas=1.5") << with(T::OneAndHalf);
        QTest::newRow("no limit in capitals") << QByteArray("czas=BEZ\n") << with(T::NoLimit);
        QTest::newRow("a typo in a value costs that line only")
            << QByteArray("czas=3\nduze-litery=tak\nbez-oceny=tka\nkolor=tak\n") << with(T::Usual, true, false, true);
        QTest::newRow("a typo does not undo the line before it")
            << QByteArray("kolor=tak\nkolor=tk\nczas=2\nczas=dwa\n") << with(T::Double, false, false, true);
        QTest::newRow("a typo in a key, a line without =, comments")
            << QByteArray("# od mamy\nkolr=tak\nbez oceny\nbez-oceny=tak\n  # czas=2\n") << with(T::Usual, false, true);
        QTest::newRow("nie takes one back, 1 the time")
            << QByteArray("czas=2\nkolor=tak\nczas=1\nkolor=nie\nduze-litery=tak\n") << with(T::Usual, true);
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" "czas=bez\n") << with(T::NoLimit);
        QStringEncoder notepadUnicode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 from Notepad") << QByteArray(notepadUnicode.encode(u"czas=2\r\nkolor=tak\r\n"))
                                             << with(T::Double, false, false, true);
        QTest::newRow("a comment in Windows-1250") << QByteArray("# dla \xA3ucji\r\nbez-oceny=tak\r\n")
                                                  << with(T::Usual, false, true);
    }

    void aHandEditedFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(Accommodations, read);
        QVERIFY(writeByHand(text));
        const Accommodations found = Accommodations::read(m_child.path());
        QVERIFY2(found == read, qPrintable(found.described().join(QStringLiteral(", "))));
    }

    void whatIsNoFileOfOursIsNoAccommodations()
    {
        QVERIFY(writeByHand("bez-oceny=tak\n" + QByteArray(65 * 1024, '#')));
        QVERIFY(!Accommodations::read(m_child.path()).any());
        QFile::remove(path());
        QVERIFY(QDir(m_child.path()).mkdir(Accommodations::FileName));
        QVERIFY(!Accommodations::read(m_child.path()).any());
        QVERIFY(QDir(m_child.path()).rmdir(Accommodations::FileName));
        // A pipe with nobody writing into it would hold the trainer's start up.
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        QVERIFY(!Accommodations::read(m_child.path()).any());
    }

    // The child's settings, in a file of the same kind beside them, are read the same way:
    // a pipe in its place holds nothing up, and Notepad's "Unicode" reads as written.
    void theChildsSettingsAreReadAsTheAccommodationsAre()
    {
        const QString settings = m_child.filePath(ChildSettings::FileName);
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        QCOMPARE(ChildSettings::read(m_child.path()), std::nullopt);
        QVERIFY(QFile::remove(settings));
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        const QByteArray notepad = utf16(QStringLiteral("# zestaw=ó/u\r\nzestaw=ż/rz\r\ntempo=Średnio\r\n"));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(notepad) == notepad.size());
        file.close();
        ChildSettings expected;
        expected.wordSet = 2;
        expected.tempo = 1;
        QCOMPARE(ChildSettings::read(m_child.path()), std::optional(expected));
        QVERIFY(QFile::remove(settings));
    }

    // The child's settings are written in CR LF lines, as the accommodations are; a file of
    // LF alone, as older trainers wrote it, reads the same.
    void theChildsSettingsAreOneKeyALine()
    {
        const ChildSettings settings{3, 2, 1, 1, 1};
        QVERIFY(settings.write(m_child.path()));
        const QString path = m_child.filePath(ChildSettings::FileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QCOMPARE(written, QByteArray("# Ustawienia ucznia, zapisane przy ostatnim „Zmień” w trenerze\r\n"
                                     "zestaw=powtórka\r\npytania=50\r\ntempo=średnio\r\ntryb=zawody\r\ndzwiek=nie\r\n"));
        QCOMPARE(ChildSettings::read(m_child.path()), std::optional(settings));
        const QByteArray older = QByteArray(written).replace("\r\n", "\n");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
        file.close();
        QCOMPARE(ChildSettings::read(m_child.path()), std::optional(settings));
    }

    void noAccommodationsRemoveTheFile()
    {
        with(Accommodations::Time::Double).write(m_child.path());
        QVERIFY(QFileInfo::exists(path()));
        Accommodations().write(m_child.path());
        QVERIFY(!QFileInfo::exists(path()));
        Accommodations().write(m_child.path()); // none where there were none
        QVERIFY(!QFileInfo::exists(path()));
        QCOMPARE(QDir(m_child.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A new file takes the old one's place: a second name of the old file keeps its
    // text, and nothing of a longer old file is left at the end.
    void theFileIsWrittenWhole()
    {
        QVERIFY(writeByHand("# długi komentarz rodzica, dłuższy niż cały nowy plik z dostosowaniami\nczas=bez\nkolor=tak\n"));
        const QString second = m_child.filePath(QStringLiteral("stary"));
        std::filesystem::create_hard_link(path().toStdString(), second.toStdString());
        with(Accommodations::Time::Double).write(m_child.path());
        QCOMPARE(onDisk(), QByteArray("# Dostosowania ucznia. Zmienia je: pisomir-lista uczniowie dostosuj\r\nczas=2\r\n"));
        QFile old(second);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().endsWith("czas=bez\nkolor=tak\n"));
        QCOMPARE(QDir(m_child.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{Accommodations::FileName, QStringLiteral("stary")}));
        QFile::remove(second);
    }

    void aFolderThatCannotBeWrittenKeepsTheFileAndSaysSo()
    {
        with(Accommodations::Time::NoLimit).write(m_child.path());
        const QByteArray before = onDisk();
        const PermissionBits bits;
        if (!bits.enforced())
            QSKIP("the permission bits do not bind this user");
        const QFile::Permissions writable = QFile::permissions(m_child.path());
        QVERIFY(QFile::setPermissions(m_child.path(), QFile::ReadOwner | QFile::ExeOwner));
        QString writeError, removeError;
        try {
            with(Accommodations::Time::Double, true).write(m_child.path());
        } catch (const AppError &error) {
            writeError = error.message();
        }
        try {
            Accommodations().write(m_child.path());
        } catch (const AppError &error) {
            removeError = error.message();
        }
        QVERIFY(QFile::setPermissions(m_child.path(), writable));
        QVERIFY2(writeError.startsWith(QStringLiteral("Nie udało się zapisać pliku")), qPrintable(writeError));
        QVERIFY2(writeError.contains(Accommodations::FileName), qPrintable(writeError));
        QVERIFY2(removeError.startsWith(QStringLiteral("Nie udało się usunąć pliku")), qPrintable(removeError));
        QCOMPARE(onDisk(), before);
    }

    void aMissingChildFolderIsSaid()
    {
        const QString gone = m_child.filePath(QStringLiteral("Ola"));
        QVERIFY_THROWS_EXCEPTION(AppError, with(Accommodations::Time::Double).write(gone));
        QVERIFY(!QFileInfo::exists(gone));
    }
};

QTEST_GUILESS_MAIN(TestAccommodations)
#include "tst_accommodations.moc"
