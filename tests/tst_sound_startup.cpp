#include "HeldOutput.h"
#include "Sound.h"

#include <QTest>

#include <SDL.h>

// The device opens on a worker thread at start-up; here its opening is held until the
// test lets it go, as a slow sound server would hold it.
class TestSoundStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cueAskedAtOnceWaitsForTheDevice();
    void deviceIsOpenedOnce();
    void cleanupTestCase();

private:
    HeldOutput m_output;
};

void TestSoundStartUp::initTestCase()
{
    QVERIFY(m_output.isValid());
}

void TestSoundStartUp::cueAskedAtOnceWaitsForTheDevice()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::open();
    m_output.releaseAfter(300);
    Sound::PlayCue("werbel");
    Sound::setObserver({});
    QCOMPARE(heard, QByteArrayList{"werbel"});
    QVERIFY(m_output.released()); // the request came back only after the device could open
    QVERIFY(Sound::isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(soundingBytes(m_output.played()) > 10000, 20000);
}

// SDL numbers its devices from 2 on (1 is its old single-device interface).
static int openDevices()
{
    int open = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            ++open;
    }
    return open;
}

void TestSoundStartUp::deviceIsOpenedOnce()
{
    Sound::open();
    Sound::PlayCue("brawa1");
    Sound::PlayCue("szosa2");
    QVERIFY(Sound::isOpen());
    QCOMPARE(openDevices(), 1);
}

void TestSoundStartUp::cleanupTestCase()
{
    Sound::close();
    QCOMPARE(openDevices(), 0);
    QVERIFY(m_output.waitForClose(10000));
}

QTEST_GUILESS_MAIN(TestSoundStartUp)
#include "tst_sound_startup.moc"
