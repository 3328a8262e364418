#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

// The z of an accelerometer reading whose x and y (in g) are the tilt: a device lying face up
// feels whatever of 1 g the tilt leaves, pointing down (z = -1 g when flat).
inline double faceUpGravityZ(double x, double y) {
    return -std::sqrt(std::fmax(0.0, 1.0 - x * x - y * y));
}

// One accelerometer reading in the engine's units: g, z = -1 when the device lies face up.
struct TiltReading {
    double x = 0.0;
    double y = 0.0;
    double z = -1.0;
};

// Standard gravity, m/s^2.
inline constexpr double kStandardGravity = 9.80665;

// A browser's device-motion reading (acceleration including gravity in m/s^2 along the device's
// own axes, +z out of the screen, so lying face up gives z = +9.8) turned into the engine's
// reading for a screen turned `screenAngleDegrees` (the screen orientation's angle, counter-
// clockwise from the device's natural orientation): the sign flipped to the engine's
// convention, scaled to g, and x and y turned with the screen so they follow what the player
// sees (the game is landscape). Readings that are not finite give nothing (nullopt).
inline std::optional<TiltReading> tiltFromDeviceMotion(double ax, double ay, double az,
                                                       double screenAngleDegrees) {
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(az) ||
        !std::isfinite(screenAngleDegrees))
        return std::nullopt;
    const double x = -ax / kStandardGravity, y = -ay / kStandardGravity;
    // Quarter turns are exact, so a phone held still in landscape reads exactly zero across.
    const long quarter = std::lround(screenAngleDegrees / 90.0);
    const int turns = static_cast<int>(((quarter % 4) + 4) % 4);
    TiltReading r;
    if (std::fabs(screenAngleDegrees - 90.0 * static_cast<double>(quarter)) < 1e-9) {
        const double xs[] = {x, -y, -x, y}, ys[] = {y, x, -y, -x};
        r.x = xs[turns];
        r.y = ys[turns];
    } else {
        const double a = screenAngleDegrees * 3.14159265358979323846 / 180.0;
        r.x = x * std::cos(a) - y * std::sin(a);
        r.y = x * std::sin(a) + y * std::cos(a);
    }
    r.z = -az / kStandardGravity;
    // Shaking can read several g: the engine's readings stay within what gravity alone gives.
    r.x = std::clamp(r.x, -2.0, 2.0);
    r.y = std::clamp(r.y, -2.0, 2.0);
    r.z = std::clamp(r.z, -2.0, 2.0);
    return r;
}

}  // namespace eng
