// The countdown on its real timer: nothing here sends ticks by hand, the event loop
// delivers them at the interval the tempo sets.

#include "Trainer.h"

#include "ProckiU/QuestionFlow.h"
#include "UGlowny/TFGlowne.h"
#include "uUstawienia/TFustawienia.h"

#include <QElapsedTimer>
#include <QTest>

class CountdownTest : public QObject
{
    Q_OBJECT

private slots:
    // A new tempo confirmed while a word runs: the ticks the word has left come at the new
    // interval, so the time-out cannot come before they could have passed.
    void tempoChangedWhileAWordRuns()
    {
        Trainer trainer(Trainer::listsAsking());
        trainer.start();
        QVERIFY(changeSettings({{"R4", 1}})); // competition at the slowest tempo, 90 ms a tick
        click(FGlowne->LNastepnyWyraz);
        QTRY_VERIFY_WITH_TIMEOUT(TickCount >= 10, 60000);

        int ticksLeft = 0;
        QElapsedTimer sinceTheChange;
        qint64 timedOutAfter = -1;
        const auto watch = connect(FGlowne->TCzas, &QTimer::timeout, this, [&] {
            if (TickCount >= 100 && timedOutAfter < 0)
                timedOutAfter = sinceTheChange.elapsed();
        });
        whenModal([&](QWidget *) {
            click(radio("R2", 3)); // "Bardzo szybko": 7 ms a tick
            click(radio("R4", 0)); // training: the open word stays open and its countdown runs on
            ticksLeft = 100 - TickCount;
            sinceTheChange.start();
            click(Fustawienia->LButZmien);
        });
        click(FGlowne->LUstawienia);
        QVERIFY2(ticksLeft > 0 && ticksLeft <= 90, qPrintable(QStringLiteral("%1 ticks left").arg(ticksLeft)));
        QCOMPARE(FGlowne->TCzas->interval(), 7);
        QVERIFY(FGlowne->LButLeft->isEnabled()); // the word is still open

        QTRY_COMPARE_WITH_TIMEOUT(FGlowne->LOcena->caption(), text(" Nie zdążyłeś !!!"), 60000);
        disconnect(watch);
        QCOMPARE(FGlowne->LWyraz->caption(), text("góra"));
        QCOMPARE(WrongCount, 1);
        // The last tick cannot fall due before ticksLeft − 1 intervals of 7 ms after the
        // first; half of that leaves room for the timer's rounding. A countdown still
        // counting from the old start catches up at once.
        const qint64 earliest = (ticksLeft - 1) * 7 / 2;
        QVERIFY2(timedOutAfter >= earliest,
                 qPrintable(QStringLiteral("timed out %1 ms after the change with %2 ticks left")
                                .arg(timedOutAfter)
                                .arg(ticksLeft)));
    }
};

QTEST_MAIN(CountdownTest)
#include "tst_countdown.moc"
