// The countdown's timer catches up: when the program could not run for a while, the
// ticks that fell due meanwhile come at once, so that a word's 100 ticks last 100
// intervals also on a machine with more work than cores.

#include "Controls.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

class TimerTest : public QObject
{
    Q_OBJECT

private slots:
    void ticksThatFellDueComeAtOnce()
    {
        TTimer timer("timer", nullptr, 10);
        int ticks = 0;
        timer.OnTimer = [&ticks] { ++ticks; };
        timer.setEnabled(true);
        QThread::msleep(65); // six and a half intervals in which nothing runs
        while (ticks == 0)
            QCoreApplication::processEvents(); // one timer event, without waiting
        QVERIFY2(ticks >= 6, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    }

    void aStoppingHandlerStopsTheCatchingUp()
    {
        TTimer timer("timer", nullptr, 10);
        int ticks = 0;
        timer.OnTimer = [&] {
            if (++ticks == 2)
                timer.setEnabled(false);
        };
        timer.setEnabled(true);
        QThread::msleep(65);
        while (timer.isEnabled())
            QCoreApplication::processEvents();
        QCOMPARE(ticks, 2);
    }

    void aTimeoutSignalIsOneTick()
    {
        TTimer timer("timer", nullptr, 10);
        int ticks = 0;
        timer.OnTimer = [&ticks] { ++ticks; };
        timer.setEnabled(true);
        QThread::msleep(65);
        emit timer.timeout({});
        QCOMPARE(ticks, 1);
    }
};

QTEST_MAIN(TimerTest)
#include "tst_timer.moc"
