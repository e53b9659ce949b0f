/*
 * Turns the bytes of a WAVE file into a new WAVE file at another rate and channel count.
 * resampledWave first has samplesOf walk the chunks and unpack the samples to floats, then
 * computes each output frame from the two input frames around its position in time, with sampleAt
 * matching the channels. The results are stored as 16-bit little-endian values behind the 44 bytes
 * of waveHeader. Input that cannot be unpacked, or an output rate or channel count out of range,
 * gives an empty array.
 */
#include "WaveResample.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct Samples
{
    int rate = 0;
    int channels = 0;
    std::vector<float> values; // interleaved, -1 … 1
};

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::optional<Samples> samplesOf(const QByteArray &wave)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    Samples samples;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk ahead of it is passed over.
    int bits = 0;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        // A chunk that claims more than the file holds is cut to the bytes present, which keeps
        // the reads below in range.
        const qsizetype size = std::min<qsizetype>(u32(wave, at + 4), wave.size() - at - 8);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16) {
            if (u16(wave, body) != 1) // PCM
                return std::nullopt;
            samples.channels = u16(wave, body + 2);
            samples.rate = int(u32(wave, body + 4));
            bits = u16(wave, body + 14);
        } else if (id == "data" && (bits == 8 || bits == 16) && samples.channels >= 1 && samples.channels <= 2
                   && samples.rate > 0) {
            const int width = bits / 8;
            for (qsizetype i = body; i + width <= body + size; i += width) {
                // 8-bit samples are unsigned with silence at 128, so 192 becomes 0.5; 16-bit ones
                // are signed.
                samples.values.push_back(bits == 8 ? (quint8(wave[i]) - 128) / 128.0f
                                                   : qint16(u16(wave, i)) / 32768.0f);
            }
            // Drops a last frame that lacks a channel.
            samples.values.resize(samples.values.size() - samples.values.size() % samples.channels);
            return samples;
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// The sample of the given output channel from the input frame: a mono input feeds both
// channels, a stereo one is mixed down to mono.
float sampleAt(const Samples &in, qsizetype frame, int channel, int outChannels)
{
    const float *values = in.values.data() + frame * in.channels;
    if (in.channels == outChannels)
        return values[channel];
    return in.channels == 1 ? values[0] : (values[0] + values[1]) / 2;
}

QByteArray waveHeader(int rate, int channels, quint32 dataBytes)
{
    QByteArray header(44, '\0');
    char *h = header.data();
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, h + at); };
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, h + at); };
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(4, 36 + dataBytes);
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, quint16(channels));
    put32(24, quint32(rate));
    put32(28, quint32(rate * channels * 2));
    put16(32, quint16(channels * 2));
    put16(34, 16);
    memcpy(h + 36, "data", 4);
    put32(40, dataBytes);
    return header;
}

} // namespace

QByteArray resampledWave(const QByteArray &wave, int rate, int channels)
{
    const std::optional<Samples> in = samplesOf(wave);
    if (!in || rate <= 0 || channels < 1 || channels > 2)
        return {};
    const qsizetype inFrames = qsizetype(in->values.size()) / in->channels;
    const qsizetype outFrames = inFrames * rate / in->rate;
    QByteArray data(outFrames * channels * 2, '\0');
    char *out = data.data();
    for (qsizetype frame = 0; frame < outFrames; ++frame) {
        // From 22050 to 44100, output frame 3 lies at 1.5, halfway between input frames 1 and 2.
        const double position = double(frame) * in->rate / rate;
        const qsizetype before = qsizetype(position);
        // Past the last input frame there is nothing to lean towards, so that frame is held.
        const qsizetype after = std::min(before + 1, inFrames - 1);
        const float part = float(position - double(before));
        for (int channel = 0; channel < channels; ++channel) {
            const float a = sampleAt(*in, before, channel, channels);
            const float b = sampleAt(*in, after, channel, channels);
            // The upper bound is one step below 1, as 32768 would not fit in a qint16.
            const float value = std::clamp(a + (b - a) * part, -1.0f, 32767.0f / 32768.0f);
            qToLittleEndian(qint16(std::lround(value * 32768.0f)), out);
            out += 2;
        }
    }
    return waveHeader(rate, channels, quint32(data.size())) + data;
}
