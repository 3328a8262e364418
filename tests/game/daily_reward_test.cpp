// The daily reward's calendar rule: the stored claim date against today, by real calendar days
// (month and year ends, leap days, a clock set back, dates the calendar lacks), and the streak a
// stored value shows. The menu's use of it, visit by visit, is the end-to-end reward test.
#include <gtest/gtest.h>

#include "game/DailyReward.h"

namespace {

struct DayCase {
    const char* name;
    int year, month, day;  // stored claim date; 0 0 0: none
    eng::LocalDate today;
    RewardDay want;
};

const DayCase kDayCases[] = {
    {"no claim yet", 0, 0, 0, {2050, 6, 10}, RewardDay::Restart},
    {"claimed today", 2050, 6, 10, {2050, 6, 10}, RewardDay::AlreadyClaimed},
    {"claimed yesterday", 2025, 6, 1, {2025, 6, 2}, RewardDay::Continue},
    {"a skipped day", 2025, 6, 4, {2025, 6, 6}, RewardDay::Restart},
    {"30 April to 1 May", 2025, 4, 30, {2025, 5, 1}, RewardDay::Continue},
    {"27 April to 1 May", 2025, 4, 27, {2025, 5, 1}, RewardDay::Restart},
    {"29 March to 1 April", 2025, 3, 29, {2025, 4, 1}, RewardDay::Restart},
    {"31 December to 1 January", 2025, 12, 31, {2026, 1, 1}, RewardDay::Continue},
    {"31 December to 2 January", 2025, 12, 31, {2026, 1, 2}, RewardDay::Restart},
    {"28 February to 1 March", 2025, 2, 28, {2025, 3, 1}, RewardDay::Continue},
    {"28 February to the leap day", 2024, 2, 28, {2024, 2, 29}, RewardDay::Continue},
    {"the leap day to 1 March", 2024, 2, 29, {2024, 3, 1}, RewardDay::Continue},
    {"28 February to 1 March of a leap year", 2024, 2, 28, {2024, 3, 1}, RewardDay::Restart},
    {"a clock set back a month", 2025, 5, 10, {2025, 4, 20}, RewardDay::ClaimedLater},
    {"a clock set back in the month", 2025, 1, 10, {2025, 1, 5}, RewardDay::ClaimedLater},
    {"a clock set back a year", 2025, 1, 10, {2024, 12, 31}, RewardDay::ClaimedLater},
    {"claimed on the calendar's last day", 9999, 12, 31, {2025, 6, 1}, RewardDay::ClaimedLater},
    {"a stored date the calendar lacks", 2025, 2, 29, {2025, 3, 1}, RewardDay::Restart},
    {"a stored month of thirteen", 2025, 13, 31, {2026, 1, 1}, RewardDay::Restart},
    {"a stored day of zero", 2025, 6, 0, {2025, 6, 1}, RewardDay::Restart},
};

TEST(RewardDayRule, ByTheRealNumberOfCalendarDaysSinceTheClaim) {
    for (const DayCase& c : kDayCases) {
        EXPECT_EQ(rewardDay(c.year, c.month, c.day, c.today), c.want) << c.name;
    }
}

TEST(RewardDayRule, AStoredStreakShowsAsADayOfTheWeek) {
    const struct {
        int stored;
        int index;
    } cases[] = {{-3, 0}, {0, 0}, {3, 3}, {6, 6}, {7, 6}, {99, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(streakIndexOf(c.stored), c.index) << c.stored;
    }
}

}  // namespace
