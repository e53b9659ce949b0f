// The countdown on its real timer: nothing here sends ticks by hand, the event loop
// delivers them at the interval the tempo sets.

#include "Trainer.h"

#include "Quiz.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QElapsedTimer>
#include <QTest>

class CountdownTest : public QObject
{
    Q_OBJECT

private slots:
    // A new tempo confirmed while a word runs ends that word's countdown; the next word
    // is timed at the new interval, so its time-out cannot come before its ticks could
    // have passed.
    void tempoChangedWhileAWordRuns()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}})); // competition at the slowest tempo, 90 ms a tick
        click(FGlowne->LNastepnyWyraz);
        QTRY_VERIFY_WITH_TIMEOUT(quiz().tickCount() >= 10, 60000);

        QVERIFY(changeSettings({{"R2", 3}})); // "Bardzo szybko": 7 ms a tick
        QVERIFY(!FGlowne->TCzas->isEnabled());
        QCOMPARE(FGlowne->TCzas->interval(), 7);
        QElapsedTimer sinceTheNextWord;
        sinceTheNextWord.start();
        click(FGlowne->LNastepnyWyraz);
        QTRY_COMPARE_WITH_TIMEOUT(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"), 60000);
        const qint64 timedOutAfter = sinceTheNextWord.elapsed();
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(quiz().series().wrong, 1);
        QCOMPARE(quiz().series().asked, 1);
        // The last tick cannot fall due before 99 intervals of 7 ms after the word opened;
        // half of that leaves room for the timer's rounding.
        const qint64 earliest = 99 * 7 / 2;
        QVERIFY2(timedOutAfter >= earliest, qPrintable(QStringLiteral("timed out %1 ms after the word opened")
                                                           .arg(timedOutAfter)));
    }
};

QTEST_MAIN(CountdownTest)
#include "tst_countdown.moc"
