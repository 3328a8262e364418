// The two looping music tracks, stereo, each a whole number of bars rendered on a circle.
#pragma once

#include "sound/Dsp.h"

namespace assetgen::sound {

Sound menuTheme();    // calm, martial: slow march in D minor
Sound battleTheme();  // tense, driving: 16th-note ostinato in E minor

}  // namespace assetgen::sound
