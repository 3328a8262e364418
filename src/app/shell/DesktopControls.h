#pragma once

#include "engine/platform/PadControls.h"

namespace shell {

// Where the keyboard's and gamepad's presses land in the game: Space and the gamepad's A on the
// battle's fire button, Shift and the left shoulder on its breath button, the right stick on
// its joystick — each only while that control is on screen (zoomed in).
eng::PadControls desktopControls();

}  // namespace shell
