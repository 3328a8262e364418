// The battle preparation screen: condition bars, life, repairs, ammunition and the start
// button, played through touches and the back key.
#include <gtest/gtest.h>

#include <climits>

#include "ArmouryFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/resources/UserDefault.h"
#include "menus/MenuPad.h"

namespace {

using qm_e2e::ArmouryTest;

using ArmouryPreparation = ArmouryTest;

constexpr int P = 10;  // percent sign of the readouts

// Follows the weapon bar tick by tick through its filling, then checks the time taken and the
// final readouts.
TEST_F(ArmouryPreparation, BarsGrowThreeAtATimeAndHoldTheButtonsUntilFull) {
    WeaponsShop* shop = openShop();
    EXPECT_FALSE(shop->shopButton()->isEnabled());
    EXPECT_FALSE(shop->startButton()->isEnabled());
    // The result is checked only after the loop, so a switch that this tap had started would have
    // had time to show.
    tapOn(shop->shopButton());  // refused while the bars fill
    int last = shop->weaponBarValue();
    int ticks = 0;
    // The tick limit ends the loop even if the button is never enabled.
    while (!shop->shopButton()->isEnabled() && ticks < kBarTicks) {
        driver().step(1);
        ++ticks;
        const int v = shop->weaponBarValue();
        // Not every tick moves the bar, hence 0 is allowed. The step that ends on up1 may differ
        // from 3: counting by threes from -1 reaches 95 and then 98, while the bar rests at 97.
        EXPECT_TRUE(v - last == 0 || v - last == 3 || v == up1) << last << " -> " << v;
        const eng::Rect cut = shop->weaponBar()->textureRect();
        // The gauge passes its target by up to 2; the cut never leaves the 17 x 97 picture.
        EXPECT_GE(cut.origin.y, 0.0f);
        EXPECT_LE(cut.origin.y + cut.size.height, 97.0f);
        last = v;
    }
    EXPECT_FALSE(shop->isShopShown());
    // 33 steps of 0.02 s from -1 to 97, and one more to let the player on: about 0.7 s.
    EXPECT_GE(ticks, 36);
    EXPECT_LE(ticks, 46);
    EXPECT_EQ(shop->weaponBarValue(), 97);
    EXPECT_EQ(shop->weaponBar()->textureRect().size.height, 97.0f);
    // A full bar of 97 reads as 100 percent; each vector entry is one glyph, the last being the
    // percent sign.
    EXPECT_EQ(cells(shop->weaponReadout()), (std::vector<int>{1, 0, 0, P}));
    EXPECT_EQ(cells(shop->equipmentReadout()), (std::vector<int>{0})) << "no equipment";
}

// Life is 30 without equipment. A new EP6 raises it to 280 and a broken one adds nothing, while an
// EP1 at 0.5 adds 60. A condition of 0.5 reads 48 rather than 50, in line with half of the 97-high
// bar cut to a whole number.
TEST_F(ArmouryPreparation, ReadoutsAndLifeFollowTheArmedItems) {
    const struct {
        const char* what;
        int equipment;
        float weaponCondition;
        float equipmentCondition;
        int life;
        std::vector<int> weaponReadout;
        std::vector<int> equipmentReadout;
    } cases[] = {
        {"no equipment", -1, 1.0f, 1.0f, 30, {1, 0, 0, P}, {0}},
        {"half-worn weapon", -1, 0.5f, 1.0f, 30, {4, 8, P}, {0}},
        {"new EP6", 6, 1.0f, 1.0f, 280, {1, 0, 0, P}, {1, 0, 0, P}},
        {"broken EP6", 6, 1.0f, 0.0f, 30, {1, 0, 0, P}, {0}},
        {"EP1 at 0.5", 1, 1.0f, 0.5f, 90, {1, 0, 0, P}, {4, 8, P}},
    };
    // All cases run in one launched game, so each sets the armed equipment and the weapon
    // condition itself before it opens the shop anew.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Armed_equipment = c.equipment;
        // Equipment numbers start at 1 and the condition array at 0; -1 means nothing is armed and
        // must not reach the index.
        if (c.equipment > 0) {
            *armoury::equipmentInfo(c.equipment).state = armoury::kArmedOnce;
            equipment_mosun[c.equipment - 1] = c.equipmentCondition;
        }
        gun_mosun[0] = c.weaponCondition;
        WeaponsShop* shop = openShop();
        // Readouts are compared once the bars have had their full time, since they are still
        // growing before that.
        driver().step(kBarTicks);
        EXPECT_EQ(roleHp, c.life);
        EXPECT_EQ(number(shop->lifeDigits()), c.life);
        EXPECT_EQ(cells(shop->weaponReadout()), c.weaponReadout);
        EXPECT_EQ(cells(shop->equipmentReadout()), c.equipmentReadout);
        // The picture is cut to as many rows as the bar's value, so the two must agree for worn
        // weapons too.
        EXPECT_EQ(shop->weaponBar()->textureRect().size.height,
                  static_cast<float>(shop->weaponBarValue()));
    }
}

// Repairs of the armed weapon and equipment: price, money, condition and what is stored.
TEST_F(ArmouryPreparation, RepairsChargeWholeMoneyAndAreStoredAtOnce) {
    // The AUG at 0.5 costs 250 (300 leaves 50) and the second equipment at 0.5 costs 40, which
    // leaves exactly 0. The broken M91 is one short of its price of 200, so neither money nor
    // condition may change.
    const struct {
        const char* what;
        bool weapon;
        int armed;
        float condition;
        int money;
        bool repaired;
        int moneyAfter;
    } cases[] = {
        // The prices, the money limits and nothing to repair are the repair rule's tables
        // (tests/game); here each button repairs once, and a repair the money does not cover
        // leaves the screen as it was.
        {"broken M91 with 199", true, 1, 0.0f, 199, false, 199},
        {"half-worn AUG", true, 4, 0.5f, 300, true, 50},
        {"equipment at 0.5", false, 2, 0.5f, 40, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameMoney = c.money;
        // Points at the array entry of the item under test, so that the same entry is set before
        // the shop opens and read again after the tap.
        float* condition = nullptr;
        if (c.weapon) {
            Armed_weapon = c.armed;
            *armoury::weaponInfo(c.armed).state = armoury::kArmedOnce;
            condition = &gun_mosun[c.armed - 1];
        } else {
            Armed_weapon = 1;
            Armed_equipment = c.armed;
            if (c.armed > 0) {
                *armoury::equipmentInfo(c.armed).state = armoury::kArmedOnce;
                condition = &equipment_mosun[c.armed - 1];
            }
        }
        if (condition != nullptr) {
            *condition = c.condition;
        }
        WeaponsShop* shop = openShop();
        driver().step(kBarTicks);
        tapOn(c.weapon ? shop->weaponRepairButton() : shop->equipmentRepairButton());
        // A second full wait, because the bar of a repaired item grows again from the start and
        // its readout is checked below.
        driver().step(kBarTicks);
        EXPECT_EQ(GameMoney, c.moneyAfter);
        EXPECT_EQ(number(shop->moneyDigits()), c.moneyAfter);
        if (condition != nullptr) {
            EXPECT_FLOAT_EQ(*condition, c.repaired ? 1.0f : c.condition);
        }
        if (c.repaired) {
            // The store is read directly, without leaving the shop, so the values can only be
            // there if the repair wrote them. The default of -1 makes a missing key fail.
            eng::UserDefault* store = eng::UserDefault::instance();
            EXPECT_EQ(store->getIntegerForKey("GameMoney", -1), c.moneyAfter);
            // Stored conditions are numbered from 0 like the arrays: the AUG, weapon 4, is kept
            // under gun_mosun3.
            const std::string key =
                (c.weapon ? "gun_mosun" : "equipment_mosun") + std::to_string(c.armed - 1);
            EXPECT_FLOAT_EQ(store->getFloatForKey(key.c_str(), -1.0f), 1.0f);
            const eng::Array* readout = c.weapon ? shop->weaponReadout() : shop->equipmentReadout();
            EXPECT_EQ(cells(readout), (std::vector<int>{1, 0, 0, P})) << "the bar grew back";
        }
    }
}

TEST_F(ArmouryPreparation, ARepairedWeaponStaysRepairedAfterARelaunch) {
    gun_mosun[0] = 0.0f;
    // Exactly the price of repairing a fully broken M91, so the money after the relaunch must be
    // 0.
    GameMoney = 200;
    WeaponsShop* shop = openShop();
    driver().step(kBarTicks);
    tapOn(shop->weaponRepairButton());
    // One tick is all the game gets between the tap and the relaunch, so the repair cannot rely on
    // a later save.
    driver().step(1);
    relaunch();
    EXPECT_FLOAT_EQ(gun_mosun[0], 1.0f);
    EXPECT_EQ(GameMoney, 0);
}

// With 200 the rounds go from 100 to 150 and the money to 0; with 199 both stay as they were.
TEST_F(ArmouryPreparation, AmmunitionComesInPacksOfFiftyForTwoHundred) {
    const struct {
        int money;
        int rounds;
        int moneyAfter;
        int roundsAfter;
    } cases[] = {
        // Rounds stopping at the largest int are the rule's table (tests/game) and the battle's
        // counts test.
        {200, 100, 0, 150},
        {199, 100, 199, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        GameMoney = c.money;
        gun_zd = c.rounds;
        WeaponsShop* shop = openShop();
        driver().step(kBarTicks);
        // Cleared after the bars have filled, so the count below covers only what this tap plays.
        audio().clearCalls();
        tapOn(shop->ammunitionButton());
        driver().step(1);
        EXPECT_EQ(timesPlayed("maizidan.mp3"), 1) << "the cue plays even when refused";
        EXPECT_EQ(GameMoney, c.moneyAfter);
        EXPECT_EQ(gun_zd, c.roundsAfter);
        EXPECT_EQ(number(shop->ammunitionDigits()), c.roundsAfter);
        // Changed money marks the case that bought a pack; for the refused one the store is not
        // looked at.
        if (c.moneyAfter != c.money) {
            eng::UserDefault* store = eng::UserDefault::instance();
            EXPECT_EQ(store->getIntegerForKey("gun_zd", -1), c.roundsAfter);
            EXPECT_EQ(store->getIntegerForKey("GameMoney", -1), c.moneyAfter);
        }
    }
}

// The start button answers with its sound, but a weapon at condition 0 keeps the player on the
// preparation screen.
TEST_F(ArmouryPreparation, ABrokenWeaponCannotOpenTheLevelSelect) {
    gun_mosun[0] = 0.0f;
    WeaponsShop* shop = openShop();
    waitForBars(shop);
    // The button slides in from below the screen: a tap reaches it once it is on screen.
    ASSERT_GE(stepUntil(
                  [&] {
                      const eng::Point p = worldCentre(shop->startButton());
                      return p.y >= 0.0f && p.y <= 480.0f;
                  },
                  120),
              0);
    audio().clearCalls();
    tapOn(shop->startButton());
    // Waits as long as a real change of screen would take, so a late switch is caught as well.
    driver().step(kEntryTicks);
    EXPECT_EQ(timesPlayed("start.mp3"), 1);
    EXPECT_TRUE(shop->isPreparationShown());
    EXPECT_FALSE(shop->isLevelSelectShown());
    EXPECT_EQ(shop->levelPage(1), nullptr);
    EXPECT_TRUE(shop->preparationPanel()->isVisible());
    // Still at the origin, so the panel has not begun to slide away either.
    EXPECT_EQ(shop->preparationPanel()->position(), eng::Point(0, 0));
}

TEST_F(ArmouryPreparation, TheBackKeySavesAndLeavesForTheMenu) {
    WeaponsShop* shop = openShop();
    eng::Scene* shopScene = scene();
    ASSERT_NE(shop, nullptr);
    // The store does not hold this amount yet, so finding it there after the back key shows that
    // leaving saves.
    GameMoney = 4321;  // changed in memory only
    driver().back();
    driver().step(2);
    EXPECT_NE(scene(), shopScene);
    EXPECT_NE(qm_e2e::findFirst<MenuPad>(scene()), nullptr) << "the back key leads to the menu";
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("GameMoney", -1), 4321);
}

// Compares the number of live engine objects after two identical tours; an object left behind by
// the second one would raise it.
TEST_F(ArmouryPreparation, LeavingTheShopFreesEverythingItBuilt) {
    // One pass through every screen first, so cached textures and frames are not counted.
    const auto tour = [this] {
        WeaponsShop* shop = openShop();
        enterShopScreen(shop);
        tapOn(shop->equipmentTab());
        driver().step(1);
        driver().back();
        // Lets the shop panel slide out completely before the level select is asked for.
        driver().step(kEntryTicks + 30);
        enterLevelSelect(shop);
        driver().step(120);
        driver().back();
        driver().step(kEntryTicks + 30);
        driver().back();  // to the menu
        driver().step(2);
        // Autoreleased objects count as live until the pool is drained, and would blur the
        // comparison.
        eng::AutoreleasePool::instance()->drain();
    };
    tour();
    // Taken after the first tour, when the caches are already filled.
    const long baseline = eng::Ref::liveCount();
    tour();
    EXPECT_EQ(eng::Ref::liveCount(), baseline);
}

}  // namespace
