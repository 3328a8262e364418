// MP3 encoding of synthesised sounds through libmp3lame.
#pragma once

#include <filesystem>

#include "sound/Dsp.h"

namespace assetgen::sound {

struct Mp3Settings {
    int kbps = 128;   // constant bit rate
    int quality = 3;  // lame's algorithm quality, 0 best .. 9 fastest
};

// Encodes sound (mono or stereo, 44.1 kHz, samples in [-1, 1]) and writes the file. The first
// frame carries the encoder-delay/padding tag so gapless decoders return exactly the input
// length, which the looping sounds depend on. Throws std::runtime_error on failure.
void writeMp3(const std::filesystem::path& path, const Sound& sound, const Mp3Settings& settings);

}  // namespace assetgen::sound
