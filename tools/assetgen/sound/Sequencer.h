// Renders note tables into a mixed sound. A looping arrangement is rendered on a circle: every
// note tail and the reverb that runs past the end wraps onto the beginning, so the last sample
// leads straight into the first with no gap, fade or jump in energy.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/Dsp.h"
#include "sound/Instrument.h"

namespace assetgen::sound {

struct NoteEvent {
    double beat;   // onset, in beats from the start
    double beats;  // held length in beats
    float midi;
    float velocity;
};

struct Part {
    const Patch* patch;
    float pan;         // -1 left .. 1 right
    float reverbSend;  // share of the part fed to the room
    std::vector<NoteEvent> notes;
};

struct Arrangement {
    double bpm;
    double beats;  // length of the piece (the loop period when looping)
    bool loop;
    bool stereo;
    double tailSeconds;  // extra room after the last beat when not looping
    float reverbReturn;  // level of the room in the mix
    std::vector<Part> parts;
};

Sound renderArrangement(const Arrangement& arrangement, uint32_t seed);

}  // namespace assetgen::sound
