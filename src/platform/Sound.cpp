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
    void openOnWorker();
    void openDevice();
    void loadCues();
    void waitUntilOpened();

    bool m_started = false;
    std::thread m_worker;
    std::atomic<bool> m_closing = false;
    QByteArray m_applicationName; // for the sound server's list of programs
    // Written by the worker, read after it has been joined.
    const SdlAudio *m_sdl = nullptr;
    bool m_sdlStarted = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    QHash<QByteArray, QByteArray> m_cues; // lower-case name -> samples in the device's format
};

void Output::open()
{
    if (m_started)
        return;
    m_started = true;
    m_applicationName = QCoreApplication::applicationName().toUtf8();
    try {
        m_worker = std::thread(&Output::openOnWorker, this);
    } catch (const std::system_error &) {
        // No thread to spare: the program stays silent.
    }
}

void Output::openOnWorker()
{
    m_sdl = sdlAudio();
    if (!m_sdl)
        return;
    openDevice();
    // SDL keeps data of its own (the error text) for a thread it did not start until it
    // is told to free it.
    m_sdl->TLSCleanup();
}

void Output::openDevice()
{
    // SDL would otherwise take over Ctrl+C for the whole program.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, m_applicationName.constData());
    if (m_sdl->Init(SDL_INIT_AUDIO) != 0)
        return;
    m_sdlStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024; // about 23 ms: a new cue is heard almost at once
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &m_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (m_device && !m_closing)
        loadCues();
}

void Output::loadCues()
{
    const QDir folder(QStringLiteral(":/sounds"));
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray samples = convertWave(file.readAll(), m_spec.format, m_spec.channels, m_spec.freq);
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
    if (m_device)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    m_cues.clear();
    if (m_sdlStarted)
        m_sdl->Quit();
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
    m_sdl->ClearQueuedAudio(m_device);
    m_sdl->QueueAudio(m_device, cue->constData(), Uint32(cue->size()));
    m_sdl->PauseAudioDevice(m_device, 0);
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
