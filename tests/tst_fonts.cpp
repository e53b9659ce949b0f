// The window fonts hold every character a Windows-1250 text can bring, so a word
// list never needs a fallback font (the fonts ask for none, which keeps start-up cheap).

#include "Controls.h"
#include "Cp1250.h"

#include <QFontMetrics>
#include <QTest>

class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindows1250CharacterIsInTheFont_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("word and feedback") << Fonts::arial(16, true);
        QTest::newRow("grade") << Fonts::arial(15, true);
        QTest::newRow("rule under the verdict") << Fonts::arial(13, false);
        QTest::newRow("status line and settings") << Fonts::msSansSerif(11);
    }

    void everyWindows1250CharacterIsInTheFont()
    {
        QFETCH(QFont, font);
        const QFontMetrics metrics(font);
        QStringList missing;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const QChar character = Cp1250::toUnicode(QByteArray(1, char(byte))).at(0);
            if (byte == 0x7F || character == QChar::ReplacementCharacter)
                continue; // DEL and the five unassigned bytes
            if (!metrics.inFont(character))
                missing << QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
        }
        QCOMPARE(missing, QStringList());
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
