// The daily reward on the virtual calendar: each visit is a launch on its date (as --date sets
// it), the reward claimed by its button or its close corner when it opens. The calendar rule
// itself (month and year ends, leap days, a clock set back, stored dates the calendar lacks) is a
// table of its own in the game's tests; here a week in a row, a skipped day, a second visit on
// the same day, a claim after today giving way to today's date, and stored streaks out of the
// week play through the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "frontend_screens.h"
#include "game/GameState.h"
#include "menus/EveryDay.h"
#include "ui/Scenes.h"

namespace {

using eng::LocalDate;
using frontend::storedInt;

struct Visit {
    LocalDate date;
    int pays;  // 0: no reward opens that day
    int streakAfter;
    bool byCorner = false;
};

// A claim already in the store before the first visit (as an older build or a hand edit left
// it), or none.
struct Stored {
    int year, month, day, streak;
};

struct RewardCase {
    const char* name;
    std::vector<Visit> visits;
    std::optional<Stored> stored = std::nullopt;
};

std::ostream& operator<<(std::ostream& out, const RewardCase& c) {
    return out << c.name;
}

class DailyReward : public qm_e2e::GameTest, public ::testing::WithParamInterface<RewardCase> {};

// The day slots on show, in order: the number n of each "eve_n.png".
std::vector<int> slotsShown(eng::Node* reward) {
    std::vector<int> slots;
    for (int n = 1; n <= 7; ++n) {
        char frame[16];
        std::snprintf(frame, sizeof frame, "eve_%d.png", n);
        for (eng::Sprite* s : frontend::showing(reward, frame)) {
            EXPECT_EQ(s->position(), eng::Point(39 + 102 * (n - 1), 332)) << frame;
            slots.push_back(n);
        }
    }
    return slots;
}

TEST_P(DailyReward, PaysByTheStreakOfRealCalendarDays) {
    const RewardCase& c = GetParam();
    if (c.stored) {
        eng::UserDefault* store = eng::UserDefault::instance();
        store->setIntegerForKey("year", c.stored->year);
        store->setIntegerForKey("month", c.stored->month);
        store->setIntegerForKey("day", c.stored->day);
        store->setIntegerForKey("continue", c.stored->streak);
        store->flush();
    }
    for (const Visit& v : c.visits) {
        const std::string when = std::to_string(v.date.year) + "-" + std::to_string(v.date.month) +
                                 "-" + std::to_string(v.date.day);
        relaunchOn(v.date);
        driver().step(2);
        EveryDay* reward = qm_e2e::findFirst<EveryDay>(scene());
        if (v.pays == 0) {
            EXPECT_EQ(reward, nullptr) << when << ": no reward today";
            EXPECT_EQ(storedInt("continue"), v.streakAfter) << when;
            continue;
        }
        ASSERT_NE(reward, nullptr) << when << ": the reward opens";
        // Slots up to today's, today's marked 5 units above it.
        const int today = v.streakAfter;  // the claim stores today's slot number
        std::vector<int> expected;
        for (int n = 1; n <= today; ++n)
            expected.push_back(n);
        EXPECT_EQ(slotsShown(reward), expected) << when;
        const auto picked = frontend::showing(reward, "ev_picked.png");
        ASSERT_EQ(picked.size(), 1u) << when;
        EXPECT_EQ(picked[0]->position(), eng::Point(39 + 102 * (today - 1), 337)) << when;

        const int before = GameMoney;
        const size_t sounds = audio().playedEffects().size();
        const eng::Point at = v.byCorner ? frontend::kRewardCorner : frontend::kClaim;
        driver().tap(at.x, at.y);
        driver().step(2);
        EXPECT_EQ(GameMoney - before, v.pays) << when;
        if (!v.byCorner) {
            ASSERT_EQ(audio().playedEffects().size(), sounds + 1) << when;
            EXPECT_EQ(audio().playedEffects().back(), "dianji.mp3")
                << when << ": the button clicks";
        }
        EXPECT_EQ(qm_e2e::findFirst<EveryDay>(scene()), nullptr) << when << ": it closed";
        EXPECT_EQ(storedInt("continue"), v.streakAfter) << when;
        EXPECT_EQ(storedInt("GameMoney"), GameMoney) << when;
        EXPECT_EQ(storedInt("year"), v.date.year) << when;
        EXPECT_EQ(storedInt("month"), v.date.month) << when;
        EXPECT_EQ(storedInt("day"), v.date.day) << when;
    }
}

// `pays` 0 means the reward does not open; the streak is what "continue" holds afterwards.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyReward,
    ::testing::Values(
        RewardCase{"FirstLaunchPaysFiftyThenNothingThatDay",
                   {{{2050, 6, 10}, 50, 1}, {{2050, 6, 10}, 0, 1}}},
        RewardCase{"SevenDaysInARowThenTheEighthPaysTheLastAgain",
                   {{{2025, 6, 1}, 50, 1},
                    {{2025, 6, 2}, 100, 2},
                    {{2025, 6, 3}, 150, 3},
                    {{2025, 6, 4}, 200, 4},
                    {{2025, 6, 5}, 250, 5},
                    {{2025, 6, 6}, 300, 6},
                    {{2025, 6, 7}, 500, 7},
                    {{2025, 6, 8}, 500, 7}}},
        RewardCase{"ASkippedDayResets",
                   {{{2025, 6, 3}, 50, 1}, {{2025, 6, 4}, 100, 2}, {{2025, 6, 6}, 50, 1}}},
        // A claim after today pays nothing that day and gives way to today's date.
        RewardCase{"AClockSetBackAMonthPaysNothingThenTheNextDayPays",
                   {{{2025, 5, 10}, 50, 1},
                    {{2025, 4, 20}, 0, 1},
                    {{2025, 4, 20}, 0, 1},
                    {{2025, 4, 21}, 100, 2}}},
        RewardCase{"TheCloseCornerPaysLikeTheButton",
                   {{{2025, 6, 1}, 50, 1, true}, {{2025, 6, 2}, 100, 2, true}}},
        RewardCase{
            "ANegativeStoredStreakStartsAtDayOne", {{{2025, 6, 2}, 50, 1}}, Stored{2025, 6, 1, -3}},
        RewardCase{"AStoredStreakBeyondTheWeekPaysTheLastDay",
                   {{{2025, 6, 2}, 500, 7}},
                   Stored{2025, 6, 1, 99}}),
    [](const ::testing::TestParamInfo<RewardCase>& row) { return std::string(row.param.name); });

using StoredStreak = qm_e2e::GameTest;

// The store's streak is brought into the 0-6 the reward shows when the game loads it.
TEST_F(StoredStreak, IsBroughtIntoTheWeekOnLoading) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{-5, 0}, {0, 0}, {3, 3}, {6, 6}, {7, 6}, {1000, 6}};
    for (const auto& c : cases) {
        // Claimed on the day of the launch, so the menu's date check leaves the streak alone.
        eng::UserDefault* store = eng::UserDefault::instance();
        store->setIntegerForKey("year", 2025);
        store->setIntegerForKey("month", 6);
        store->setIntegerForKey("day", 1);
        store->setIntegerForKey("continue", c.stored);
        store->flush();
        relaunchOn({2025, 6, 1});
        EXPECT_EQ(storedInt("continue"), c.loaded) << c.stored;
    }
}

// Back on the menu later the same day (from the preparation screen): no second reward, and the
// back key now reaches the menu.
using SameDay = qm_e2e::GameTest;

TEST_F(SameDay, ReturningToTheMenuShowsNoReward) {
    relaunchOn({2025, 8, 8});
    driver().step(2);
    driver().tap(frontend::kClaim.x, frontend::kClaim.y);
    driver().step(2);
    const int money = GameMoney;
    driver().tap(frontend::kStart.x, frontend::kStart.y);
    driver().step(2);
    show(menuScene());
    driver().step(2);
    EXPECT_EQ(qm_e2e::findFirst<EveryDay>(scene()), nullptr);
    EXPECT_EQ(GameMoney, money);
}

}  // namespace
