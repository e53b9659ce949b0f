// File names in any bytes: a name that is not UTF-8 comes back from the program's text
// byte for byte, and one that is reads as its letters.

#include "FileNames_posix.h"

#include <QTest>

class FileNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // The utf8 column says whether the bytes are well-formed UTF-8; the round trip must hold
    // either way.
    void bytesComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("Polish letters") << QByteArray("\xC5\xBC\xC3\xB3\xC5\x82w.Txt") << true;
        QTest::newRow("four-byte letter") << QByteArray("a\xF0\x9F\x98\x80") << true;
        QTest::newRow("Windows-1250 \xC5\x82") << QByteArray("S\xB3owa.txt") << false;
        QTest::newRow("cut-off sequence") << QByteArray("a\xE2\x82") << false;
        // The literal is split because b is a hex digit: unsplit, the escape would read on as
        // \xAFb.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << false;
        // By plain bit arithmetic these three bytes give U+DC80, a lone low surrogate, which UTF-8
        // does not allow.
        QTest::newRow("surrogate spelled in UTF-8") << QByteArray("\xED\xB2\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("stray bytes around a letter") << QByteArray("\xFF\xC3\xB3\x80") << false;
    }

    void bytesComeBackUnchanged()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, utf8);
        const QString text = FileNames::decode(name);
        QCOMPARE(FileNames::encode(text), name);
        // QString::fromUtf8 puts U+FFFD in place of malformed bytes and so loses them. Text equal
        // to its result could not lead back to the name, hence the demand that it differ.
        if (utf8)
            QCOMPARE(text, QString::fromUtf8(name));
        else
            QVERIFY(text != QString::fromUtf8(name));
    }

    void argumentsLeaveOutTheProgram()
    {
        char program[] = "pisomir-lista";
        char command[] = "sprawdz";
        char file[] = "S\xB3owa.txt";
        char *argv[] = {program, command, file, nullptr};
        // The count of 3 includes the program's name, so two words come back.
        const QStringList words = FileNames::arguments(3, argv);
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[0], QStringLiteral("sprawdz"));
        QCOMPARE(FileNames::encode(words[1]), QByteArray(file));
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
