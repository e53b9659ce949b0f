#include "HeldOutput.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <chrono>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

HeldOutput::HeldOutput()
{
    m_path = QFile::encodeName(m_folder.filePath(QStringLiteral("played.raw")));
    m_valid = m_folder.isValid() && mkfifo(m_path.constData(), 0600) == 0;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", m_path);
}

HeldOutput::~HeldOutput()
{
    m_stop = true;
    if (m_reader.joinable())
        m_reader.join();
}

void HeldOutput::releaseAfter(int milliseconds)
{
    m_reader = std::thread(&HeldOutput::read, this, milliseconds);
}

void HeldOutput::read(int delay)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    m_released = true;
    // The device's open returns once a reader has the pipe; without O_NONBLOCK this
    // thread would wait for the device just as long.
    const int pipe = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
    if (pipe < 0)
        return;
    char buffer[4096];
    while (!m_stop) {
        pollfd ready{pipe, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0)
            continue;
        const ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count > 0) {
            const std::lock_guard<std::mutex> locked(m_lock);
            m_played.append(buffer, count);
        } else if (count == 0) {
            m_closed = true; // the device let the pipe go
            break;
        } else if (errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    ::close(pipe);
}

QByteArray HeldOutput::played() const
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return m_played;
}

// A thread held in opening a named pipe waits in the kernel for the other end
// ("wait_for_partner"), inside the openat call (number 257 on x86-64).
static bool threadHeldInOpening()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile wchan(tasks.filePath(task + QStringLiteral("/wchan")));
        QFile syscall(tasks.filePath(task + QStringLiteral("/syscall")));
        if (wchan.open(QIODevice::ReadOnly) && wchan.readAll().trimmed() == "wait_for_partner")
            return true;
        if (syscall.open(QIODevice::ReadOnly) && syscall.readAll().startsWith("257 "))
            return true;
    }
    return false;
}

bool HeldOutput::waitUntilHeld(int milliseconds) const
{
    return QTest::qWaitFor(threadHeldInOpening, milliseconds);
}

bool HeldOutput::waitForClose(int milliseconds) const
{
    return QTest::qWaitFor([this] { return m_closed.load(); }, milliseconds);
}

qsizetype soundingBytes(const QByteArray &bytes)
{
    return bytes.size() - bytes.count('\0');
}
