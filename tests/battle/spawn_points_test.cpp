// Drawing a free spawn point for a wave: a point the wave does not use yet, or none at all, so
// a level without free points can never keep the wave loop drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/ScreenLayer.h"
#include "game/Random.h"

namespace {

struct PointCase {
    const char* name;
    int pointCount;
    std::vector<int> used;
    std::vector<int> allowed;  // empty: no point may come back
};

const PointCase kPointCases[] = {
    {"a level without points", 0, {}, {}},
    {"every point taken", 3, {0, 1, 2}, {}},
    {"one point, free", 1, {}, {0}},
    {"seven points, five taken", 7, {6, 0, 3, 1, 4}, {2, 5}},
    {"taken points beyond the level's", 2, {5, 7, 1}, {0}},
};

TEST(SpawnPoints, DrawsOnlyFreePointsAndGivesUpWhenThereAreNone) {
    seedRandomFromClock();
    for (const PointCase& c : kPointCases) {
        SCOPED_TRACE(c.name);
        int used[ScreenLayer::kUsedPointSlots];
        std::fill(std::begin(used), std::end(used), -1);
        std::copy(c.used.begin(), c.used.end(), used);
        for (int draw = 0; draw < 50; ++draw) {
            const int index = ScreenLayer::drawFreePoint(c.pointCount, used);
            if (c.allowed.empty()) {
                EXPECT_EQ(index, -1);
            } else {
                EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), index), c.allowed.end())
                    << index;
            }
        }
    }
}

}  // namespace
