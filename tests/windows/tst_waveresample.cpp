// The cues as the Windows build hands them to the system: 16-bit samples at the output's
// rate, every sample of the cue in its place.

#include "WaveResample.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray cue(const char *name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 u16(const QByteArray &bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 u32(const QByteArray &bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
qint16 sample(const QByteArray &wave, qsizetype index) { return qint16(u16(wave, int(44 + index * 2))); }

// A sample of the cue's file on the scale of 16 bits.
int fileSample(const QByteArray &wave, qsizetype index)
{
    return u16(wave, 34) == 8 ? (quint8(wave[44 + index]) - 128) * 256 : qint16(u16(wave, int(44 + index * 2)));
}

} // namespace

class WaveResampleTest : public QObject
{
    Q_OBJECT

private slots:
    void everySampleInItsPlace_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("channels");
        for (const char *name : {"brawa1", "szosa2", "werbel"}) {
            QTest::newRow(QByteArray(name) + " mono") << QByteArray(name) << 1;
            QTest::newRow(QByteArray(name) + " stereo") << QByteArray(name) << 2;
        }
    }

    void everySampleInItsPlace()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, channels);
        const QByteArray file = cue(name);
        QVERIFY(!file.isEmpty());
        const int fileRate = int(u32(file, 24));
        const int fileBits = u16(file, 34);
        const qsizetype fileFrames = u32(file, 40) / (fileBits / 8);
        const QByteArray wave = resampledWave(file, 44100, channels);
        QCOMPARE(QByteArray(wave.left(4)), QByteArray("RIFF"));
        QCOMPARE(int(u16(wave, 20)), 1);
        QCOMPARE(int(u16(wave, 22)), channels);
        QCOMPARE(int(u32(wave, 24)), 44100);
        QCOMPARE(int(u16(wave, 34)), 16);
        const qsizetype frames = u32(wave, 40) / (2 * channels);
        QCOMPARE(wave.size(), 44 + frames * 2 * channels);
        QCOMPARE(frames, fileFrames * 44100 / fileRate); // as long as the file: 4 × 11,025
        // Where an output sample falls on a sample of the file, it is that sample; between,
        // it lies between its two neighbours.
        const int step = 44100 / fileRate;
        for (qsizetype frame = 0; frame + step < frames; ++frame) {
            const int before = fileSample(file, frame / step), after = fileSample(file, frame / step + 1);
            for (int channel = 0; channel < channels; ++channel) {
                const int value = sample(wave, frame * channels + channel);
                if (frame % step == 0)
                    QCOMPARE(value, before);
                else
                    QVERIFY2(value >= std::min(before, after) - 1 && value <= std::max(before, after) + 1,
                             qPrintable(QStringLiteral("frame %1: %2 not between %3 and %4").arg(frame).arg(value).arg(before).arg(after)));
            }
        }
    }

    void whatIsNoCue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("no data chunk") << cue("szosa2").left(36);
        QByteArray compressed = cue("szosa2");
        compressed[20] = 2; // ADPCM
        QTest::newRow("not PCM") << compressed;
    }

    void whatIsNoCue()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(resampledWave(bytes, 44100, 1), QByteArray());
    }
};

QTEST_GUILESS_MAIN(WaveResampleTest)
#include "tst_waveresample.moc"
