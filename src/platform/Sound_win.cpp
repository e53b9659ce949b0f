#include "Sound.h"

#include "SoundBackend.h"
#include "WaveResample.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

// The cues are played by the system's own player straight from WAVE bytes in memory. The
// bytes stay in the table until close(), which first stops whatever is playing: the
// player reads them while it plays.
class Output
{
public:
    Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output() { close(); }

    void open();
    bool isOpen() const { return m_open; }
    void close();
    void play(const QByteArray &name) const;

private:
    bool m_started = false;
    bool m_open = false;
    SoundBackend::Cues m_cues;
};

void Output::open()
{
    if (m_started)
        return;
    m_started = true;
    if (waveOutGetNumDevs() == 0)
        return;
    // As 16-bit samples at the mixer's usual rate: Wine ends an 8-bit cue with a loud
    // click (the silence after it played as the lowest 8-bit value), and a low rate is
    // converted on the way anyway.
    const SoundBackend::Cues cues = SoundBackend::compiledCues();
    for (auto cue = cues.cbegin(); cue != cues.cend(); ++cue)
        m_cues.insert(cue.key(), resampledWave(cue.value(), 44100, 1));
    m_open = true;
}

void Output::close()
{
    m_started = true; // no opening after this
    if (m_open)
        PlaySoundW(nullptr, nullptr, 0);
    m_open = false;
    m_cues.clear();
}

void Output::play(const QByteArray &name) const
{
    if (!m_open)
        return;
    const auto cue = m_cues.constFind(name);
    if (cue == m_cues.cend())
        return;
    // Asynchronous: the call returns at once, and a new cue stops the one playing.
    PlaySoundW(reinterpret_cast<LPCWSTR>(cue->constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

Output &output()
{
    static Output device;
    return device;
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

void SoundBackend::play(const QByteArray &name)
{
    output().play(name);
}
