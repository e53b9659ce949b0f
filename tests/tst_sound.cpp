#include "Trainer.h"

#include "Sound.h"
#include "WaveConversion.h"

#include <QTest>
#include <QtEndian>

// The embedded recordings and the cue requests, on SDL's dummy output.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void waveHeader_data();
    void waveHeader();
    void waveSamples_data();
    void waveSamples();
    void conversionKeepsEverySample_data();
    void conversionKeepsEverySample();
    void openFindsDummyDevice();
    void observerSeesRequestedNames();
    void emptyObserverStopsWatching();
};

static quint32 field32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

static quint16 field16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// The samples of a cue's WAVE file, in -1 … 1.
static QList<double> waveSamplesOf(const QByteArray &bytes)
{
    const QByteArray data = bytes.mid(44);
    QList<double> samples;
    if (field16(bytes, 34) == 16) {
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            samples << qFromLittleEndian<qint16>(data.constData() + i) / 32768.0;
    } else {
        for (char byte : data)
            samples << (quint8(byte) - 128) / 128.0;
    }
    return samples;
}

void TestSound::waveHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("fileSize");
    QTest::newRow("applause") << "brawa1" << 16 << 64156 << 64200;
    QTest::newRow("wrong") << "szosa2" << 8 << 12435 << 12479;
    QTest::newRow("drum roll") << "werbel" << 8 << 19382 << 19426;
}

void TestSound::waveHeader()
{
    QFETCH(QString, name);
    QFETCH(int, bits);
    QFETCH(int, dataSize);
    QFETCH(int, fileSize);

    const QByteArray bytes = wave(name);
    QCOMPARE(bytes.size(), fileSize);
    QCOMPARE(bytes.mid(0, 4), "RIFF");
    QCOMPARE(field32(bytes, 4), quint32(fileSize - 8)); // counts every byte after it
    QCOMPARE(bytes.mid(8, 4), "WAVE");
    QCOMPARE(bytes.mid(12, 4), "fmt ");
    QCOMPARE(field32(bytes, 16), 16u);
    QCOMPARE(field16(bytes, 20), 1); // PCM
    QCOMPARE(field16(bytes, 22), 1); // mono
    QCOMPARE(field32(bytes, 24), 11025u);
    QCOMPARE(field32(bytes, 28), quint32(11025 * bits / 8));
    QCOMPARE(field16(bytes, 32), bits / 8);
    QCOMPARE(field16(bytes, 34), bits);
    QCOMPARE(bytes.mid(36, 4), "data");
    QCOMPARE(field32(bytes, 40), quint32(dataSize));
}

void TestSound::waveSamples_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("applause") << "brawa1";
    QTest::newRow("wrong") << "szosa2";
    QTest::newRow("drum roll") << "werbel";
}

// Audible, well below full scale, and starting and ending at silence (no click).
void TestSound::waveSamples()
{
    QFETCH(QString, name);
    const QByteArray bytes = wave(name);
    QVERIFY(bytes.size() > 44);
    const QList<double> samples = waveSamplesOf(bytes);

    double peak = 0;
    for (double sample : samples)
        peak = qMax(peak, qAbs(sample));
    QVERIFY2(peak > 0.15, qPrintable(QString::number(peak)));
    QVERIFY2(peak < 0.6, qPrintable(QString::number(peak)));
    QVERIFY(qAbs(samples.first()) < 0.01);
    QVERIFY(qAbs(samples.last()) < 0.01);
}

void TestSound::conversionKeepsEverySample_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SDL_AudioFormat>("format");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bytes");
    // The program's own device format first: 16-bit mono at 44.1 kHz, four times the recordings' rate.
    QTest::newRow("applause, 44.1 kHz 16-bit mono") << "brawa1" << SDL_AudioFormat(AUDIO_S16SYS) << 1 << 44100 << 256624;
    QTest::newRow("wrong, 44.1 kHz 16-bit mono") << "szosa2" << SDL_AudioFormat(AUDIO_S16SYS) << 1 << 44100 << 99480;
    QTest::newRow("drum roll, 44.1 kHz 16-bit mono") << "werbel" << SDL_AudioFormat(AUDIO_S16SYS) << 1 << 44100 << 155056;
    // What a sound server may hand out instead.
    QTest::newRow("applause, 22.05 kHz float stereo") << "brawa1" << SDL_AudioFormat(AUDIO_F32SYS) << 2 << 22050 << 513248;
    QTest::newRow("wrong, 22.05 kHz float stereo") << "szosa2" << SDL_AudioFormat(AUDIO_F32SYS) << 2 << 22050 << 198960;
    QTest::newRow("drum roll, 11.025 kHz 16-bit mono") << "werbel" << SDL_AudioFormat(AUDIO_S16SYS) << 1 << 11025 << 38764;
}

// The first channel of converted samples, in -1 … 1.
static QList<double> firstChannel(const QByteArray &data, SDL_AudioFormat format, int channels)
{
    QList<double> samples;
    const int frameSize = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    for (qsizetype i = 0; i + frameSize <= data.size(); i += frameSize) {
        if (format == AUDIO_F32SYS)
            samples << *reinterpret_cast<const float *>(data.constData() + i);
        else
            samples << *reinterpret_cast<const qint16 *>(data.constData() + i) / 32768.0;
    }
    return samples;
}

// Seconds from the start to the last sample above a hundredth of full scale.
static double soundingEnd(const QList<double> &samples, int rate)
{
    for (qsizetype i = samples.size() - 1; i >= 0; --i) {
        if (qAbs(samples.at(i)) > 0.01)
            return double(i + 1) / rate;
    }
    return 0;
}

// Each frame of the recording becomes rate / 11025 frames of the output format, and
// the converted cue ends where the recording ends: nothing is kept back.
void TestSound::conversionKeepsEverySample()
{
    QFETCH(QString, name);
    QFETCH(SDL_AudioFormat, format);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bytes);

    const QByteArray source = wave(name);
    const qint64 frames = field32(source, 40) / field16(source, 32);
    QCOMPARE(qint64(bytes), frames * rate / field32(source, 24) * channels * SDL_AUDIO_BITSIZE(format) / 8);

    const QByteArray converted = convertWave(source, format, channels, rate);
    QCOMPARE(converted.size(), bytes);
    const double sourceEnd = soundingEnd(waveSamplesOf(source), 11025);
    const double convertedEnd = soundingEnd(firstChannel(converted, format, channels), rate);
    QVERIFY2(qAbs(convertedEnd - sourceEnd) < 0.001,
             qPrintable(QStringLiteral("%1 s instead of %2 s").arg(convertedEnd).arg(sourceEnd)));
}

void TestSound::openFindsDummyDevice()
{
    Sound::open();
    QVERIFY(Sound::isOpen());
    Sound::open(); // a second call keeps the device
    QVERIFY(Sound::isOpen());
}

// The observer records the requests as asked, before any lookup: what is heard of
// them is tested on SDL's disk output (tst_sound_disk).
void TestSound::observerSeesRequestedNames()
{
    QByteArrayList requested;
    Sound::setObserver([&requested](const QByteArray &name) { requested << name; });
    const QByteArrayList asked{"brawa1", "werbel", "szosa2", "szosa2"};
    for (const QByteArray &name : asked)
        Sound::PlayCue(name);
    Sound::setObserver({});
    QCOMPARE(requested, asked);
}

void TestSound::emptyObserverStopsWatching()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::PlayCue("werbel");
    Sound::setObserver({});
    Sound::PlayCue("brawa1");
    QCOMPARE(heard, QByteArrayList{"werbel"});
}

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
