#include "WaveConversion.h"

#include "SdlAudio.h"

QByteArray convertWave(const QByteArray &wave, SDL_AudioFormat format, int channels, int rate)
{
    const SdlAudio *sdl = sdlAudio();
    if (!sdl)
        return {};
    SDL_AudioSpec source{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    SDL_RWops *reader = sdl->RWFromConstMem(wave.constData(), int(wave.size()));
    if (!reader || !sdl->LoadWAV_RW(reader, 1, &source, &samples, &length))
        return {};

    // SDL_AudioStream would keep its last few kilobytes back even when flushed, cutting
    // off the end of every cue; a one-shot conversion gives the whole of it.
    QByteArray converted;
    SDL_AudioCVT conversion;
    if (sdl->BuildAudioCVT(&conversion, source.format, source.channels, source.freq, format, Uint8(channels), rate)
        >= 0) {
        converted = QByteArray(reinterpret_cast<const char *>(samples), qsizetype(length));
        conversion.len = int(length);
        if (conversion.needed) {
            converted.resize(qsizetype(length) * conversion.len_mult);
            conversion.buf = reinterpret_cast<Uint8 *>(converted.data());
            if (sdl->ConvertAudio(&conversion) == 0)
                converted.resize(conversion.len_cvt);
            else
                converted.clear();
        }
    }
    sdl->FreeWAV(samples);
    return converted;
}
