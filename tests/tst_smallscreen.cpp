// The main window on a screen smaller than itself (640 × 480): the title strip and the
// close and minimise marks stay on the screen; the chooser keeps every button on it.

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

    // A class of 40: fewer columns and rows, every one on the screen and no text cut, and
    // the filter finds the children that found no room.
    void chooserOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QStringList names;
        for (int i = 1; i <= 40; ++i)
            names << QStringLiteral("Uczeń %1").arg(i, 2, 10, QLatin1Char('0'));
        Trainer trainer(names);
        QStringList misplaced;
        int shown = 0;
        bool lastFound = false;
        whenModal([&](QWidget *) {
            const auto onScreen = [&](QWidget *control) {
                if (!available.contains(QRect(control->mapToGlobal(QPoint()), control->size())))
                    misplaced << control->objectName() + QLatin1Char(' ') + control->property("text").toString();
            };
            for (QPushButton *button : FUczniowie->childButtons()) {
                if (button->isVisible()) {
                    ++shown;
                    onScreen(button);
                }
            }
            for (QWidget *control : {static_cast<QWidget *>(FUczniowie->EFiltr), static_cast<QWidget *>(FUczniowie->BGosc),
                                     static_cast<QWidget *>(FUczniowie->ENowy), static_cast<QWidget *>(FUczniowie->BNowy),
                                     static_cast<QWidget *>(FUczniowie->LTytul)})
                onScreen(control);
            for (QLineEdit *field : {FUczniowie->EFiltr, FUczniowie->ENowy}) {
                // Within the field's padding (8), border (2) and margin (2) on either side.
                if (field->fontMetrics().horizontalAdvance(field->placeholderText()) > field->width() - 24)
                    misplaced << field->objectName() + QStringLiteral(" cut: ") + field->placeholderText();
            }
            QTest::keyClicks(FUczniowie->EFiltr, QStringLiteral("40"));
            lastFound = FUczniowie->childButtons().last()->isVisible();
            click(FUczniowie->BGosc);
        });
        trainer.start();
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral(", "))));
        QVERIFY(shown >= 6 && shown < 40);
        QVERIFY(lastFound);
    }
};

int main(int argc, char *argv[])
{
    const OffscreenScreen screen(QSize(640, 480));
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
