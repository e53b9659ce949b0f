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
    Sound::open();
    QVERIFY(Sound::isOpen());
}

void TestSoundDisk::requestedCueComesOut()
{
    // Before any cue the device writes silence only.
    QTRY_VERIFY_WITH_TIMEOUT(played().size() >= 16384, 20000);
    QCOMPARE(soundingBytes(played()), 0);

    // An unknown name plays nothing.
    Sound::PlayCue("nieznany");
    const qsizetype beforeUnknown = played().size();
    QTRY_VERIFY_WITH_TIMEOUT(played().size() >= beforeUnknown + 32768, 20000);
    QCOMPARE(soundingBytes(played()), 0);

    // A cue, named in any case, is heard.
    const qsizetype beforeCue = played().size();
    Sound::PlayCue("Werbel");
    QTRY_VERIFY_WITH_TIMEOUT(soundingBytes(played().mid(beforeCue)) > 10000, 20000);
}

QTEST_GUILESS_MAIN(TestSoundDisk)
#include "tst_sound_disk.moc"
