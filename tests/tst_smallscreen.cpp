// The main window on a screen smaller than itself (640 × 480): the title strip and the
// close and minimise marks stay on the screen; the chooser keeps every button on it, there
// and on the screen PISOMIR_TEST_SCREEN names ("800x600").

#include "Trainer.h"

#include "ChildrenDialog.h"
#include "MainWindow.h"
#include "OffscreenScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void titleBarOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.size(), QSize(640, 480));
        Trainer trainer;
        trainer.start();
        QCOMPARE(FGlowne->geometry().top(), available.top());
        QCOMPARE(FGlowne->geometry().right(), available.right());
        for (QWidget *mark : {FGlowne->LClose, FGlowne->LMinime, FGlowne->LPomoc}) {
            const QRect onScreen(mark->mapToGlobal(QPoint()), mark->size());
            QVERIFY2(available.contains(onScreen), qPrintable(mark->objectName()));
        }
        // Enough of the strip to take hold of.
        const QRect strip(FGlowne->LListwa->mapToGlobal(QPoint()), FGlowne->LListwa->size());
        QVERIFY(available.intersected(strip).width() > 500);
    }

    // A class too large for the screen the test runs on, and the line it leaves beside the filter.
    void chooserOnTheScreen_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("leftOut"); // the line beside the filter
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (screen == QSize(640, 480))
            QTest::newRow("640 × 480, a class of 40") << 40 << QStringLiteral("Jeszcze 28 uczniów –\nwpisz pierwsze litery imienia");
        else if (screen == QSize(800, 600))
            QTest::newRow("800 × 600, a class of 25") << 25 << QStringLiteral("Jeszcze 1 uczeń –\nwpisz pierwsze litery imienia");
        else
            qFatal("no class for a screen of %d × %d", screen.width(), screen.height());
    }

    // A class larger than the screen: fewer columns and rows, every one on the screen and no
    // text cut, a line beside the filter says how many children found no room, and the filter
    // finds them.
    void chooserOnTheScreen()
    {
        QFETCH(int, children);
        QFETCH(QString, leftOut);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QStringList names;
        for (int i = 1; i <= children; ++i)
            names << QStringLiteral("Uczeń %1").arg(i, 2, 10, QLatin1Char('0'));
        names[0] = QStringLiteral("Maria Magdalena Wiśniewska-Kowalczykówna"); // stays whole, first among the names
        Trainer trainer(names);
        QStringList misplaced;
        int shown = 0;
        QString line;
        bool lastFound = false, lineGone = false;
        whenModal([&](QWidget *) {
            const auto onScreen = [&](QWidget *control) {
                if (!available.contains(QRect(control->mapToGlobal(QPoint()), control->size())))
                    misplaced << control->objectName() + QLatin1Char(' ') + control->property("text").toString();
            };
            for (QPushButton *button : FUczniowie->childButtons()) {
                if (button->isVisible()) {
                    ++shown;
                    onScreen(button);
                    if (!ChildrenDialog::nameFitsByWords(button))
                        misplaced << QStringLiteral("cut: ") + button->text();
                }
            }
            for (QWidget *control : {static_cast<QWidget *>(FUczniowie->EFiltr), static_cast<QWidget *>(FUczniowie->LReszta),
                                     static_cast<QWidget *>(FUczniowie->BGosc), static_cast<QWidget *>(FUczniowie->ENowy),
                                     static_cast<QWidget *>(FUczniowie->BNowy), static_cast<QWidget *>(FUczniowie->LTytul)})
                onScreen(control);
            TLabel *rest = FUczniowie->LReszta;
            line = rest->isVisible() ? rest->text() : QString();
            if (rest->heightForWidth(rest->width()) > rest->height() || rest->font().pixelSize() < 10)
                misplaced << QStringLiteral("LReszta cut: ") + line;
            for (QLineEdit *field : {FUczniowie->EFiltr, FUczniowie->ENowy}) {
                // Within the field's padding (8), border (2) and margin (2) on either side.
                if (field->fontMetrics().horizontalAdvance(field->placeholderText()) > field->width() - 24)
                    misplaced << field->objectName() + QStringLiteral(" cut: ") + field->placeholderText();
            }
            QTest::keyClicks(FUczniowie->EFiltr, QString::number(children));
            lastFound = FUczniowie->childButtons().last()->isVisible();
            lineGone = !rest->isVisible(); // the filter left room for all it finds
            click(FUczniowie->BGosc);
        });
        trainer.start();
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral(", "))));
        QVERIFY(shown >= 6 && shown < children);
        QCOMPARE(line, leftOut);
        QVERIFY(lastFound);
        QVERIFY(lineGone);
    }
};

// 640 × 480, or the size PISOMIR_TEST_SCREEN names.
QSize screenSize()
{
    const QStringList size = qEnvironmentVariable("PISOMIR_TEST_SCREEN").split(QLatin1Char('x'));
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(640, 480);
}

int main(int argc, char *argv[])
{
    const OffscreenScreen screen(screenSize());
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
