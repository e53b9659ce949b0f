#include "Sound.h"

#include <QTest>

// Without any output device the program goes on silently.
class TestSoundSilent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cuesAreStillRequested();
};

void TestSoundSilent::initTestCase()
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    Sound::open();
    QVERIFY(!Sound::isOpen());
}

void TestSoundSilent::cuesAreStillRequested()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::PlayCue("brawa1");
    Sound::PlayCue("werbel");
    Sound::setObserver({});
    QCOMPARE(heard, (QByteArrayList{"brawa1", "werbel"}));
}

QTEST_GUILESS_MAIN(TestSoundSilent)
#include "tst_sound_silent.moc"
