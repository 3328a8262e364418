// The battle's random function: its range over many draws, the edge of the mapping, and the
// sequence repeating from a set virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/testing/EngineReset.h"
#include "game/Random.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { eng::testing::restartEngine(); }
    void TearDown() override { eng::testing::restartEngine(); }

    static std::vector<int> drawsFromClockAt(std::uint64_t ms, int count) {
        eng::Clock::instance()->setMilliseconds(ms);
        seedRandomFromClock();
        std::vector<int> draws;
        for (int i = 0; i < count; ++i) {
            draws.push_back(randomRangeInt(0, 100));
        }
        return draws;
    }
};

TEST_F(RandomTest, IntegerDrawsCoverEveryValueOfTheRangeAndNoOther) {
    seedRandom(12345);
    const struct {
        int lo;
        int hi;
    } ranges[] = {{15, 25}, {0, 100}, {300, 302}, {1, 9}, {5, 5}};
    for (const auto& range : ranges) {
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = randomRangeInt(range.lo, range.hi);
            ASSERT_GE(v, range.lo);
            ASSERT_LE(v, range.hi);
            ++seen[v];
            const float f = randomRange(range.lo, range.hi);
            ASSERT_GE(f, static_cast<float>(range.lo));
            ASSERT_LT(f, static_cast<float>(range.hi) + 1.0f);
        }
        const int n = range.hi - range.lo + 1;
        EXPECT_EQ(static_cast<int>(seen.size()), n) << range.lo << ".." << range.hi;
        for (const auto& [value, count] : seen) {
            // Each value near 20000 / n; a gross bias (an edge value half as likely) fails.
            EXPECT_NEAR(count, 20000.0 / n, 0.2 * 20000.0 / n) << value;
        }
    }
}

TEST_F(RandomTest, MappingEdgesStayInsideTheRange) {
    const long top = 0x7fffffffL;  // the largest low-31-bit value
    const struct {
        long r;
        int lo;
        int hi;
        int expected;
    } cases[] = {
        {0, 15, 25, 15},        {top, 15, 25, 25},
        {top, 0, 100, 100},     {top, 300, 302, 302},
        {0x40000000L, 0, 9, 5}, {top | (1L << 40), 0, 9, 9},  // bits above the low 31 do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(battle::randomIntFor(c.r, c.lo, c.hi), c.expected) << c.r << " " << c.lo;
        // Single precision rounds (hi + 1) * (1 - 2^-31) up to hi + 1: the float form stays
        // below it.
        const float f = battle::randomRangeFor(c.r, c.lo, c.hi);
        EXPECT_LT(f, static_cast<float>(c.hi) + 1.0f);
        EXPECT_GE(f, static_cast<float>(c.lo));
    }
    EXPECT_FLOAT_EQ(battle::randomRangeFor(0x40000000L, 0, 9), 5.0f);
}

TEST_F(RandomTest, SeedFromTheVirtualClockRepeatsTheSequence) {
    const std::uint64_t noon = 1'700'000'000'000ULL;
    const std::vector<int> first = drawsFromClockAt(noon, 32);
    // The seed is whole seconds: the same second repeats, a later second differs.
    EXPECT_EQ(drawsFromClockAt(noon + 999, 32), first);
    EXPECT_NE(drawsFromClockAt(noon + 1000, 32), first);
    EXPECT_EQ(drawsFromClockAt(noon, 32), first);
}

// The generator is the C library's drand48 family computed by the game, so the browser's build
// draws what the desktop's does; after 2038 the clock's seconds no longer fit a 32-bit long,
// and the seed keeps their low 32 bits as the desktop C library does (values from glibc).
TEST_F(RandomTest, DrawsTheCLibrarySequenceForSeedsBeforeAndAfter2038) {
    seedRandom(12345);
    EXPECT_EQ(nextRandom(), 483889296L);
    EXPECT_EQ(nextRandom(), 1973930609L);
    EXPECT_EQ(nextRandom(), 444188209L);
    eng::Clock::instance()->setMilliseconds(4'102'444'800'000ULL);  // 2100-01-01 00:00 UTC
    seedRandomFromClock();
    EXPECT_EQ(nextRandom(), 395065070L);
    EXPECT_EQ(nextRandom(), 1966907712L);
    EXPECT_EQ(nextRandom(), 505522570L);
}

}  // namespace
