/*
 * Checks how the game's global variables travel to and from the key-value store: readData() fills
 * them, saveData() writes them, and relaunch() comes between so that the values checked are the
 * stored ones. With no "isfirstin" flag in the store, readData() sets the first-run defaults and
 * stores them; with the flag set it loads what is there and brings bad values into range. Tests of
 * the loading path therefore either call readData() twice or set the flag by hand.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/resources/UserDefault.h"
#include "game/GameState.h"
#include "support/GameStateTest.h"

namespace {

// Asks for the instance at each call, so no test holds a pointer to it across relaunch().
eng::UserDefault* store() {
    return eng::UserDefault::instance();
}

using GameState = GameStateTest;

TEST_F(GameState, FirstLaunchStoresTheFirstRunDefaults) {
    readData();
    EXPECT_TRUE(isVirgin);
    EXPECT_EQ(GameMoney, 2000);
    EXPECT_EQ(gun_zd, 100);
    EXPECT_EQ(Armed_weapon, 1);
    EXPECT_EQ(M91_State, 2);
    EXPECT_EQ(Armed_equipment, -1);
    EXPECT_EQ(GameLevel_Index, 1);
    EXPECT_EQ(operationMode, 0);
    EXPECT_TRUE(MOUNT_MUSIC);
    EXPECT_TRUE(MOUNT_SOUND);
    for (int i = 0; i < kWeaponCount; ++i) {
        EXPECT_FLOAT_EQ(gun_mosun[i], 1.0f);
        EXPECT_FLOAT_EQ(equipment_mosun[i], 1.0f);
    }
    for (int grade : abc) {
        EXPECT_EQ(grade, 1);
    }
    // The defaults are on disk, not only in memory.
    relaunch();
    // The fallbacks differ from the expected values, so a missing key cannot pass for a stored
    // one: without "continue" on disk the next line would read -1, not 0.
    EXPECT_TRUE(store()->getBoolForKey("isfirstin", false));
    EXPECT_EQ(store()->getIntegerForKey("continue", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("GameMoney", -1), 2000);
    EXPECT_EQ(store()->getIntegerForKey("M91_State", -1), 2);
}

TEST_F(GameState, SecondLaunchReadsEverythingFromTheStore) {
    readData();
    // These values differ from the first-run defaults (1234 against 2000, level 7 against 1), so a
    // second launch that applied the defaults again would fail below.
    GameMoney = 1234;
    GameLevel_Index = 7;
    abc[17] = 3;
    gun_mosun[2] = 0.25f;
    MOUNT_MUSIC = false;
    saveData();
    relaunch();
    readData();
    EXPECT_FALSE(isVirgin);
    EXPECT_EQ(GameMoney, 1234);
    EXPECT_EQ(GameLevel_Index, 7);
    EXPECT_EQ(abc[17], 3);
    EXPECT_FLOAT_EQ(gun_mosun[2], 0.25f);
    EXPECT_FALSE(MOUNT_MUSIC);
    // The sound switch was left on while music was turned off, which shows that the two are stored
    // apart.
    EXPECT_TRUE(MOUNT_SOUND);
}

TEST_F(GameState, SaveWritesExactlyItsKeysAndLeavesTheOthersAlone) {
    // Keys written elsewhere, with values saveData() must not change.
    store()->setIntegerForKey("operationMode", 2);
    store()->setIntegerForKey("year", 2026);
    store()->setIntegerForKey("month", 12);
    store()->setIntegerForKey("day", 22);
    store()->setIntegerForKey("jifen", 77);
    store()->setIntegerForKey("continue", 3);
    // The six keys must reach the disk before the snapshot. Otherwise `before` would lack them,
    // and the flush inside saveData() would make them look like keys of its own.
    store()->flush();
    const std::set<std::string> before = keysOnDisk();

    // The variables now disagree with the store (1 against 2, 1999 against 2026). Both keys are
    // already on disk, so comparing key sets would not notice an overwrite; the value checks after
    // the relaunch do.
    operationMode = 1;
    year = 1999;
    saveData();
    EXPECT_EQ(store()->pendingCount(), 0u) << "saveData() flushes";

    std::set<std::string> expected = before;
    for (const char* key :
         {"dead_npc",       "head_npc",    "hit_zd",        "GameMoney",       "GameLevel_Index",
          "GameDifficulty", "gun_zd",      "Armed_weapon",  "Armed_equipment", "M91_State",
          "SY_State",       "M16_State",   "AUG_State",     "JTL_State",       "AWP_State",
          "ep1_state",      "ep2_state",   "ep3_state",     "ep4_state",       "ep5_state",
          "ep6_state",      "CJ_baooHead", "CJ_deadNpcNum", "CJ_xunzhang",     "isbgmusicon",
          "issoundon"}) {
        expected.insert(key);
    }
    for (int i = 0; i < kLevelCount; ++i) {
        expected.insert("abc" + std::to_string(i));
    }
    for (int i = 0; i < kWeaponCount; ++i) {
        expected.insert("gun_mosun" + std::to_string(i));
        expected.insert("equipment_mosun" + std::to_string(i));
    }
    // Comparing whole sets catches a key that is missing as well as one too many.
    EXPECT_EQ(keysOnDisk(), expected);

    relaunch();
    EXPECT_EQ(store()->getIntegerForKey("operationMode", -1), 2);
    EXPECT_EQ(store()->getIntegerForKey("year", -1), 2026);
    EXPECT_EQ(store()->getIntegerForKey("jifen", -1), 77);
    EXPECT_EQ(store()->getIntegerForKey("continue", -1), 3);
    // Saving does not set the first-run flag, so a save made before any readData() does not use up
    // the first launch.
    EXPECT_FALSE(store()->getBoolForKey("isfirstin", false));
}

TEST_F(GameState, EmptyStoreAfterTheFirstRunLoadsSafeItems) {
    // Only the flag is stored. Each missing number then loads as a stored 0 would: money, rounds
    // and condition keep 0, while the weapon, level and grades become 1 and the equipment -1.
    store()->setBoolForKey("isfirstin", true);
    store()->flush();
    relaunch();
    readData();
    EXPECT_FALSE(isVirgin);
    EXPECT_EQ(GameMoney, 0);
    EXPECT_EQ(gun_zd, 0);
    EXPECT_EQ(Armed_weapon, 1);
    EXPECT_EQ(Armed_equipment, -1);
    EXPECT_EQ(GameLevel_Index, 1);
    for (int i = 0; i < kWeaponCount; ++i) {
        EXPECT_FLOAT_EQ(gun_mosun[i], 0.0f);
        EXPECT_FLOAT_EQ(equipment_mosun[i], 0.0f);
    }
    for (int grade : abc) {
        EXPECT_EQ(grade, 1);
    }
}

// A stored value and what the loaded variable must hold.
struct IntCase {
    const char* key;
    int stored;
    // Address of the global that readData() fills; it is read only after the load.
    int* variable;
    int expected;
};

TEST_F(GameState, OutOfRangeValuesAreBroughtIntoRange) {
    // Bad values are handled in two ways. A level past the end goes to the nearest limit (19
    // becomes 18), while a weapon, grade or difficulty out of range falls back to a fixed value
    // (weapon 7 becomes 1, not 6). Values at the edge of a range are listed too, to show that they
    // are kept.
    const IntCase cases[] = {
        {"Armed_weapon", 0, &Armed_weapon, 1},
        {"Armed_weapon", 7, &Armed_weapon, 1},
        {"Armed_weapon", 6, &Armed_weapon, 6},
        {"Armed_equipment", 0, &Armed_equipment, -1},
        {"Armed_equipment", 9, &Armed_equipment, -1},
        {"Armed_equipment", 6, &Armed_equipment, 6},
        {"GameLevel_Index", 0, &GameLevel_Index, 1},
        {"GameLevel_Index", 19, &GameLevel_Index, 18},
        {"GameLevel_Index", 18, &GameLevel_Index, 18},
        {"abc4", 4, &abc[4], 1},
        {"abc4", 0, &abc[4], 1},
        {"abc4", 3, &abc[4], 3},
        {"GameDifficulty", 3, &GameDifficulty, 0},
        {"GameDifficulty", 2, &GameDifficulty, 2},
        {"operationMode", -1, &operationMode, 0},
        {"operationMode", 2, &operationMode, 2},
        // Ownership states outside 0..2: not owned, except the weapon owned from the start,
        // which is always owned (a stored 0 would leave the player no rifle and a shop
        // offering to sell it for nothing).
        {"M91_State", 3, &M91_State, 1},
        {"M91_State", -1, &M91_State, 1},
        {"M91_State", 0, &M91_State, 1},
        {"M91_State", 2, &M91_State, 2},
        {"AWP_State", 5, &AWP_State, 0},
        {"AWP_State", 2, &AWP_State, 2},
        {"ep6_state", -2, &EP6_State, 0},
        {"ep6_state", 1, &EP6_State, 1},
        // Money and rounds are never negative.
        {"GameMoney", -50, &GameMoney, 0},
        {"GameMoney", 7, &GameMoney, 7},
        {"gun_zd", -1, &gun_zd, 0},
        // Values nobody indexes with are left as stored.
        {"CJ_xunzhang", 9, &CJ_xunzhang, 9},
    };
    for (const IntCase& c : cases) {
        relaunch();
        // Without this flag readData() would take the first-run path and replace the value under
        // test with a default.
        store()->setBoolForKey("isfirstin", true);
        store()->setIntegerForKey(c.key, c.stored);
        readData();
        EXPECT_EQ(*c.variable, c.expected) << c.key << " stored as " << c.stored;
    }

    // Condition is limited to 0..1, so 1.5 loads as 1 and -0.5 as 0. NaN needs its own case: it
    // compares false with both limits, so a clamp made of plain comparisons could let it through.
    const struct {
        float stored;
        float expected;
    } conditions[] = {
        {1.5f, 1.0f},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.4f, 0.4f},
    };
    for (const auto& c : conditions) {
        relaunch();
        store()->setBoolForKey("isfirstin", true);
        store()->setFloatForKey("gun_mosun3", c.stored);
        store()->setFloatForKey("equipment_mosun5", c.stored);
        readData();
        EXPECT_FLOAT_EQ(gun_mosun[3], c.expected) << c.stored;
        EXPECT_FLOAT_EQ(equipment_mosun[5], c.expected) << c.stored;
    }
}

}  // namespace
