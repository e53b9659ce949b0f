#include "Dsp.h"

#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Shape
{
    double omega, alpha;
};

Shape shape(double frequency, double q)
{
    const double omega = 2 * std::numbers::pi * frequency / waveRate;
    return {omega, std::sin(omega) / (2 * q)};
}

} // namespace

Biquad Biquad::bandPass(double centre, double q)
{
    const auto [omega, alpha] = shape(centre, q);
    const double a0 = 1 + alpha;
    Biquad filter;
    filter.b0 = alpha / a0;
    filter.b1 = 0;
    filter.b2 = -alpha / a0;
    filter.a1 = -2 * std::cos(omega) / a0;
    filter.a2 = (1 - alpha) / a0;
    return filter;
}

Biquad Biquad::highPass(double corner, double q)
{
    const auto [omega, alpha] = shape(corner, q);
    const double a0 = 1 + alpha;
    const double cosine = std::cos(omega);
    Biquad filter;
    filter.b0 = (1 + cosine) / 2 / a0;
    filter.b1 = -(1 + cosine) / a0;
    filter.b2 = (1 + cosine) / 2 / a0;
    filter.a1 = -2 * cosine / a0;
    filter.a2 = (1 - alpha) / a0;
    return filter;
}

double Biquad::operator()(double in)
{
    const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = out;
    return out;
}

void fadeEnds(std::vector<double> &samples, double fadeInSeconds, double fadeOutSeconds)
{
    const long count = long(samples.size());
    const long fadeIn = std::min(sampleAt(fadeInSeconds), count);
    const long fadeOut = std::min(sampleAt(fadeOutSeconds), count);
    for (long i = 0; i < fadeIn; ++i)
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
    // The last sample is scaled by zero.
    for (long i = 0; i < fadeOut; ++i)
        samples[count - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut);
}

void normalise(std::vector<double> &samples, double peak)
{
    double loudest = 0;
    for (double sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0)
        for (double &sample : samples)
            sample *= peak / loudest;
}

void soften(std::vector<double> &samples, double drive)
{
    normalise(samples, 1);
    for (double &sample : samples)
        sample = std::tanh(drive * sample) / std::tanh(drive);
}

void mixAt(std::vector<double> &target, const std::vector<double> &source, long start)
{
    for (long i = 0; i < long(source.size()); ++i) {
        const long at = start + i;
        if (at >= 0 && at < long(target.size()))
            target[at] += source[i];
    }
}

double seconds(long sampleCount)
{
    return double(sampleCount) / waveRate;
}

long sampleAt(double seconds)
{
    return std::lround(seconds * waveRate);
}
