#pragma once

#include <cstdint>
#include <random>
#include <vector>

// White noise in -1 … 1 from a fixed seed, so every run writes the same files.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_engine(seed) {}
    double operator()() { return m_engine() / double(std::mt19937::max()) * 2 - 1; }
    // A value in low … high, for the random choices of the recordings.
    double between(double low, double high) { return low + (operator()() + 1) / 2 * (high - low); }

private:
    std::mt19937 m_engine;
};

// A second-order filter after the usual audio cookbook formulas.
class Biquad
{
public:
    static Biquad bandPass(double centre, double q);
    static Biquad highPass(double corner, double q);
    double operator()(double in);

private:
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Raised-cosine fades at both ends, so the sound neither starts nor stops with a click.
void fadeEnds(std::vector<double> &samples, double fadeInSeconds, double fadeOutSeconds);

// Scales the sound so that its loudest sample reaches peak (1 is full scale).
void normalise(std::vector<double> &samples, double peak);

// Rounds off the loudest moments (after scaling to full scale) so that a sound
// made of short clicks is full without sharp peaks; drive 1 … 4, more is rounder.
void soften(std::vector<double> &samples, double drive);

// Adds source into target starting at sample start, cutting what does not fit.
void mixAt(std::vector<double> &target, const std::vector<double> &source, long start);

double seconds(long sampleCount);
long sampleAt(double seconds);
