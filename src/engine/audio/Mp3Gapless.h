#pragma once

#include <cstddef>

namespace eng {

// Where an MP3 file's sound lies between the encoder's delay and padding, as its Xing/Info
// frame and LAME extension state it. A decoder that honours them starts an effect at once and
// loops music without a gap; one that does not can be trimmed by sample with these numbers.
struct Mp3Gapless {
    int frames = 0;           // MPEG frames of sound (the header frame not counted)
    int samplesPerFrame = 0;  // 1152 for MPEG-1 layer III, 576 for MPEG-2 and 2.5
    int rate = 0;             // samples per second
    int delay = 0;            // samples the encoder put before the sound
    int padding = 0;          // samples after it

    // Samples of sound: frames less delay and padding (0 when unknown).
    long soundSamples() const {
        const long all = static_cast<long>(frames) * samplesPerFrame;
        return all > delay + padding ? all - delay - padding : 0;
    }
};

// Reads the gapless numbers from the first frame of an MP3 file (after any ID3v2 tag); all
// zero when the file has no Xing/Info frame with a frame count, and delay and padding zero
// without a LAME extension.
Mp3Gapless readMp3Gapless(const unsigned char* bytes, std::size_t size);

}  // namespace eng
