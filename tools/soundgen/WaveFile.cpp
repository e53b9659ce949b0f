#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

void put16(std::string &out, std::uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(std::string &out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

} // namespace

std::size_t writeWave(const std::string &path, const std::vector<double> &samples, int bits)
{
    const std::uint32_t blockAlign = bits / 8;
    const std::uint32_t dataSize = std::uint32_t(samples.size()) * blockAlign;

    // The data chunk comes last. When its size is odd the pad byte that RIFF puts
    // after an odd chunk is left out: nothing follows it, and the RIFF size below
    // counts exactly the bytes in the file after the size field, so readers never
    // look for a byte that is not there. The file is then 44 + data bytes long.
    std::string out;
    out += "RIFF";
    put32(out, 4 + (8 + 16) + (8 + dataSize));
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, waveRate);
    put32(out, waveRate * blockAlign);
    put16(out, std::uint16_t(blockAlign));
    put16(out, std::uint16_t(bits));
    out += "data";
    put32(out, dataSize);

    for (double sample : samples) {
        const double clamped = std::clamp(sample, -1.0, 1.0);
        if (bits == 8)
            out += char(std::lround(128 + clamped * 127));
        else
            put16(out, std::uint16_t(std::int16_t(std::lround(clamped * 32767))));
    }

    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), std::streamsize(out.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return out.size();
}
