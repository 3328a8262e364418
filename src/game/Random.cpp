#include "game/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Clock.h"

namespace battle {

namespace {

double unitValue(long r, int lo, int hi) {
    constexpr double kTwoTo31 = 2147483648.0;
    const double fraction = static_cast<double>(r & 0x7fffffffL) / kTwoTo31;
    return (static_cast<double>(hi) + 1.0 - static_cast<double>(lo)) * fraction +
           static_cast<double>(lo);
}

}  // namespace

float randomRangeFor(long r, int lo, int hi) {
    const float top = static_cast<float>(hi) + 1.0f;
    const float value = static_cast<float>(unitValue(r, lo, hi));
    return value < top ? value : std::nextafter(top, static_cast<float>(lo));
}

int randomIntFor(long r, int lo, int hi) {
    const double truncated = std::trunc(unitValue(r, lo, hi));
    return static_cast<int>(
        std::clamp(truncated, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace battle

float randomRange(int lo, int hi) {
    return battle::randomRangeFor(lrand48(), lo, hi);
}

int randomRangeInt(int lo, int hi) {
    return battle::randomIntFor(lrand48(), lo, hi);
}

void seedRandomFromClock() {
    srand48(static_cast<long>(eng::Clock::instance()->seconds()));
}
