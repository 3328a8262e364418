// Rifle shots: a supersonic crack, the muzzle's low body, a rumbling tail, an outdoor echo and
// the mechanism working afterwards, each weighted by the rifle's recipe.
#pragma once

#include <cstdint>

#include "sound/Dsp.h"

namespace assetgen::sound {

struct ShotRecipe {
    float seconds;       // length of the file
    int rounds;          // rounds in the sound (more than one for a burst)
    float roundSpacing;  // seconds between rounds
    float crackLevel, crackDecay, crackCutoff;
    float bodyLevel, bodyHz, bodyDecay, bodyDrop;  // drop: semitones above bodyHz at onset
    float tailLevel, tailDecay, tailCutoff;
    float drive;                                // saturation of the blast, gives weight
    float echoDelay, echoFeedback, echoCutoff;  // 0 delay for no echo
    float actionAt, actionHz, actionLevel;      // mechanism clicks; 0 level for none
    int actionClicks;
    uint32_t seed;
};

Samples renderShot(const ShotRecipe& recipe);

}  // namespace assetgen::sound
