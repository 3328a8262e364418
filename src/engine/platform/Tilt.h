#pragma once

#include <cmath>

namespace eng {

// The z of an accelerometer reading whose x and y (in g) are the tilt: a device lying face up
// feels whatever of 1 g the tilt leaves, pointing down (z = -1 g when flat).
inline double faceUpGravityZ(double x, double y) {
    return -std::sqrt(std::fmax(0.0, 1.0 - x * x - y * y));
}

}  // namespace eng
