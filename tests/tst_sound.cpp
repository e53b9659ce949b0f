#include "Sound.h"

#include <QFile>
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
    void cueBeforeOpenIsOnlyObserved();
    void openFindsDummyDevice();
    void observerSeesRequestedNames();
    void emptyObserverStopsWatching();

private:
    static QByteArray wave(const QString &name);
};

QByteArray TestSound::wave(const QString &name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

static quint32 field32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

static quint16 field16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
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
    const bool wide = field16(bytes, 34) == 16;
    const QByteArray data = bytes.mid(44);

    QList<double> samples; // in -1 … 1
    if (wide) {
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            samples << qFromLittleEndian<qint16>(data.constData() + i) / 32768.0;
    } else {
        for (char byte : data)
            samples << (quint8(byte) - 128) / 128.0;
    }

    double peak = 0;
    for (double sample : samples)
        peak = qMax(peak, qAbs(sample));
    QVERIFY2(peak > 0.15, qPrintable(QString::number(peak)));
    QVERIFY2(peak < 0.6, qPrintable(QString::number(peak)));
    QVERIFY(qAbs(samples.first()) < 0.01);
    QVERIFY(qAbs(samples.last()) < 0.01);
}

void TestSound::cueBeforeOpenIsOnlyObserved()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    Sound::PlayCue("brawa1");
    Sound::setObserver({});
    QVERIFY(!Sound::isOpen());
    QCOMPARE(heard, QByteArrayList{"brawa1"});
}

void TestSound::openFindsDummyDevice()
{
    Sound::open();
    QVERIFY(Sound::isOpen());
    Sound::open(); // a second call keeps the device
    QVERIFY(Sound::isOpen());
}

void TestSound::observerSeesRequestedNames()
{
    QByteArrayList heard;
    Sound::setObserver([&heard](const QByteArray &name) { heard << name; });
    const QByteArrayList asked{"brawa1", "werbel", "SZOSA2", "szosa2", "nieznany"};
    for (const QByteArray &name : asked)
        Sound::PlayCue(name);
    Sound::setObserver({});
    QCOMPARE(heard, asked);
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
