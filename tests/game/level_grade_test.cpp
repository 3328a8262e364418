// A won level's grade by the seconds left, at both thresholds and the ends of the clock. The
// battle's own grading runs in the end-to-end level tests.
#include <gtest/gtest.h>

#include "game/LevelTables.h"

namespace {

TEST(LevelGrade, AFromThirtySecondsLeftBFromTwentyElseC) {
    const struct {
        int secondsLeft;
        int grade;
    } cases[] = {{170, 1}, {30, 1}, {29, 2}, {20, 2}, {19, 3}, {0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(levelGrade(c.secondsLeft), c.grade) << c.secondsLeft << " seconds left";
    }
}

}  // namespace
