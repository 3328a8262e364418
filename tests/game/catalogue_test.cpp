// The catalogue's tables and formulas as the battle and the shop use them: life, wear, aim,
// repair prices, purchases and arming, on the game's own state variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "game/Aim.h"
#include "game/Catalogue.h"
#include "game/Condition.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/Money.h"
#include "game/Ownership.h"

namespace {

using namespace armoury;

// NaN compares false with every number, so a range check passes or fails on it depending on how it
// is written. The tests feed it to the formulas to pin which way they fall: as a worn-out
// condition, not a new one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The catalogue state of a fresh game.
class Catalogue : public ::testing::Test {
protected:
    // Table-driven tests below also call this at the top of a loop pass, so that purchases, wear
    // and repairs from one case do not leak into the next. State that a new test changes has to be
    // reset here too.
    void SetUp() override {
        GameMoney = 2000;
        gun_zd = 100;
        Armed_weapon = 1;
        Armed_equipment = -1;
        for (const WeaponInfo& w : kWeapons) {
            *w.state = kNotOwned;
        }
        // Has to follow the loop, which sets the weapons' states to not owned. The M91 is weapon
        // 1, the one armed above.
        M91_State = kArmedOnce;
        for (const EquipmentInfo& e : kEquipment) {
            *e.state = kNotOwned;
        }
        std::fill(std::begin(gun_mosun), std::end(gun_mosun), 1.0f);
        std::fill(std::begin(equipment_mosun), std::end(equipment_mosun), 1.0f);
        // These starting values differ from the 30, 97 and 0 that the update functions compute for
        // a fresh game, so a test expecting those numbers fails if the update never ran.
        roleHp = 100;
        up1 = up2 = -1;
    }
};

TEST_F(Catalogue, TablesAgreeWithTheBattleGlobalsAndTheLifeValues) {
    // Life by equipment number less one. The loop runs to kWeaponCount but also indexes this
    // array, so it relies on there being no more weapons than pieces of equipment.
    const int lifeWith[kEquipmentCount] = {90, 100, 110, 130, 180, 280};
    for (int i = 1; i <= kWeaponCount; ++i) {
        EXPECT_EQ(weaponInfo(i).reloadTicks, GameGuneReloadTime[i - 1]) << i;
        // The cue's enum value is tied to the weapon number: weapon 1 has 11 and weapon 6 has 16.
        // Reordering the enum would break this.
        EXPECT_EQ(static_cast<int>(weaponInfo(i).fireCue), i + 10) << i;
        EXPECT_EQ(weaponInfo(i).scopeGroup, i <= 2 ? 0 : 1) << i;
        EXPECT_EQ(battleLife(i, 1.0f), lifeWith[i - 1]) << i;
    }
    // Numbers outside the table, whether -1 for nothing armed or 7 past the end, give the bare
    // life of 30 even at full condition.
    EXPECT_EQ(battleLife(-1, 1.0f), 30);
    EXPECT_EQ(battleLife(7, 1.0f), 30);
}

TEST_F(Catalogue, FreshGameLifeAndWhatTheStartMoneyBuys) {
    // With no equipment armed, life falls to 30 and the second bar to 0, although the equipment
    // conditions are all 1.0. The first bar shows the new weapon at its full 97.
    updateRoleHp();
    updateConditionBars();
    EXPECT_EQ(roleHp, 30);
    EXPECT_EQ(up1, 97);
    EXPECT_EQ(up2, 0);
    EXPECT_EQ(Armed_weapon, 1);
    EXPECT_EQ(gun_zd, 100);

    const struct {
        bool weapon;
        int index;
        bool bought;
    } cases[] = {
        {true, 1, false},  // owned from the start: its buy does nothing
        {true, 2, true},  {true, 3, true},  {true, 4, false}, {true, 5, false},
        {true, 6, false}, {false, 1, true}, {false, 2, true}, {false, 3, false},
    };
    for (const auto& c : cases) {
        // Restores the 2000 and the ownership states, so a case is judged on the start money
        // alone.
        SetUp();
        const bool bought = c.weapon ? buyWeapon(c.index) : buyEquipment(c.index);
        const int price = c.weapon ? weaponInfo(c.index).price : equipmentInfo(c.index).price;
        EXPECT_EQ(bought, c.bought) << (c.weapon ? "weapon " : "equipment ") << c.index;
        // A refused purchase must not touch the money. Weapon 2 costs 798, so buying it leaves
        // 1202.
        EXPECT_EQ(GameMoney, c.bought ? 2000 - price : 2000) << c.index;
    }
}

// Life does not shrink with condition: a piece gives its full amount while any condition is left,
// then nothing. The life is read through updateRoleHp, which has to be called again after wear.
TEST_F(Catalogue, EquipmentKeepsItsLifeUntilWornToNothing) {
    EP6_State = kOwned;
    ASSERT_TRUE(armEquipment(6));
    updateRoleHp();
    EXPECT_EQ(roleHp, 280);
    // One hit takes about a hundredth, but a hundred float subtractions from 1.0 do not land on
    // zero. A tiny remainder is left, and it still counts as working equipment.
    for (int hit = 0; hit < 100; ++hit) {
        wearArmedEquipment();
    }
    EXPECT_GT(equipment_mosun[5], 0.0f);
    updateRoleHp();
    EXPECT_EQ(roleHp, 280) << "at " << equipment_mosun[5];
    // The 101st hit is larger than the remainder, so the result has to be held at exactly 0
    // instead of going negative.
    wearArmedEquipment();
    EXPECT_EQ(equipment_mosun[5], 0.0f);
    updateRoleHp();
    EXPECT_EQ(roleHp, 30);
    // No equipment armed: enemy shots wear nothing.
    Armed_equipment = -1;
    // With -1 armed there is no slot to wear, and the first slot must not be used in its place.
    equipment_mosun[0] = 1.0f;
    wearArmedEquipment();
    EXPECT_EQ(equipment_mosun[0], 1.0f);
}

TEST_F(Catalogue, WeaponWearOverItsLife) {
    // Shots fired, then: steady aim, bar target, may start a battle.
    const struct {
        int shots;
        bool steady;
        int bar;
        bool usable;
    } cases[] = {
        {0, true, 97, true},   {60, true, 38, true},   {61, false, 37, true},
        {100, false, 0, true}, {101, false, 0, false}, {150, false, 0, false},
    };
    // Sixty shots leave about 0.4, which is still steady, and 0.4 of 97 is 38.8, shown as 38. One
    // more leaves about 0.39, so the aim jitters and the bar shows 37. After 100 shots the bar
    // already reads 0, yet the float remainder keeps the weapon usable until shot 101.
    for (const auto& c : cases) {
        SetUp();
        for (int shot = 0; shot < c.shots; ++shot) {
            wearArmedWeapon();
        }
        int calls = 0;
        // Stands in for the random source. It counts its calls, and its 1.0 would move the aim off
        // (400, 240), so a steady aim is shown both by the point and by no number having been
        // drawn.
        const eng::Point aim = aimPoint(gun_mosun[0], [&calls](float, float) {
            ++calls;
            return 1.0f;
        });
        updateConditionBars();
        EXPECT_EQ(calls == 0, c.steady) << c.shots << " shots";
        EXPECT_EQ(aim.x == 400.0f && aim.y == 240.0f, c.steady) << c.shots << " shots";
        EXPECT_EQ(up1, c.bar) << c.shots << " shots";
        EXPECT_EQ(armedWeaponUsable(), c.usable) << c.shots << " shots";
        EXPECT_GE(gun_mosun[0], 0.0f);
    }
}

TEST_F(Catalogue, AimJittersBelowFourTenths) {
    const struct {
        float condition;
        bool jitters;
    } cases[] = {{0.39f, true}, {0.4f, false}, {1.0f, false},
                 {0.0f, true},  {kNaN, true},  {2.0f, false}};
    // The limit itself is steady: 0.4 does not jitter and 0.39 does. NaN has to jitter, which a
    // plain "condition < 0.4" would miss because that comparison is false for NaN.
    for (const auto& c : cases) {
        std::vector<float> bounds;
        // The first draw goes to x and the second to y: 400 + 5.9 = 405.9 and 240 - 5 = 235. The
        // 5.9 lies outside the requested range and has a fraction, so the test also shows that the
        // drawn value is added as it comes, neither clamped nor cut.
        const float offsets[] = {5.9f, -5.0f};
        std::size_t next = 0;
        const eng::Point aim = aimPoint(c.condition, [&](float lo, float hi) {
            bounds.push_back(lo);
            bounds.push_back(hi);
            return offsets[next++ % 2];
        });
        if (c.jitters) {
            EXPECT_FLOAT_EQ(aim.x, 405.9f) << c.condition;
            EXPECT_FLOAT_EQ(aim.y, 235.0f) << c.condition;
            EXPECT_EQ(bounds, (std::vector<float>{-5.0f, 5.0f, -5.0f, 5.0f})) << c.condition;
        } else {
            EXPECT_EQ(aim.x, 400.0f) << c.condition;
            EXPECT_EQ(aim.y, 240.0f) << c.condition;
            EXPECT_TRUE(bounds.empty()) << c.condition;
        }
    }
}

// The hit test at the box's edges: the box from (10.7, 20.2) of 30.9 x 15.5 is cut to whole
// units, (10, 20) to (40, 35), edges included.
TEST_F(Catalogue, AShotHitsABoxCutToWholeUnitsEdgesIncluded) {
    // Position and size are cut separately: 10 + 30 = 40. Cutting the real right edge, 41.6, would
    // give 41 and let the aim at 40.01 hit. The aim itself is not cut, or 40.01 would count as 40.
    const eng::Rect box{{10.7f, 20.2f}, {30.9f, 15.5f}};
    const struct {
        const char* where;
        eng::Point aim;
        bool hit;
    } cases[] = {
        {"left edge", {10.0f, 27.0f}, true},
        {"just left of it", {9.99f, 27.0f}, false},
        {"right edge", {40.0f, 27.0f}, true},
        {"just right of it", {40.01f, 27.0f}, false},
        {"bottom edge", {25.0f, 20.0f}, true},
        {"just below it", {25.0f, 19.99f}, false},
        {"top edge", {25.0f, 35.0f}, true},
        {"just above it", {25.0f, 35.01f}, false},
        {"a corner", {40.0f, 35.0f}, true},
        {"inside the cut but left of the real corner", {10.3f, 20.1f}, true},
        {"inside the real box but past the cut size", {41.0f, 35.6f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitsBox(box, c.aim), c.hit) << c.where;
    }
}

TEST_F(Catalogue, TiltGainAndScopeShake) {
    // Wear raises the gain by up to 20: weapon 1 goes from 43 to 63 and weapon 6 from 8 to 28.
    EXPECT_EQ(tiltGain(1, 1.0f), 43.0f);
    EXPECT_EQ(tiltGain(6, 1.0f), 8.0f);
    EXPECT_EQ(tiltGain(1, 0.0f), 63.0f);
    EXPECT_EQ(tiltGain(6, 0.0f), 28.0f);
    for (int w = 1; w <= kWeaponCount; ++w) {
        // Conditions outside 0 to 1 must not carry the gain past those extremes. Unclamped, weapon
        // 1 at 3.0 would get 43 - 40 = 3, and at -1.0 it would get 83.
        for (float c : {-1.0f, 0.0f, 0.37f, 1.0f, 3.0f, kNaN}) {
            const float gain = tiltGain(w, c);
            EXPECT_GE(gain, 8.0f) << w << " at " << c;
            EXPECT_LE(gain, 63.0f) << w << " at " << c;
        }
    }

    const struct {
        float offset;
        int weapon;
        float condition;
        float expected;
    } shakes[] = {
        {45.0f, 1, 1.0f, 42.0f}, {10.0f, 6, 0.0f, 7.0f}, {-45.0f, 1, 0.0f, 0.0f},
        {7.0f, 6, 1.0f, 0.0f},   {10.0f, 6, kNaN, 7.0f}, {10.0f, 1, 0.5f, 9.5f},
    };
    // A NaN condition counts as fully worn here: weapon 6 turns an offset of 10 into 7 at NaN just
    // as it does at 0.
    for (const auto& s : shakes) {
        EXPECT_FLOAT_EQ(scopeShakeOffset(s.offset, s.weapon, s.condition), s.expected)
            << s.offset << ", weapon " << s.weapon << " at " << s.condition;
    }
}

TEST_F(Catalogue, ConditionBarTargetStaysWithinTheBar) {
    const struct {
        float condition;
        int expected;
    } cases[] = {
        {1.0f, 97},
        {0.5f, 48},
        {6.7e-7f, 0},
        {0.0f, 0},
        {1.5f, 97},
        {-0.2f, 0},
        {kNaN, 0},
        {std::numeric_limits<float>::infinity(), 97},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    // The target is 97 times the condition with the fraction dropped, so 0.5 gives 48.5 and shows
    // 48. Clamping has to come before the conversion to int, which is undefined for NaN and
    // infinity.
    for (const auto& c : cases) {
        EXPECT_EQ(conditionBarTarget(c.condition), c.expected) << c.condition;
    }
    // Conditions are stored at the item number less one, so weapon 4 reads slot 3 and equipment 2
    // reads slot 1. A NaN in one bar leaves the other unaffected.
    Armed_weapon = 4;
    gun_mosun[3] = 0.5f;
    Armed_equipment = 2;
    equipment_mosun[1] = kNaN;
    updateConditionBars();
    EXPECT_EQ(up1, 48);
    EXPECT_EQ(up2, 0);
}

TEST_F(Catalogue, RepairCostsInWholeMoneyRoundedUp) {
    const float justAboveHalf = std::nextafter(0.5f, 1.0f);  // cost 249.99998
    const struct {
        int weapon;
        float condition;
        int cost;
    } weapons[] = {
        {1, 0.0f, 200},          {6, 0.0f, 700},   {4, 0.5f, 250},
        {4, justAboveHalf, 250}, {4, 0.499f, 251}, {1, 1.0f, 0},
        {1, kNaN, 200},          {1, -3.0f, 200},  {1, 4.0f, 0},
    };
    // The cost is the weapon's full repair price times the missing condition, rounded up. For
    // weapon 4, with a full price of 500, 0.499 gives 250.5 and so 251. Conditions below 0 and NaN
    // cost the full price, and those above 1 cost nothing.
    for (const auto& c : weapons) {
        EXPECT_EQ(weaponRepairCost(c.weapon, c.condition), c.cost)
            << "weapon " << c.weapon << " at " << c.condition;
    }
    const struct {
        float condition;
        int cost;
    } equipment[] = {{0.5f, 40}, {0.0f, 80}, {1.0f, 0}, {0.999f, 1}, {kNaN, 80}};
    // The cost takes no equipment number: a full repair is 80 for any piece. At 0.999 the 0.08 due
    // is still charged as 1.
    for (const auto& c : equipment) {
        EXPECT_EQ(equipmentRepairCost(c.condition), c.cost) << c.condition;
    }
}

TEST_F(Catalogue, RepairsTakeWholeMoneyOnlyWhenItIsThere) {
    const struct {
        const char* what;
        bool weapon;
        int index;
        float condition;
        int money;
        RepairResult result;
        int moneyAfter;
    } cases[] = {
        {"broken M91, 199", true, 1, 0.0f, 199, RepairResult::NotEnoughMoney, 199},
        {"broken M91, 200", true, 1, 0.0f, 200, RepairResult::Repaired, 0},
        {"new M91", true, 1, 1.0f, 500, RepairResult::NothingToRepair, 500},
        // A float would hold this money as 16777220 and leave 16777020.
        {"broken M91, large money", true, 1, 0.0f, 16777219, RepairResult::Repaired, 16777019},
        {"AUG costing 249.99998, 249", true, 4, std::nextafter(0.5f, 1.0f), 249,
         RepairResult::NotEnoughMoney, 249},
        {"AUG costing 249.99998, 250", true, 4, std::nextafter(0.5f, 1.0f), 250,
         RepairResult::Repaired, 0},
        {"EP3 at half, 40", false, 3, 0.5f, 40, RepairResult::Repaired, 0},
        {"EP3 at half, 39", false, 3, 0.5f, 39, RepairResult::NotEnoughMoney, 39},
        {"no equipment", false, -1, 0.0f, 500, RepairResult::NothingToRepair, 500},
    };
    for (const auto& c : cases) {
        SetUp();
        // Set after SetUp, which puts the money back to 2000.
        GameMoney = c.money;
        float* condition = nullptr;
        if (c.weapon) {
            Armed_weapon = c.index;
            condition = &gun_mosun[c.index - 1];
        } else {
            Armed_equipment = c.index;
            // With nothing armed the number is -1 and has no slot. The first slot is watched
            // instead, to show that the refused repair leaves it at 0.
            condition = c.index > 0 ? &equipment_mosun[c.index - 1] : &equipment_mosun[0];
        }
        *condition = c.condition;
        const RepairResult result = c.weapon ? repairArmedWeapon() : repairArmedEquipment();
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(GameMoney, c.moneyAfter) << c.what;
        // Both refusals leave the condition as it was; a repair sets it to exactly 1.0, never
        // partway for the money at hand.
        EXPECT_EQ(*condition, result == RepairResult::Repaired ? 1.0f : c.condition) << c.what;
        if (result == RepairResult::Repaired) {
            // No update call is made here, so the repair has to refresh the bar itself.
            EXPECT_EQ(c.weapon ? up1 : up2, 97) << c.what;
        }
    }
    // A repaired piece of equipment gives its life back at once.
    SetUp();
    EP6_State = kArmedOnce;
    Armed_equipment = 6;
    equipment_mosun[5] = 0.0f;
    // Brings life down to 30 first, so the 280 below can come only from the repair, which has to
    // recompute life on its own.
    updateRoleHp();
    ASSERT_EQ(roleHp, 30);
    ASSERT_EQ(repairArmedEquipment(), RepairResult::Repaired);
    EXPECT_EQ(roleHp, 280);
}

TEST_F(Catalogue, BuyingAndArming) {
    GameMoney = 797;
    EXPECT_FALSE(buyWeapon(2));
    EXPECT_EQ(SY_State, kNotOwned);
    EXPECT_EQ(GameMoney, 797);

    GameMoney = 798;
    // A leftover worn condition shows that buying resets it to 1.0.
    gun_mosun[1] = 0.25f;
    ASSERT_TRUE(buyWeapon(2));
    EXPECT_EQ(GameMoney, 0);
    EXPECT_EQ(SY_State, kOwned);
    EXPECT_EQ(gun_mosun[1], 1.0f);
    EXPECT_EQ(Armed_weapon, 1) << "buying does not arm";
    GameMoney = 5000;
    EXPECT_FALSE(buyWeapon(2)) << "owned already";
    EXPECT_EQ(GameMoney, 5000);

    EXPECT_FALSE(armWeapon(3)) << "not owned";
    EXPECT_EQ(Armed_weapon, 1);
    ASSERT_TRUE(armWeapon(2));
    EXPECT_EQ(Armed_weapon, 2);
    EXPECT_EQ(SY_State, kArmedOnce);
    // Arming weapon 2 lowers the M91's state to kOwned, while arming weapon 4 below leaves
    // SY_State at kArmedOnce. The states therefore do not tell which weapon is in hand; only
    // Armed_weapon does.
    EXPECT_EQ(M91_State, kOwned);

    // Arming another weapon leaves every other state alone: several may hold 2.
    ASSERT_TRUE(buyWeapon(4));
    ASSERT_TRUE(armWeapon(4));
    EXPECT_EQ(Armed_weapon, 4);
    EXPECT_EQ(AUG_State, kArmedOnce);
    EXPECT_EQ(SY_State, kArmedOnce);
    EXPECT_EQ(M91_State, kOwned);
    ASSERT_TRUE(armWeapon(1));
    EXPECT_EQ(M91_State, kArmedOnce);

    GameMoney = 998;
    equipment_mosun[0] = 0.0f;
    ASSERT_TRUE(buyEquipment(1));
    EXPECT_EQ(EP1_State, kOwned);
    EXPECT_EQ(equipment_mosun[0], 1.0f);
    EXPECT_EQ(Armed_equipment, -1);
    ASSERT_TRUE(armEquipment(1));
    EXPECT_EQ(Armed_equipment, 1);
    EXPECT_EQ(EP1_State, kArmedOnce);
}

TEST_F(Catalogue, OwnershipStatesReadOutOfRange) {
    const struct {
        int* state;
        int stored;
        int expected;
    } cases[] = {
        {&M91_State, 3, 1}, {&M91_State, -7, 1}, {&M91_State, 0, 1}, {&SY_State, 3, 0},
        {&SY_State, 2, 2},  {&AWP_State, -1, 0}, {&EP1_State, 9, 0}, {&EP6_State, 1, 1},
    };
    // Values outside the range fall back to 0, except for the M91, which falls back to 1 and is
    // raised to 1 even from 0, so the player always owns a weapon. Values within range, such as
    // SY_State at 2, are kept.
    for (const auto& c : cases) {
        SetUp();
        *c.state = c.stored;
        bringIntoRange();
        EXPECT_EQ(*c.state, c.expected) << "stored " << c.stored;
    }
}

TEST_F(Catalogue, MoneyAndRoundsSaturate) {
    const struct {
        int value;
        int amount;
        int expected;
    } cases[] = {
        {0, 50, 50}, {INT_MAX - 10, 50, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {-5, 10, 10},
        {5, -10, 0}, {INT_MAX, INT_MIN, 0},
    };
    // A negative starting value counts as 0 before the amount is added, so -5 and 10 give 10, not
    // 5. The sum is then held between 0 and INT_MAX, and it must be worked out without overflowing
    // an int, which is undefined.
    for (const auto& c : cases) {
        EXPECT_EQ(addSaturating(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
    }

    GameMoney = 199;
    EXPECT_FALSE(buyAmmunitionPack());
    EXPECT_EQ(GameMoney, 199);
    EXPECT_EQ(gun_zd, 100);
    GameMoney = 200;
    // One below the maximum, so the pack's rounds would overflow if simply added. The pack is
    // still sold and paid for in full.
    gun_zd = INT_MAX - 1;
    EXPECT_TRUE(buyAmmunitionPack());
    EXPECT_EQ(GameMoney, 0);
    EXPECT_EQ(gun_zd, INT_MAX);

    GameMoney = INT_MAX - 1;
    addMoney(1000);
    EXPECT_EQ(GameMoney, INT_MAX);
    // Subtracting -1 would add money, and at INT_MAX it would overflow as well, so the price has
    // to be refused before any arithmetic.
    EXPECT_FALSE(spendMoney(-1)) << "a negative price pays nothing out";
    EXPECT_EQ(GameMoney, INT_MAX);
}

}  // namespace
