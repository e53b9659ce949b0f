// Writes the sound cues of the trainer into the folder given as the argument
// (assets/sounds). Each cue has a fixed format and length in bytes.
#include "Recordings.h"
#include "WaveFile.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

struct Cue
{
    const char *name;
    int bits;
    long dataBytes;
    std::vector<double> (*make)(long count);
};

const Cue cues[] = {
    {"brawa1", 16, 64156, applause},
    {"szosa2", 8, 12435, wrongTone},
    {"werbel", 8, 19382, drumRoll},
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        for (const Cue &cue : cues) {
            const std::string path = std::string(argv[1]) + "/" + cue.name + ".wav";
            const std::size_t written = writeWave(path, cue.make(cue.dataBytes / (cue.bits / 8)), cue.bits);
            if (written != std::size_t(44 + cue.dataBytes)) {
                std::fprintf(stderr, "%s: %zu bytes instead of %ld\n", path.c_str(), written, 44 + cue.dataBytes);
                return 1;
            }
            std::printf("%s: %zu bytes\n", path.c_str(), written);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
