#include "HeldOutput.h"
#include "Sound.h"
#include "Trainer.h"
#include "WaveConversion.h"

#include <QTest>

#include <SDL.h>

// The device opens on a worker thread at start-up; here its opening is held until the
// test lets it go, as a slow sound server would hold it.
class TestSoundStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void latestCueAskedEarlyIsPlayedWhenReady();
    void deviceIsOpenedOnce();
    void cleanupTestCase();

private:
    HeldOutput m_output;
};

void TestSoundStartUp::initTestCase()
{
    QVERIFY(m_output.isValid());
}

// Cues asked while the device is still opening return at once; once it is ready the
// latest of them is played whole, and the earlier ones not at all.
void TestSoundStartUp::latestCueAskedEarlyIsPlayedWhenReady()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::open();
    m_output.releaseAfter(2000);
    Sound::PlayCue("brawa1");
    Sound::PlayCue("szosa2");
    Sound::setObserver({});
    QCOMPARE(heard, (QByteArrayList{"brawa1", "szosa2"}));
    QVERIFY(!m_output.released()); // neither request waited for the device
    QVERIFY(Sound::isOpen());
    // Played for longer than brawa1 lasts, so that all of it would have been heard.
    const QByteArray applause = convertWave(wave(QStringLiteral("brawa1")), AUDIO_S16SYS, 1, 44100);
    const QByteArray wrong = convertWave(wave(QStringLiteral("szosa2")), AUDIO_S16SYS, 1, 44100);
    QTRY_VERIFY_WITH_TIMEOUT(m_output.played().size() > applause.size() + wrong.size(), 30000);
    QCOMPARE(soundingBytes(m_output.played()), soundingBytes(wrong));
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
