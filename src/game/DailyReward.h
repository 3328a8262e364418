// The rules of the once-a-day reward: what a day pays by streak, and what today means for the
// streak given the date of the last claim.
#pragma once

#include "engine/base/Clock.h"

// Money paid by streak index 0-6 (the seventh and every further day in a row pay the last).
inline constexpr int kDailyMoney[] = {50, 100, 150, 200, 250, 300, 500};
inline constexpr int kLastStreakIndex = 6;

// The streak index a stored streak shows: brought into 0-6.
int streakIndexOf(int storedStreak);

// What the menu's date check does today.
enum class RewardDay {
    AlreadyClaimed,  // claimed today: no reward
    ClaimedLater,    // the claim date is after today (a clock once set ahead): no reward, and
                     // today replaces that date so that tomorrow pays again
    Continue,        // claimed yesterday: the reward opens and the streak goes on
    Restart,         // claimed two or more days ago, or no real claim date: streak from day 1
};

// The date check: the stored claim date (year, month, day as stored; 0 when absent) against
// today, by the real number of calendar days between them.
RewardDay rewardDay(int storedYear, int storedMonth, int storedDay, const eng::LocalDate& today);
