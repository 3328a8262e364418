// How the armed weapon and its condition change aiming: the jitter of a worn weapon's aim
// point, the tilt-steering gain and the scope-shake offsets.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "game/DesignSpace.h"

namespace armoury {

// A random-range function: a float uniformly in [lo, hi + 1). The battle passes its generator.
using RandomRange = std::function<float(float lo, float hi)>;

// Below this condition the aim point wanders.
constexpr double kSteadyFrom = 0.4;

// The point a shot is tested at: the screen centre, or for a weapon below 0.4 the centre moved
// by random(-5, 5) on each axis.
eng::Point aimPoint(float condition, const RandomRange& random);

// Factor from device tilt to view movement: 70 - 7 * weapon - 20 * condition (8 to 63).
float tiltGain(int weapon, float condition);

// Whether a shot at `aim` hits a collision box in screen units: the box is cut to whole units
// (its corner and size each truncated), and a point on its edges hits.
bool hitsBox(const eng::Rect& box, const eng::Point& aim);

// One random scope-shake offset adjusted for the weapon: minus (weapon + 2), plus
// 5 * (1 - condition), and never below 0.
float scopeShakeOffset(float offset, int weapon, float condition);

}  // namespace armoury
