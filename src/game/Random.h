// The battle's random function: uniform draws over a 48-bit linear congruential generator (the
// one of the C library's drand48 family, computed here so every platform draws the same
// sequence), seeded from the engine clock so a headless run with a set virtual clock repeats
// itself.
#pragma once

#include <cstdint>

namespace battle {

// The mapping of one generator value r onto [lo, hi + 1): (hi + 1 - lo) * (low 31 bits of r /
// 2^31) + lo, computed in double. The float is kept below hi + 1 (single precision would round
// values just under it up to hi + 1).
float randomRangeFor(long r, int lo, int hi);
// The same value truncated toward zero and clamped to [lo, hi].
int randomIntFor(long r, int lo, int hi);

}  // namespace battle

// Seeds the generator as srand48 does: the seed's 32 bits above the fixed low 16.
void seedRandom(std::uint32_t seed);
// The next value, 31 bits (the state's top bits), as lrand48 gives it.
long nextRandom();
// A float uniformly in [lo, hi + 1) from the next value.
float randomRange(int lo, int hi);
// randomRange truncated, for every place an integer is needed: lo to hi inclusive.
int randomRangeInt(int lo, int hi);
// Seeds the generator with the engine clock's current time in whole seconds.
void seedRandomFromClock();
