#include "Sound.h"

#include "SdlAudio.h"
#include "SoundBackend.h"
#include "WaveConversion.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using Cues = SoundBackend::Cues; // lower-case name -> WAVE file or, once converted, samples

// What the callers and the worker thread share. Never freed: a worker held up by the
// sound system may still be running when the program exits.
struct Mailbox
{
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    QByteArray cue;        // the latest cue asked for and not yet played
    bool closing = false;
    bool opening = false;  // the worker is in the sound system, opening the device
    bool tried = false;    // the first opening has ended
    bool open = false;
    bool finished = false; // the worker has handed everything back
};

Mailbox &mailbox()
{
    static Mailbox *const shared = new Mailbox;
    return *shared;
}

// The worker thread: it alone calls SDL. It opens the device, plays the latest cue asked
// for, opens the device again when it was lost, and hands it back when told to close.
// Loading SDL, starting its audio and the driver search stay off the way to the first frame.
class Player
{
public:
    Player(Cues waves, QByteArray applicationName)
        : m_waves(std::move(waves)), m_applicationName(std::move(applicationName))
    {
    }

    void run();

private:
    void reopen();
    void openDevice();
    void shutDown();
    bool lost() const;
    void play(const QByteArray &name);

    Mailbox &m_mailbox = mailbox();
    const Cues m_waves;
    const QByteArray m_applicationName;
    const SdlAudio *m_sdl = nullptr;
    bool m_sdlStarted = false;
    SDL_AudioDeviceID m_device = 0;
    Cues m_cues; // in the device's format
};

void Player::run()
{
    m_sdl = sdlAudio();
    reopen();
    std::unique_lock lock(m_mailbox.lock);
    m_mailbox.tried = true;
    m_mailbox.changed.notify_all();
    for (;;) {
        m_mailbox.changed.wait(lock, [this] { return m_mailbox.closing || !m_mailbox.cue.isEmpty(); });
        if (m_mailbox.closing)
            break;
        if (!m_device || lost()) {
            lock.unlock();
            reopen();
            lock.lock();
            if (!m_device)
                m_mailbox.cue.clear(); // silent until the next cue tries again
            continue; // a newer cue may have come meanwhile, or the close
        }
        const QByteArray cue = std::exchange(m_mailbox.cue, {});
        lock.unlock();
        play(cue);
        lock.lock();
    }
    lock.unlock();
    shutDown();
    if (m_sdl) {
        // SDL keeps data of its own (the error text) for a thread it did not start until
        // it is told to free it.
        m_sdl->TLSCleanup();
    }
    lock.lock();
    m_mailbox.open = false;
    m_mailbox.finished = true;
    m_mailbox.changed.notify_all();
}

// Hands back what is left of an earlier device and opens a new one, unless the program is
// closing; a close asked meanwhile does not wait for it.
void Player::reopen()
{
    {
        const std::lock_guard lock(m_mailbox.lock);
        if (m_mailbox.closing)
            return;
        m_mailbox.opening = true;
    }
    shutDown();
    if (m_sdl)
        openDevice();
    const std::lock_guard lock(m_mailbox.lock);
    m_mailbox.opening = false;
    m_mailbox.open = m_device != 0;
}

void Player::openDevice()
{
    // SDL would otherwise take over Ctrl+C for the whole program.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The name shown in the sound server's list of programs.
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, m_applicationName.constData());
    if (m_sdl->Init(SDL_INIT_AUDIO) != 0)
        return;
    m_sdlStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024; // about 23 ms: a new cue is heard almost at once
    SDL_AudioSpec obtained{};
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!m_device)
        return;
    m_cues.clear();
    for (auto wave = m_waves.cbegin(); wave != m_waves.cend(); ++wave) {
        const QByteArray samples = convertWave(wave.value(), obtained.format, obtained.channels, obtained.freq);
        if (!samples.isEmpty())
            m_cues.insert(wave.key(), samples);
    }
}

void Player::shutDown()
{
    if (m_device)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    if (m_sdlStarted)
        m_sdl->Quit();
    m_sdlStarted = false;
}

// SDL stops a device whose sound server went away.
bool Player::lost() const
{
    return m_sdl->GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
}

void Player::play(const QByteArray &name)
{
    const auto cue = m_cues.constFind(name);
    if (!m_device || cue == m_cues.cend())
        return;
    // Whatever is still queued of the previous cue goes; this one starts from its beginning.
    m_sdl->ClearQueuedAudio(m_device);
    m_sdl->QueueAudio(m_device, cue->constData(), Uint32(cue->size()));
    m_sdl->PauseAudioDevice(m_device, 0);
}

// Closes the sound when the program exits.
struct Closer
{
    ~Closer() { Sound::close(); }
};

} // namespace

void Sound::open()
{
    static Closer atExit;
    Mailbox &shared = mailbox();
    {
        const std::lock_guard lock(shared.lock);
        if (shared.started)
            return;
        shared.started = true;
    }
    try {
        std::thread([waves = SoundBackend::compiledCues(), name = QCoreApplication::applicationName().toUtf8()] {
            Player(waves, name).run();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to spare: the program stays silent.
        const std::lock_guard lock(shared.lock);
        shared.tried = true;
        shared.finished = true;
        shared.changed.notify_all();
    }
}

bool Sound::isOpen()
{
    Mailbox &shared = mailbox();
    std::unique_lock lock(shared.lock);
    shared.changed.wait(lock, [&shared] { return !shared.started || shared.tried || shared.closing; });
    return shared.open && !shared.closing;
}

void Sound::close()
{
    Mailbox &shared = mailbox();
    std::unique_lock lock(shared.lock);
    if (!shared.started) {
        shared.started = true; // no opening after this
        shared.finished = true;
    }
    shared.closing = true;
    shared.cue.clear();
    shared.changed.notify_all();
    if (!shared.opening)
        shared.changed.wait_for(lock, std::chrono::seconds(1), [&shared] { return shared.finished; });
}

void SoundBackend::play(const QByteArray &name)
{
    Mailbox &shared = mailbox();
    const std::lock_guard lock(shared.lock);
    if (!shared.started || shared.closing)
        return;
    shared.cue = name;
    shared.changed.notify_all();
}
