#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

// SDL's disk driver writing into a named pipe. Opening the device blocks until the
// pipe has a reader, so a test holds the opening for as long as it likes and then
// lets it go with release(); from then on everything the device plays is collected.
// Sets SDL_AUDIODRIVER and SDL_DISKAUDIOFILE: create it before the sound is opened,
// and close the sound before it goes (a pipe without reader ends the writer).
class HeldOutput
{
public:
    HeldOutput();
    ~HeldOutput();

    bool isValid() const { return m_valid; }
    // Opens the pipe for reading after the given delay, on a thread of its own.
    void releaseAfter(int milliseconds);
    // Waits until a thread of this process is held in opening the pipe.
    bool waitUntilHeld(int milliseconds) const;
    // Whether the opening has been let go.
    bool released() const { return m_released; }
    // What the device has written so far.
    QByteArray played() const;
    // Waits until the device has closed the pipe.
    bool waitForClose(int milliseconds) const;

private:
    void read(int delay);

    QTemporaryDir m_folder;
    QByteArray m_path;
    bool m_valid = false;
    std::thread m_reader;
    std::atomic<bool> m_released = false;
    std::atomic<bool> m_closed = false;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_lock;
    QByteArray m_played;
};

// Bytes that are not silence for the signed samples the program asks for.
qsizetype soundingBytes(const QByteArray &bytes);
