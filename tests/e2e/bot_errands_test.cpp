// The bot's errands on the preparation screen: what it spends its money on before a battle.
#include <gtest/gtest.h>

#include "app/bot/Errands.h"

namespace {

using bot::Errand;

// Each row describes the player's money, rounds and rifles and names the one errand the planner
// should pick for them. The test passes the kit to the planner and compares the plan, with no game
// running.
struct ErrandCase {
    const char* what;
    bot::Kit kit;
    Errand errand;
    int weapon;
};

// States are indexed by weapon number less one: 0 is not owned, 1 owned and 2 armed. The armed
// number must agree with them, so weapon 3 armed needs a 2 in the third place.
bot::Kit kit(int money, int rounds, int armed, float condition, std::array<int, 6> states) {
    bot::Kit k;
    k.money = money;
    k.rounds = rounds;
    k.armedWeapon = armed;
    k.armedCondition = condition;
    k.weaponStates = states;
    return k;
}

// The first kit is also short of rounds, with 10, yet the repair wins, which fixes the order. The
// 4998 and 4997 rows sit on either side of the M16's price plus reserve.
TEST(BotErrands, RepairThenAmmunitionThenABetterRifleThenBattle) {
    const ErrandCase cases[] = {
        {"a worn rifle is mended first", kit(5000, 10, 1, 0.5f, {2, 0, 0, 0, 0, 0}),
         Errand::RepairWeapon, 1},
        {"no money for the repair: ammunition", kit(200, 10, 3, 0.1f, {1, 0, 2, 0, 0, 0}),
         Errand::BuyAmmunition, 0},
        {"too poor to mend or buy anything", kit(150, 10, 1, 0.2f, {2, 0, 0, 0, 0, 0}),
         Errand::GoToBattle, 0},
        {"enough rounds and money for the M16 with a reserve",
         kit(4998, 100, 1, 1.0f, {2, 0, 0, 0, 0, 0}), Errand::BuyWeapon, 3},
        {"the M16 without the reserve waits", kit(4997, 100, 1, 1.0f, {2, 0, 0, 0, 0, 0}),
         Errand::GoToBattle, 0},
        {"an owned better rifle is armed", kit(0, 100, 1, 1.0f, {2, 0, 1, 0, 0, 0}),
         Errand::ArmWeapon, 3},
        {"rich: the JTL over the AUG and the AWP", kit(40000, 100, 3, 1.0f, {1, 0, 2, 0, 0, 0}),
         Errand::BuyWeapon, 5},
        {"the JTL armed: nothing better to buy", kit(90000, 100, 5, 1.0f, {1, 0, 1, 0, 2, 0}),
         Errand::GoToBattle, 0},
        {"the slower SY is never taken", kit(1600, 100, 1, 1.0f, {2, 1, 0, 0, 0, 0}),
         Errand::GoToBattle, 0},
    };
    for (const ErrandCase& c : cases) {
        const bot::Plan plan = bot::nextErrand(c.kit);
        EXPECT_EQ(plan.errand, c.errand) << c.what;
        // The other two errands concern no rifle, so the 0 in their rows is a filler and is not
        // compared.
        if (c.errand != Errand::GoToBattle && c.errand != Errand::BuyAmmunition) {
            EXPECT_EQ(plan.weapon, c.weapon) << c.what;
        }
    }
}

}  // namespace
