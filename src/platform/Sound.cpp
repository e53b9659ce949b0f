#include "Sound.h"

#include "WaveConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <SDL.h>

namespace {

// The output device and every cue converted once to its format. It lives until
// the program exits and then hands the device back to SDL.
class Output
{
public:
    Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output();

    void open();
    bool isOpen() const { return m_device != 0; }
    void play(const QByteArray &name);

private:
    void loadCues();

    bool m_tried = false;
    bool m_sdlStarted = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    QHash<QByteArray, QByteArray> m_cues; // lower-case name -> samples in the device's format
};

Output::~Output()
{
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    if (m_sdlStarted)
        SDL_Quit();
}

void Output::open()
{
    if (m_tried)
        return;
    m_tried = true;

    // SDL would otherwise take over Ctrl+C for the whole program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, qPrintable(QCoreApplication::applicationName()));
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        return;
    m_sdlStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024; // about 23 ms: a new cue is heard almost at once
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &m_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (m_device)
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

void Output::play(const QByteArray &name)
{
    if (!m_device)
        return;
    const auto cue = m_cues.constFind(name.toLower());
    if (cue == m_cues.cend())
        return;
    // Whatever is still queued of the previous cue goes; this one starts from its beginning.
    SDL_ClearQueuedAudio(m_device);
    SDL_QueueAudio(m_device, cue->constData(), Uint32(cue->size()));
    SDL_PauseAudioDevice(m_device, 0);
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
