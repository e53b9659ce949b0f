#include "Trainer.h"

#include "Cp1250.h"
#include "Sound.h"
#include "MainWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A sound server that takes the program's connection and never answers. The trainer goes
// on as if silent: no answer, no hotspot and no closing waits for the sound. The bounds
// below only tell a wait for the server (half a minute and more) from none.
namespace {

constexpr qint64 BoundMs = 2000;

} // namespace

class TestSoundHung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersDoNotWaitForTheSound();
    void closingDoesNotWaitForTheSound();
    void cleanupTestCase();

private:
    void acceptClients();

    QTemporaryDir m_folder;
    int m_server = -1;
    QList<int> m_clients; // held open, never answered
};

void TestSoundHung::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString socket = m_folder.filePath(QStringLiteral("native"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), path.size());
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    QVERIFY(m_server >= 0);
    QVERIFY(::bind(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(m_server, 8) == 0);
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    // The sound library's files go to the test's folder, not the user's.
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"})
        qputenv(name, QFile::encodeName(m_folder.path()));
    Sound::open();
    QTRY_VERIFY_WITH_TIMEOUT((acceptClients(), !m_clients.isEmpty()), 10000); // the program is waiting for the server
}

void TestSoundHung::acceptClients()
{
    for (int client; (client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        m_clients << client;
}

void TestSoundHung::answersDoNotWaitForTheSound()
{
    Trainer trainer(Trainer::listsAsking());
    trainer.start();
    for (int round = 0; round < 3; ++round) {
        click(FGlowne->LNastepnyWyraz);
        QElapsedTimer answer;
        answer.start();
        click(FGlowne->LButLeft);
        QCOMPARE(FGlowne->LOcena->caption(), text("Dobrze!!!"));
        QVERIFY2(answer.elapsed() < BoundMs, qPrintable(QStringLiteral("%1 ms").arg(answer.elapsed())));
    }
    QCOMPARE(trainer.cues, (QByteArrayList{"brawa1", "brawa1", "brawa1"}));
}

void TestSoundHung::closingDoesNotWaitForTheSound()
{
    QElapsedTimer closing;
    closing.start();
    Sound::close();
    QVERIFY2(closing.elapsed() < BoundMs, qPrintable(QStringLiteral("%1 ms").arg(closing.elapsed())));
    QVERIFY(!Sound::isOpen());
}

void TestSoundHung::cleanupTestCase()
{
    for (int client : std::as_const(m_clients))
        ::close(client);
    ::close(m_server);
}

QTEST_MAIN(TestSoundHung)
#include "tst_sound_hung.moc"
