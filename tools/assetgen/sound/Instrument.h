// A single subtractive voice described by a table of parameters. Every tonal instrument and
// drum of the music and jingles is one Patch; the differences live in the numbers only.
#pragma once

#include <cstdint>

#include "sound/Dsp.h"

namespace assetgen::sound {

struct Patch {
    // Oscillator mix.
    float saw = 0.0f, square = 0.0f, triangle = 0.0f, sine = 0.0f, noise = 0.0f;
    int unison = 1;  // stacked oscillators, detuned evenly across detuneCents
    float detuneCents = 0.0f;
    // Amplitude envelope: seconds, sustain as a level; release is the time to about -60 dB.
    float attack = 0.005f, decay = 0.2f, sustain = 1.0f, release = 0.2f;
    // Low-pass: base cutoff plus an onset boost that decays with cutoffDecay.
    float cutoff = 8000.0f, cutoffEnv = 0.0f, cutoffDecay = 0.1f, resonance = 0.7f;
    float highpass = 0.0f;  // Hz, 0 for none
    // Pitch starts pitchDrop semitones high and glides down (drums, brass scoops).
    float pitchDrop = 0.0f, pitchDropTime = 0.02f;
    float vibratoCents = 0.0f, vibratoRate = 5.0f, vibratoDelay = 0.3f;
    float tremolo = 0.0f, tremoloRate = 0.0f;  // amplitude modulation depth and rate
    float drive = 0.0f;                        // tanh saturation amount, 0 for clean
    float gain = 1.0f;
};

// Renders one note held for length seconds followed by the patch's release; the result always
// starts and ends at zero.
Samples renderNote(const Patch& patch, float midi, float length, float velocity, uint32_t seed);

}  // namespace assetgen::sound
