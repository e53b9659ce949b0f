#include "HeldOutput.h"
#include "Sound.h"

#include <QTest>

// The program ends while the worker thread is still opening the device.
class TestSoundShutdown : public QObject
{
    Q_OBJECT

private slots:
    void closeWhileOpening();
};

void TestSoundShutdown::closeWhileOpening()
{
    HeldOutput output;
    QVERIFY(output.isValid());
    Sound::open();
    QVERIFY(output.waitUntilHeld(30000));
    output.releaseAfter(2000);
    Sound::close(); // returns at once; the device is handed back once it has opened
    QVERIFY(!output.released());
    QVERIFY(!Sound::isOpen());
    QVERIFY(output.waitForClose(10000));

    // Afterwards the program is silent, and neither a cue nor opening again waits for anything.
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::PlayCue("brawa1");
    Sound::setObserver({});
    QCOMPARE(heard, QByteArrayList{"brawa1"});
    Sound::open();
    QVERIFY(!Sound::isOpen());
    QCOMPARE(soundingBytes(output.played()), 0);
}

QTEST_GUILESS_MAIN(TestSoundShutdown)
#include "tst_sound_shutdown.moc"
