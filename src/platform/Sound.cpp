#include "Sound.h"

#include "SdlAudio.h"
#include "WaveConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <atomic>
#include <system_error>
#include <thread>

namespace {

// The output device and every cue converted once to its format. Loading SDL, starting
// its audio, the driver search and the conversion happen on a worker thread, so that they
// do not hold up the first frame. Everything else runs on the user-interface thread, which
// joins the worker before it reads what the worker wrote.
class Output
{
public:
    Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output() { close(); }

    void open();
    bool isOpen();
    void close();
    void play(const QByteArray &name);

private:
    void openOnWorker(const QByteArray &applicationName);
    void openDevice(const SdlAudio &sdl, const QByteArray &applicationName);
    void loadCues(const SDL_AudioSpec &spec);
    void waitUntilOpened();

    bool m_started = false;
    std::thread m_worker;
    std::atomic<bool> m_closing = false;
    // Written by the worker, read after it has been joined.
    bool m_sdlStarted = false;
    SDL_AudioDeviceID m_device = 0;
    QHash<QByteArray, QByteArray> m_cues; // lower-case name -> samples in the device's format
};

void Output::open()
{
    if (m_started)
        return;
    m_started = true;
    try {
        // The name shown in the sound server's list of programs.
        m_worker = std::thread(&Output::openOnWorker, this, QCoreApplication::applicationName().toUtf8());
    } catch (const std::system_error &) {
        // No thread to spare: the program stays silent.
    }
}

void Output::openOnWorker(const QByteArray &applicationName)
{
    const SdlAudio *sdl = sdlAudio();
    if (!sdl)
        return;
    openDevice(*sdl, applicationName);
    // SDL keeps data of its own (the error text) for a thread it did not start until it
    // is told to free it.
    sdl->TLSCleanup();
}

void Output::openDevice(const SdlAudio &sdl, const QByteArray &applicationName)
{
    // SDL would otherwise take over Ctrl+C for the whole program.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, applicationName.constData());
    if (sdl.Init(SDL_INIT_AUDIO) != 0)
        return;
    m_sdlStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024; // about 23 ms: a new cue is heard almost at once
    SDL_AudioSpec obtained{};
    m_device = sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (m_device && !m_closing)
        loadCues(obtained);
}

void Output::loadCues(const SDL_AudioSpec &spec)
{
    const QDir folder(QStringLiteral(":/sounds"));
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray samples = convertWave(file.readAll(), spec.format, spec.channels, spec.freq);
        if (!samples.isEmpty())
            m_cues.insert(entry.completeBaseName().toLower().toLatin1(), samples);
    }
}

void Output::waitUntilOpened()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool Output::isOpen()
{
    waitUntilOpened();
    return m_device != 0;
}

void Output::close()
{
    m_started = true; // no opening after this
    m_closing = true;
    waitUntilOpened();
    // SDL has been loaded when the worker opened a device or started its audio.
    if (m_device)
        sdlAudio()->CloseAudioDevice(m_device);
    m_device = 0;
    m_cues.clear();
    if (m_sdlStarted)
        sdlAudio()->Quit();
    m_sdlStarted = false;
}

void Output::play(const QByteArray &name)
{
    waitUntilOpened();
    if (!m_device)
        return;
    const auto cue = m_cues.constFind(name.toLower());
    if (cue == m_cues.cend())
        return;
    // Whatever is still queued of the previous cue goes; this one starts from its beginning.
    const SdlAudio *sdl = sdlAudio();
    sdl->ClearQueuedAudio(m_device);
    sdl->QueueAudio(m_device, cue->constData(), Uint32(cue->size()));
    sdl->PauseAudioDevice(m_device, 0);
}

Output &output()
{
    static Output device;
    return device;
}

Sound::Observer &observer()
{
    static Sound::Observer watching;
    return watching;
}

} // namespace

void Sound::open()
{
    output().open();
}

bool Sound::isOpen()
{
    return output().isOpen();
}

void Sound::close()
{
    output().close();
}

void Sound::PlayCue(const QByteArray &name)
{
    if (observer())
        observer()(name);
    output().play(name);
}

void Sound::setObserver(Observer replacement)
{
    observer() = std::move(replacement);
}
