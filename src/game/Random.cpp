#include "game/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

namespace {

// The 48-bit linear congruential generator's state, one per process like the C library's.
std::uint64_t& randomState() {
    static std::uint64_t state = 0;  // as the desktop C library leaves it before any seed
    return state;
}

}  // namespace

void seedRandom(std::uint32_t seed) {
    randomState() = static_cast<std::uint64_t>(seed) << 16 | 0x330EULL;
}

long nextRandom() {
    constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    constexpr std::uint64_t kIncrement = 0xBULL;
    constexpr std::uint64_t kMask = (1ULL << 48) - 1;
    std::uint64_t& state = randomState();
    state = (kMultiplier * state + kIncrement) & kMask;
    return static_cast<long>(state >> 17);
}

float randomRange(int lo, int hi) {
    return battle::randomRangeFor(nextRandom(), lo, hi);
}

int randomRangeInt(int lo, int hi) {
    return battle::randomIntFor(nextRandom(), lo, hi);
}

void seedRandomFromClock() {
    // Whole seconds of the clock, kept to their low 32 bits as the C library's seed takes them,
    // whatever the width of long (32 bits in the browser's build, where the seconds of dates
    // after 2038 would not fit).
    const auto seconds = static_cast<std::uint64_t>(eng::Clock::instance()->milliseconds() / 1000);
    seedRandom(static_cast<std::uint32_t>(seconds & 0xFFFFFFFFULL));
}
