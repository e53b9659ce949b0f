// The window fonts hold every character a Windows-1250 text can bring, so a word
// list never needs a fallback font (the fonts ask for none, which keeps start-up cheap);
// and they draw every text pixel for pixel as on Debian, also in the Windows build.

#include "Controls.h"
#include "Cp1250.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindows1250CharacterIsInTheFont_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("word and feedback") << Fonts::liberationSans(16, true);
        QTest::newRow("grade") << Fonts::liberationSans(15, true);
        QTest::newRow("rule under the verdict") << Fonts::liberationSans(13, false);
        QTest::newRow("status line and settings") << Fonts::liberationSans(11);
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

    // The references in tests/fonts were drawn on Debian 12; PISOMIR_NEW_FONT_REFERENCES=1
    // writes them anew after a deliberate change of the fonts.
    void textsLookAsOnDebian_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("reference");
        QTest::newRow("word, bold 16 px") << Fonts::liberationSans(16, true) << QStringLiteral("word-16-bold.png");
        QTest::newRow("rule, 13 px") << Fonts::liberationSans(13, false) << QStringLiteral("rule-13.png");
        QTest::newRow("status line and settings, 11 px") << Fonts::liberationSans(11) << QStringLiteral("status-11.png");
    }

    void textsLookAsOnDebian()
    {
        QFETCH(QFont, font);
        QFETCH(QString, reference);
        QImage drawn(480, 24, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(QColor(0x80, 0x00, 0x00));
        painter.drawText(drawn.rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Źdźbło żółwia, góra i chmura: ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ 1990"));
        painter.end();

        const QString path = qEnvironmentVariable("PISOMIR_SOURCE_DIR") + QStringLiteral("/tests/fonts/") + reference;
        if (qEnvironmentVariableIsSet("PISOMIR_NEW_FONT_REFERENCES"))
            QVERIFY(drawn.save(path));
        const QImage expected(path);
        QVERIFY2(!expected.isNull(), qPrintable(path));
        QCOMPARE(drawn, expected.convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
