#include "Recordings.h"

#include "Dsp.h"
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// One pair of hands meeting: a click of band-passed noise that dies within a few
// milliseconds; each clapper's hands give their own colour (centre, q).
std::vector<double> clap(Noise &noise, double centre, double q, double loudness)
{
    Biquad colour = Biquad::bandPass(centre, q);
    const double decay = noise.between(0.005, 0.010);
    std::vector<double> burst(sampleAt(0.06));
    for (long i = 0; i < long(burst.size()); ++i) {
        const double t = seconds(i);
        const double envelope = std::min(1.0, t / 0.001) * std::exp(-t / decay);
        burst[i] = loudness * colour(noise() * envelope);
    }
    return burst;
}

// One stick on the snare: the rattle of the wires (noise) over the short, slightly
// falling tone of the drum head; ring sets how long both last.
std::vector<double> stroke(Noise &noise, double loudness, double ring)
{
    Biquad wires = Biquad::bandPass(2600, 0.6);
    std::vector<double> hit(sampleAt(ring * 6));
    double phase = 0;
    for (long i = 0; i < long(hit.size()); ++i) {
        const double t = seconds(i);
        phase += twoPi * 185 * (1 + 0.25 * std::exp(-t / 0.01)) / waveRate;
        const double rattle = wires(noise()) * std::exp(-t / ring);
        const double head = std::sin(phase) * std::exp(-t / (ring / 2));
        hit[i] = loudness * std::min(1.0, t / 0.0015) * (rattle + 0.6 * head);
    }
    return hit;
}

} // namespace

std::vector<double> applause(long count)
{
    Noise noise(20260101);
    std::vector<double> out(count);
    const double length = seconds(count);
    for (int clapper = 0; clapper < 20; ++clapper) {
        const double interval = 1 / noise.between(3.0, 4.6);
        const double loudness = noise.between(0.4, 1.0);
        const double centre = noise.between(900, 2400);
        const double q = noise.between(1.0, 2.0);
        // The clappers stop one by one, so the applause thins out towards the end.
        const double stop = noise.between(2.2, length);
        for (double t = noise.between(0, interval); t < stop; t += interval * noise.between(0.85, 1.15))
            mixAt(out, clap(noise, centre, q, loudness * noise.between(0.8, 1.0)), sampleAt(t));
    }
    // Claps further back in the room blur into a soft hiss under the near ones.
    Biquad room = Biquad::bandPass(1500, 0.7);
    for (double &sample : out)
        sample += 0.15 * room(noise());
    soften(out, 3);
    // Over its last part the applause dies away.
    const long tailStart = long(count * 0.6);
    for (long i = tailStart; i < count; ++i)
        out[i] *= 1 - 0.6 * double(i - tailStart) / (count - tailStart);
    fadeEnds(out, 0.02, 0.25);
    normalise(out, 0.5);
    return out;
}

std::vector<double> wrongTone(long count)
{
    struct Note
    {
        double start, end, fromHz, toHz;
    };
    const Note notes[] = {{0.0, 0.40, 330, 311}, {0.46, seconds(count), 277, 185}};

    std::vector<double> out(count);
    for (const Note &note : notes) {
        const long first = sampleAt(note.start);
        const long last = std::min(sampleAt(note.end), count);
        const double length = note.end - note.start;
        double phase = 0;
        for (long i = first; i < last; ++i) {
            const double t = seconds(i - first);
            const double glide = std::pow(note.toHz / note.fromHz, t / length);
            const double vibrato = 1 + 0.01 * std::sin(twoPi * 5.5 * t);
            phase += twoPi * note.fromHz * glide * vibrato / waveRate;
            // A few weak overtones make a soft reed-like buzz rather than a bare whistle.
            const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase)
                + 0.1 * std::sin(4 * phase) + 0.05 * std::sin(5 * phase);
            const double envelope = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.08)
                * std::exp(-t / 1.5);
            out[i] += tone * envelope;
        }
    }
    fadeEnds(out, 0.01, 0.05);
    normalise(out, 0.22);
    return out;
}

std::vector<double> drumRoll(long count)
{
    Noise noise(20260303);
    std::vector<double> out(count);
    const double rollEnd = 1.30;
    int hand = 0;
    for (double t = 0; t < rollEnd; t += 1 / 17.0 + noise.between(-0.003, 0.003), ++hand) {
        const double crescendo = 0.45 + 0.45 * t / rollEnd;
        const double handGain = hand % 2 ? 0.85 : 1.0; // the weaker hand
        mixAt(out, stroke(noise, crescendo * handGain * noise.between(0.9, 1.0), 0.045), sampleAt(t));
    }
    mixAt(out, stroke(noise, 1.1, 0.14), sampleAt(1.36));
    soften(out, 2);
    fadeEnds(out, 0.01, 0.06);
    normalise(out, 0.5);
    return out;
}
