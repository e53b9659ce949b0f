#include "HeldOutput.h"

#include "Sound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// SDL's disk driver writes everything the device plays into a file, so the test
// can see that a requested cue really comes out as sound.
class TestSoundDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silenceBeforeAnyCue();
    void requestedCueComesOut_data();
    void requestedCueComesOut();

private:
    QByteArray played() const;
    QTemporaryDir m_folder;
};

QByteArray TestSoundDisk::played() const
{
    QFile file(m_folder.filePath(QStringLiteral("played.raw")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSoundDisk::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The driver is chosen once, when the device opens.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_folder.filePath(QStringLiteral("played.raw"))));
    Sound::PlayCue("brawa1"); // before the device is opened: never heard
    QVERIFY(!Sound::isOpen());
    Sound::open();
    QVERIFY(Sound::isOpen());
}

void TestSoundDisk::silenceBeforeAnyCue()
{
    QTRY_VERIFY_WITH_TIMEOUT(played().size() >= 16384, 20000);
    QCOMPARE(soundingBytes(played()), 0);
}

void TestSoundDisk::requestedCueComesOut_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("heard");
    QTest::newRow("unknown name") << QByteArray("nieznany") << false;
    QTest::newRow("applause") << QByteArray("brawa1") << true;
    QTest::newRow("wrong, in capitals") << QByteArray("SZOSA2") << true;
    QTest::newRow("drum roll, capitalised") << QByteArray("Werbel") << true;
}

// Each name the program asks for comes out as sound, in any case; an unknown name plays nothing.
void TestSoundDisk::requestedCueComesOut()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, heard);
    // The cue of the row before has ended: the last quarter second is silent.
    const int quarterSecond = 44100 / 4 * 2;
    QTRY_VERIFY_WITH_TIMEOUT(played().size() >= quarterSecond
                                 && soundingBytes(played().right(quarterSecond)) == 0,
                             20000);
    const qsizetype before = played().size();
    Sound::PlayCue(name);
    if (heard) {
        QTRY_VERIFY_WITH_TIMEOUT(soundingBytes(played().mid(before)) > 10000, 20000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(played().size() >= before + 32768, 20000);
        QCOMPARE(soundingBytes(played().mid(before)), 0);
    }
}

QTEST_GUILESS_MAIN(TestSoundDisk)
#include "tst_sound_disk.moc"
