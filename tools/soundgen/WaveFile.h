#pragma once

#include <string>
#include <vector>

// Writes samples in -1 … 1 as a RIFF WAVE file, PCM mono at 11025 samples per
// second, 8-bit (unsigned) or 16-bit (signed); returns the number of bytes written.
std::size_t writeWave(const std::string &path, const std::vector<double> &samples, int bits);

constexpr int waveRate = 11025;
