// The rule line under the verdict fits its place and keeps the window's own look. The
// test runs once at normal and once at double pixel density (QT_SCALE_FACTOR=2).

#include "Trainer.h"

#include "Cp1250.h"
#include "RuleLines.h"
#include "MainWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

namespace {

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

int pixelsNear(const QImage &image, const QRect &area, QColor wanted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixelColor(x, y), wanted);
    }
    return count;
}

} // namespace

class RuleLineTest : public QObject
{
    Q_OBJECT

private slots:
    void pixelDensity()
    {
        Trainer trainer;
        trainer.start();
        const qreal expected = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(FGlowne->devicePixelRatioF(), expected);
    }

    // Rule texts of the full 60 bytes, in the forms the rule files use.
    void longestRulesFit_data()
    {
        QTest::addColumn<QByteArray>("rule");
        for (const char *rule : {"ó wymienia się na o: samochód – samochody, samochodowy, wozy",
                                 "ż wymienia się na g: potężny – potęga, potęgi, potęgować się",
                                 "RZ WYMIENIA SIĘ NA R: MORZE – MORSKI, MORZA – MORSKIEGO, MÓR",
                                 "ch wymienia się na sz: Włochy – Włoszka, Włoszech, włoskiego",
                                 "rz niewymienne – zapamiętaj; porównaj: wierzba i wierzchołek",
                                 // Wider than two lines at the line's own size: drawn smaller.
                                 "MMMMMMMMMM MMMMMMMMMM MMMMMMMMMM MMMMMMMMMM MMMMMMMMMM MMMMM"}) {
            const QByteArray bytes = cp1250(rule);
            QVERIFY2(bytes.size() == RuleTextBytes, rule);
            QTest::newRow(rule) << bytes;
        }
    }

    void longestRulesFit()
    {
        QFETCH(QByteArray, rule);
        Trainer trainer;
        trainer.start();
        TLabel *line = FGlowne->LZasada;
        line->setCaption(rule);
        QVERIFY(line->wordWrap());
        QVERIFY(line->heightForWidth(line->width()) <= line->height());
        const QFontMetricsF metrics(line->font(), line);
        for (const QString &word : Cp1250::toUnicode(rule).split(QLatin1Char(' ')))
            QVERIFY2(metrics.horizontalAdvance(word) <= line->width(), qPrintable(word));
        // Under the verdict, inside the light field the background gives it.
        QVERIFY(line->geometry().top() >= FGlowne->LOcena->geometry().bottom());
        const QImage background = FGlowne->Imtlo->picture();
        const QRect place = line->geometry();
        for (const QPoint corner : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()})
            QVERIFY2(background.pixelColor(corner).lightness() > 235, qPrintable(QStringLiteral("%1,%2")
                                                                                    .arg(corner.x())
                                                                                    .arg(corner.y())));
    }

    // Drawn in the window's own dark teal on its field, whatever the desktop's colours.
    void ownLookOnADarkDesktop()
    {
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        dark.setColor(QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC));
        dark.setColor(QPalette::Window, QColor(0x2A, 0x2E, 0x32));
        QApplication::setPalette(dark);
        Trainer trainer;
        trainer.start();
        FGlowne->LZasada->setCaption(cp1250("ó niewymienne – zapamiętaj"));
        const QImage shot = FGlowne->grab().toImage();
        const QRect place(FGlowne->LZasada->geometry().topLeft() * FGlowne->devicePixelRatioF(),
                          FGlowne->LZasada->size() * FGlowne->devicePixelRatioF());
        QApplication::setPalette(desktop);
        QVERIFY(pixelsNear(shot, place, QColor(0x00, 0x4A, 0x44)) > 20);
        QCOMPARE(pixelsNear(shot, place, QColor(0xFC, 0xFC, 0xFC)) > 0, true); // the light field
        QCOMPARE(pixelsNear(shot, place, QColor(0x2A, 0x2E, 0x32)), 0);
    }
};

QTEST_MAIN(RuleLineTest)
#include "tst_ruleline.moc"
