// The bounds every input event is held to where it enters the engine, whoever sent it (a port,
// an input script, the bot): a touch lies on the surface and a tilt reading is a few g at
// most, so no screen ever converts a far-off or non-finite number.
#pragma once

namespace eng {

// The largest accelerometer reading handed on, per axis in g: a shaken phone reads a few g,
// and the game's steering treats anything past one g alike.
inline constexpr double kMaxTiltG = 4.0;

// Holds a touch point (surface pixels) on the surface of the given size, edges included: a
// finger dragged off the window stays at its edge. False, leaving the point as it was, when
// either coordinate is not finite: no place on the surface stands for it.
bool boundTouchPoint(float& x, float& y, float surfaceWidth, float surfaceHeight);

// Holds each axis of an accelerometer reading within kMaxTiltG. False when any axis is not
// finite: the reading says nothing and is dropped.
bool boundTilt(double& x, double& y, double& z);

}  // namespace eng
