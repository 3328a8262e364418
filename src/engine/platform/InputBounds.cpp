#include "engine/platform/InputBounds.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool boundTouchPoint(float& x, float& y, float surfaceWidth, float surfaceHeight) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // A surface not sized yet has no extent to hold the point in; 0 0 is still on it.
    x = std::clamp(x, 0.0f, std::max(surfaceWidth, 0.0f));
    y = std::clamp(y, 0.0f, std::max(surfaceHeight, 0.0f));
    return true;
}

bool boundTilt(double& x, double& y, double& z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return false;
    x = std::clamp(x, -kMaxTiltG, kMaxTiltG);
    y = std::clamp(y, -kMaxTiltG, kMaxTiltG);
    z = std::clamp(z, -kMaxTiltG, kMaxTiltG);
    return true;
}

}  // namespace eng
