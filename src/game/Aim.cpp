/*
 * Pure arithmetic on the weapon number and condition passed in; the functions that take a
 * condition clamp it first, so NaN counts as fully worn.
 */
#include "game/Aim.h"

#include "game/Condition.h"

namespace armoury {

namespace {
constexpr float kJitterLow = -5.0f;
constexpr float kJitterHigh = 5.0f;
}  // namespace

eng::Point aimPoint(float condition, const RandomRange& random) {
    // 0.4f widens to slightly more than the double 0.4, so a condition stored as 0.4f is steady.
    if (static_cast<double>(clampCondition(condition)) >= kSteadyFrom) {
        return kScreenCentre;
    }
    const float dx = random(kJitterLow, kJitterHigh);
    // By RandomRange's contract the upper bound is hi + 1, so each offset runs from -5 to just
    // under 6.
    const float dy = random(kJitterLow, kJitterHigh);
    return {kScreenCentre.x + dx, kScreenCentre.y + dy};
}

float tiltGain(int weapon, float condition) {
    const double c = clampCondition(condition);
    return static_cast<float>(70.0 - 7.0 * weapon - 20.0 * c);
}

bool hitsBox(const eng::Rect& box, const eng::Point& aim) {
    // An x of 10.7 with width 20.6 tests 10 to 30, though the exact right edge is 31.3.
    const int x = static_cast<int>(box.origin.x);
    const int y = static_cast<int>(box.origin.y);
    const int w = static_cast<int>(box.size.width);
    const int h = static_cast<int>(box.size.height);
    return aim.x >= static_cast<float>(x) && aim.x <= static_cast<float>(x + w) &&
           aim.y >= static_cast<float>(y) && aim.y <= static_cast<float>(y + h);
}

float scopeShakeOffset(float offset, int weapon, float condition) {
    const float c = clampCondition(condition);
    // Offset 4 with weapon 6 at condition 0.5 gives 4 - 8 + 2.5 = -1.5, returned as 0.
    const float adjusted = offset - static_cast<float>(weapon + 2) + 5.0f * (1.0f - c);
    return adjusted < 0.0f ? 0.0f : adjusted;
}

}  // namespace armoury
