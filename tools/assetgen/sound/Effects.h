// Builders of every sound effect; each returns a mono sound ready for encoding.
#pragma once

#include "sound/Dsp.h"

namespace assetgen::sound {

enum class Rifle { M91, SY, M16, AUG, JTL, AWP };

Sound rifleShot(Rifle rifle);
Sound clickSound();     // every button press
Sound roundsSound();    // the scope's round icons refilled
Sound magazineSound();  // ammunition bought, an item armed
Sound buyLifeSound();   // coins into the till, then a restoring chime
Sound startSound();     // the start button's bugle call
Sound winJingle();
Sound loseJingle();
Sound killSound();
Sound headShotSound();
Sound heartbeatLoop();  // silent at both ends so it loops without a click

}  // namespace assetgen::sound
