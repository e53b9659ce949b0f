#include "MachineTools.h"
#include "Trainer.h"

#include "Sound.h"
#include "WaveConversion.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <sys/prctl.h>

// The cues through a real sound server: a private PulseAudio daemon whose only sink
// plays into nothing, SDL's pulseaudio driver, and parec recording the sink's monitor.
// Device, sink and recording all use the program's format (44.1 kHz, 16-bit, mono), so
// the server passes the samples on unchanged and silence stays exactly zero: a cue is
// heard sample for sample. Should the player still come late on a busy machine, the server
// skips or pads a few milliseconds, hence the tolerance of 10 ms; an end held back cost 46 ms.

namespace {

constexpr int Rate = 44100;
constexpr int ProcessTimeoutMs = 10000;
constexpr double ToleranceMs = 10;

using Samples = std::vector<qint16>;

// As many samples as it takes to find a stretch of a cue in a recording, about 1.5 ms.
constexpr qsizetype StretchSamples = 64;

Samples samplesOf(const QByteArray &raw)
{
    Samples samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

// From the first to the last sample that is not silence.
struct Span
{
    qsizetype first = -1;
    qsizetype last = -1;
    qsizetype sounding = 0; // samples that are not silence

    qsizetype length() const { return first < 0 ? 0 : last - first + 1; }
};

Span soundingSpan(const Samples &samples, qsizetype from = 0, qsizetype to = -1)
{
    Span span;
    for (qsizetype i = from; i < (to < 0 ? qsizetype(samples.size()) : to); ++i) {
        if (samples[i] == 0)
            continue;
        if (span.first < 0)
            span.first = i;
        span.last = i;
        ++span.sounding;
    }
    return span;
}

double ms(qsizetype samples)
{
    return 1000.0 * double(samples) / Rate;
}

// A helper process that is killed when the test process dies, however it dies.
void startHelper(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}

void sleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The daemon: no configuration of its own (-n), a socket in a temporary folder, a
// sink "cues", never exiting on its own; as root it only warns. Stopped when it goes.
class SoundServer
{
public:
    SoundServer() = default;
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;
    ~SoundServer() { stop(m_daemon); }

    // Empty when the server accepts clients and has its sink, else what went wrong.
    QString start();
    QByteArray address() const { return "unix:" + QFile::encodeName(m_folder.filePath(QStringLiteral("socket"))); }
    QProcessEnvironment environment() const;
    QString log() { return QString::fromLocal8Bit(m_daemon.readAllStandardError()); }
    // Kills the daemon, as a crash would, and leaves its socket behind.
    void kill();

    static void stop(QProcess &process);

private:
    bool hasSink() const;

    QTemporaryDir m_folder;
    QProcess m_daemon;
};

QProcessEnvironment SoundServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address()));
    return environment;
}

QString SoundServer::start()
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");
    m_daemon.setProcessEnvironment(environment());
    startHelper(m_daemon, QStringLiteral("pulseaudio"),
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                 QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                 QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                     + m_folder.filePath(QStringLiteral("socket")),
                 QStringLiteral("--load=module-null-sink sink_name=cues rate=44100 channels=1 format=s16le")});
    if (!m_daemon.waitForStarted(ProcessTimeoutMs))
        return QStringLiteral("pulseaudio did not start: ") + m_daemon.errorString();
    QDeadlineTimer deadline(ProcessTimeoutMs);
    while (!hasSink()) {
        if (m_daemon.state() != QProcess::Running || deadline.hasExpired())
            return QStringLiteral("pulseaudio is not ready: ") + log();
        sleepMs(100);
    }
    return {};
}

bool SoundServer::hasSink() const
{
    QProcess pactl;
    pactl.setProcessEnvironment(environment());
    startHelper(pactl, QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    const bool answered = pactl.waitForFinished(ProcessTimeoutMs);
    if (!answered)
        stop(pactl);
    return answered && pactl.exitCode() == 0 && pactl.readAllStandardOutput().contains("cues");
}

void SoundServer::kill()
{
    m_daemon.kill();
    m_daemon.waitForFinished(ProcessTimeoutMs);
}

void SoundServer::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// parec on the sink's monitor, writing raw samples to a file.
class Recording
{
public:
    explicit Recording(const SoundServer &server, const QString &file);
    ~Recording() { SoundServer::stop(m_parec); }

    // Whether samples arrive.
    bool waitUntilRunning();
    // Waits until the last sounding samples of `cue` have been recorded and then `thenMs`
    // more: the cue has been played, however late it started and however long a busy
    // machine held it up on the way. False when that has not happened within a minute.
    bool waitUntilEndOf(const Samples &cue, int thenMs);
    // The samples recorded so far.
    Samples sofar() const;
    Samples stop();

private:
    qint64 size() const { return QFileInfo(m_file).size(); }

    QString m_file;
    QProcess m_parec;
};

Recording::Recording(const SoundServer &server, const QString &file) : m_file(file)
{
    m_parec.setProcessEnvironment(server.environment());
    m_parec.setStandardOutputFile(file);
    startHelper(m_parec, QStringLiteral("parec"),
                {QStringLiteral("--device=cues.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
}

bool Recording::waitUntilRunning()
{
    return m_parec.waitForStarted(ProcessTimeoutMs) && QTest::qWaitFor([this] { return size() > 4410; }, ProcessTimeoutMs);
}

Samples Recording::sofar() const
{
    QFile file(m_file);
    return file.open(QIODevice::ReadOnly) ? samplesOf(file.readAll()) : Samples();
}

bool Recording::waitUntilEndOf(const Samples &cue, int thenMs)
{
    const Span span = soundingSpan(cue);
    if (span.length() < StretchSamples)
        return false;
    const auto ending = cue.begin() + span.last + 1 - StretchSamples;
    return QTest::qWaitFor(
        [&] {
            const Samples samples = sofar();
            const auto found = std::search(samples.begin(), samples.end(), ending, ending + StretchSamples);
            return found != samples.end() && ms(samples.end() - found - StretchSamples) >= thenMs;
        },
        60000);
}

Samples Recording::stop()
{
    SoundServer::stop(m_parec);
    QFile file(m_file);
    return file.open(QIODevice::ReadOnly) ? samplesOf(file.readAll()) : Samples();
}

// The samples the device plays for a cue.
Samples converted(const char *name)
{
    return samplesOf(convertWave(wave(name), AUDIO_S16LSB, 1, Rate));
}

// How long a cue sounds in its WAVE file (11025 Hz mono, 8-bit or 16-bit), from its first
// to its last sample that is not silence.
double recordedMs(const char *name)
{
    const QByteArray file = wave(name);
    const bool wide = file.at(34) == 16;
    const int sampleSize = wide ? 2 : 1;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 44; i + sampleSize <= file.size(); i += sampleSize) {
        const bool silent = wide ? file.at(i) == 0 && file.at(i + 1) == 0 : quint8(file.at(i)) == 128;
        if (!silent) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : 1000.0 * double((last - first) / sampleSize + 1) / 11025;
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cueIsHeardWhole_data();
    void cueIsHeardWhole();
    void newCueCutsThePlayingOne();
    void soundComesBackAfterTheServerRestarts();
    void cleanupTestCase();

private:
    SoundServer m_server;
    QTemporaryDir m_recordings;
};

void TestSoundServer::initTestCase()
{
    NEEDS_FROM_MACHINE(!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
                           && !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty(),
                       "needs pulseaudio and parec (Debian's pulseaudio and pulseaudio-utils, see scripts/install-deps.sh)");
    QVERIFY(m_recordings.isValid());
    const QString failure = m_server.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    // The program is a client of the server too, and keeps to the server's folder like the others.
    const QProcessEnvironment client = m_server.environment();
    for (const char *name : {"PULSE_SERVER", "HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"})
        qputenv(name, client.value(QLatin1String(name)).toLocal8Bit());
    // The server keeps up to 200 ms of what the device plays at hand instead of about 23 ms,
    // so that only a stall that long leaves a gap; what is played stays the same.
    qputenv("PULSE_LATENCY_MSEC", "200");
    Sound::open();
    QVERIFY(Sound::isOpen());
    QCOMPARE(SDL_GetCurrentAudioDriver(), "pulseaudio");
}

void TestSoundServer::cueIsHeardWhole_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("applause") << QByteArray("brawa1");
    QTest::newRow("wrong") << QByteArray("szosa2");
    QTest::newRow("drum roll") << QByteArray("werbel");
}

// Heard alone, a cue sounds from its first to its last sample: as long as in its
// recording, with nothing of its end held back (a lost tail was 46 ms).
void TestSoundServer::cueIsHeardWhole()
{
    QFETCH(QByteArray, name);
    const double recorded = recordedMs(name);
    QVERIFY(recorded > 1000);
    const Samples samples = converted(name);
    const Span cue = soundingSpan(samples);

    Recording recording(m_server, m_recordings.filePath(QString::fromLatin1(name)));
    QVERIFY(recording.waitUntilRunning());
    Sound::PlayCue(name);
    QVERIFY2(recording.waitUntilEndOf(samples, 500), "the cue's end did not reach the sink");
    const Samples heard = recording.stop();
    const Span span = soundingSpan(heard);
    qDebug("%s: heard for %.1f ms, recorded %.1f ms", name.constData(), ms(span.length()), recorded);
    QVERIFY2(span.sounding > 0, "no sound reached the sink");
    QVERIFY(span.last < qsizetype(heard.size()) - Rate / 10); // the recording went on after it
    QVERIFY(qAbs(ms(span.length()) - recorded) <= ToleranceMs);
    // Nothing lost or added on the way: as many sounding samples as the device was given.
    QVERIFY(qAbs(ms(span.sounding - cue.sounding)) <= ToleranceMs);
}

// A new cue stops the one playing and starts from its beginning: after the switch
// exactly the second cue is heard, and nothing more of the first.
void TestSoundServer::newCueCutsThePlayingOne()
{
    const Samples wrong = converted("szosa2");
    const Span wrongSpan = soundingSpan(wrong);
    const double wrongRecorded = recordedMs("szosa2");

    Recording recording(m_server, m_recordings.filePath(QStringLiteral("cut")));
    QVERIFY(recording.waitUntilRunning());
    Sound::PlayCue("brawa1");
    QVERIFY(QTest::qWaitFor([&] { return soundingSpan(recording.sofar()).first >= 0; }, 60000));
    sleepMs(500);
    Sound::PlayCue("szosa2");
    // And a second more: the rest of brawa1 would be heard in it if it went on.
    QVERIFY2(recording.waitUntilEndOf(wrong, 1100), "szosa2 was not heard to its end");
    const Samples heard = recording.stop();

    // Where szosa2 starts: its first sounding samples, found as they are.
    const auto wrongStart = wrong.begin() + wrongSpan.first;
    const auto found = std::search(heard.begin(), heard.end(), wrongStart, wrongStart + StretchSamples);
    QVERIFY2(found != heard.end(), "szosa2 was not heard");
    const qsizetype switchAt = found - heard.begin();

    const Span before = soundingSpan(heard, 0, switchAt);
    const Span after = soundingSpan(heard, switchAt);
    qDebug("brawa1 heard for %.1f ms before szosa2; after the switch %.1f ms", ms(before.length()), ms(after.length()));
    QVERIFY(ms(before.length()) > 300 && ms(before.length()) < 1000);
    QVERIFY(qAbs(ms(after.length()) - wrongRecorded) <= ToleranceMs);
    QVERIFY(qAbs(ms(after.sounding - wrongSpan.sounding)) <= ToleranceMs);
    QVERIFY(after.last < qsizetype(heard.size()) - Rate); // a second of silence after it
}

// SDL numbers its devices from 2 on; a device whose server went away is stopped.
static bool deviceRunning()
{
    for (SDL_AudioDeviceID id = 2; id <= 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return true;
    }
    return false;
}

// The server dies and is started again while the program runs: the next cue opens the
// device again and is heard.
void TestSoundServer::soundComesBackAfterTheServerRestarts()
{
    QVERIFY(deviceRunning());
    m_server.kill();
    QTRY_VERIFY_WITH_TIMEOUT(!deviceRunning(), ProcessTimeoutMs); // SDL has seen the server go
    const QString failure = m_server.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const Samples wrong = converted("szosa2");
    const Span wrongSpan = soundingSpan(wrong);
    Recording recording(m_server, m_recordings.filePath(QStringLiteral("restarted")));
    QVERIFY(recording.waitUntilRunning());
    Sound::PlayCue("szosa2");
    QVERIFY2(recording.waitUntilEndOf(wrong, 100), "szosa2 was not heard to its end after the restart");
    const Samples heard = recording.stop();

    // Most of it: a machine busy enough to hold the player up may cost a few blocks, as on
    // any device, but not the cue.
    const Span span = soundingSpan(heard);
    qDebug("szosa2 after the restart: heard for %.1f ms, %.1f ms of it sounding", ms(span.length()), ms(span.sounding));
    QVERIFY(span.sounding > wrongSpan.sounding * 8 / 10);
    QVERIFY(deviceRunning());
}

void TestSoundServer::cleanupTestCase()
{
    Sound::close(); // before the server goes
}

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_sound_server.moc"
