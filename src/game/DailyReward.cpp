#include "game/DailyReward.h"

#include <algorithm>

int streakIndexOf(int storedStreak) {
    return std::clamp(storedStreak, 0, kLastStreakIndex);
}

RewardDay rewardDay(int storedYear, int storedMonth, int storedDay, const eng::LocalDate& today) {
    const eng::LocalDate claimed{storedYear, storedMonth, storedDay};
    // No claim yet (0/0/0) or a date the calendar does not have: as if never claimed.
    if (!eng::isCalendarDate(claimed)) {
        return RewardDay::Restart;
    }
    const long days = eng::daysSinceEpoch(today) - eng::daysSinceEpoch(claimed);
    if (days < 0) {
        return RewardDay::ClaimedLater;
    }
    if (days == 0) {
        return RewardDay::AlreadyClaimed;
    }
    return days == 1 ? RewardDay::Continue : RewardDay::Restart;
}
