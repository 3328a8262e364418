#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.h"

namespace eng {

// An on-screen stick: where its centre stands and how far its knob travels (design units).
struct StickControl {
    Point centre;
    float radius = 0.0f;
};

// On-screen controls that a keyboard or gamepad works for the player: each press puts a finger
// down on the control, as a hand would, so the game sees nothing but touches. The program says
// where its controls stand at the moment of the press (nothing: the control is not on screen
// and the key does nothing). Unset functions leave their keys unbound.
struct PadControls {
    std::function<std::optional<Point>()> primary;       // Space, gamepad A
    std::function<std::optional<Point>()> secondary;     // Shift, gamepad left shoulder
    std::function<std::optional<StickControl>()> stick;  // gamepad right stick
};

}  // namespace eng
