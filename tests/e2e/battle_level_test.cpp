// The level's course: the start bringing stored state into range, waves, soldiers that cannot be
// made using up the level, the win and its grade, losing by time or by life with the revive
// offer, pause and quit, buying in battle, the countdown and the kill counter, and counts that
// stop at the largest number instead of wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/GameState.h"
#include "game/LevelTables.h"
#include "spx/SPX_Sprite.h"

namespace {

using qm_e2e::BattleTest;
using qm_e2e::BattleWithoutSoldiers;

// Tells whether a node is one of the three layers a battle is made of. The tests ask it about the
// one child a scene has left after a win or a loss; a null node gives false, since dynamic_cast of
// null is null.
bool isBattleLayer(eng::Node* node) {
    return dynamic_cast<ScreenLayer*>(node) != nullptr ||
           dynamic_cast<FireLayer*>(node) != nullptr || dynamic_cast<GameLayer*>(node) != nullptr;
}

bool directorPaused() {
    return eng::Director::instance()->isPaused();
}

// Level 2 holds 15 soldiers, so after the first wave of five the field must report 10 still to
// come and 5 alive. The exact tick matters as much as the counts: a wave on tick 60 or 62 fails.
TEST_F(BattleTest, OnLevelTwoTheFirstWaveOfFiveStandsOnFiveDifferentPointsOnTick61) {
    startBattle(2, 1);
    EXPECT_EQ(digitsOf(hud()->killDigits(), 11.0f, '/'), "0/15");
    const int ticks = stepUntil([this] { return !enemies().empty(); }, 100);
    EXPECT_EQ(ticks, 61) << "nothing for 60 ticks";
    ASSERT_EQ(enemies().size(), 5u);
    EXPECT_EQ(field()->toSpawn(), 10);
    EXPECT_EQ(field()->aliveCount(), 5);
    const FormationTable points = formationOfLevel(2);
    // A set drops equal pairs, so two soldiers on one point would leave fewer than five entries
    // and fail the size check after the loop.
    std::set<std::pair<float, float>> stands;
    for (Enemy* e : enemies()) {
        const eng::Point at = e->sprite()->position();
        stands.insert({at.x, at.y});
        // The formation table measures y downwards in a map 600 high, while sprites measure it
        // upwards, hence 600 - y: a table y of 200 is a sprite y of 400. The comparison is exact,
        // so a soldier standing even slightly off its point fails.
        const bool onAPoint = std::any_of(
            points.points, points.points + points.count,
            [&](const FormationPoint& p) { return p.x == at.x && 600.0f - p.y == at.y; });
        EXPECT_TRUE(onAPoint) << at.x << ", " << at.y;
    }
    EXPECT_EQ(stands.size(), 5u) << "no two soldiers of a wave share a point";
}

struct GradeCase {
    const char* name;
    int startLastWaveAt;  // seconds left when the last wave starts to fall; 0: at once
    int grade;
};

// The grade's thresholds are a table of the rule (tests/game); here the battle's own clock feeds
// it: an A at once, a B with the last wave left until 27 s.
const GradeCase kGradeCases[] = {
    {"A", 0, 1},
    {"B", 27, 2},
};

// Plays level 2 through its three waves of five and pins both the delay before the win screen and
// the grade. The two cases differ only in how long the last wave is left standing.
TEST_F(BattleTest, TheLevelIsWon61FramesAfterTheLastRemovalAndGradedByTheSecondsLeft) {
    for (const GradeCase& c : kGradeCases) {
        SCOPED_TRACE(c.name);
        GameMoney = 1000000;
        startBattle(2, 1, 5);
        // Two waves down at once; the last one is left standing until the time has come.
        ASSERT_TRUE(waitForWave());
        ASSERT_TRUE(killEveryoneOnTheFieldNow());
        ASSERT_TRUE(waitForWave());
        ASSERT_TRUE(killEveryoneOnTheFieldNow());
        ASSERT_TRUE(waitForWave());
        // With nothing left to spawn, the wave now standing is the last one, so the frames counted
        // further down start at the removal of its last soldier.
        ASSERT_EQ(field()->toSpawn(), 0);
        // Zero skips the wait. For 27 the clock has to fall from at most 160 seconds, which is 133
        // x 60 = 7980 ticks, so the limit of 9000 leaves room.
        if (c.startLastWaveAt > 0) {
            ASSERT_GE(surviveUntil([&] { return hud()->secondsLeft() <= c.startLastWaveAt; }, 9000),
                      0);
        }
        ASSERT_TRUE(killEveryone(3000));
        // The win screen takes the place of the layers inside the same scene, so the pointer is
        // kept here to look at the scene's children once the battle is over.
        eng::Scene* battle = scene();
        EXPECT_EQ(driver().runningScene(), battle);
        driver().step(60);
        ASSERT_NE(field(), nullptr) << "still playing 60 frames after the last removal";
        // Read before the deciding step, because hud() is null after it. The value only serves the
        // failure message.
        const int left = hud()->secondsLeft();
        driver().step(1);
        EXPECT_EQ(field(), nullptr);
        EXPECT_EQ(getABC, c.grade) << left << " seconds left";
        ASSERT_EQ(battle->childrenCount(), 1u) << "the win screen alone";
        EXPECT_FALSE(isBattleLayer(battle->children().front()));
        EXPECT_EQ(scope(), nullptr);
        EXPECT_EQ(hud(), nullptr);
    }
}

// Difficulty 2 takes 20 seconds off the 160 of level 2. The test runs the whole clock down, then
// revives and checks that the battle goes on with a full clock and a full life.
TEST_F(BattleTest, OnHardTheTimeRunsFrom140AndItsEndOffersARevive) {
    GameMoney = 1000000;
    GameDifficulty = 2;
    startBattle(2, 1);
    EXPECT_EQ(digitsOf(hud()->secondsDigits(), 20.0f, ':'), "140");
    EXPECT_EQ(digitsOf(hud()->tickDigits(), 20.0f, ':'), "00");
    driver().step(1);
    EXPECT_EQ(digitsOf(hud()->secondsDigits(), 20.0f, ':'), "139");
    EXPECT_EQ(digitsOf(hud()->tickDigits(), 20.0f, ':'), "59");
    // 60 x 139 + 1 calls run the time out; the HUD sees it on the next tick.
    const int ticks = surviveUntil([this] { return hud()->revivePanel()->isVisible(); }, 9000);
    // The single step taken above is not in ticks, hence the + 1. The first call already turns 140
    // into 139, then 139 x 60 = 8340 calls bring the seconds to 0, and the HUD needs one more tick
    // to notice: 1 + 8340 + 1 = 8342.
    EXPECT_EQ(ticks + 1, 60 * 139 + 2);
    EXPECT_EQ(digitsOf(hud()->secondsDigits(), 20.0f, ':'), "00");
    EXPECT_TRUE(directorPaused());
    EXPECT_TRUE(isPause);
    EXPECT_GT(hud()->playerLife(), 0.0f) << "the time ran out with life left";
    EXPECT_FALSE(hud()->lifeButton()->isEnabled());
    EXPECT_FALSE(hud()->ammoButton()->isEnabled());

    // The time ran out with life left, perhaps all of it. Setting 7 makes sure that the full life
    // found after the revive was really given by it.
    hud()->setPlayerLife(7.0f);
    tapOn(hud()->reviveButton());
    EXPECT_FALSE(hud()->revivePanel()->isVisible());
    EXPECT_FALSE(directorPaused());
    EXPECT_FALSE(isPause);
    EXPECT_EQ(hud()->secondsLeft(), 140);
    EXPECT_FLOAT_EQ(hud()->playerLife(), static_cast<float>(roleHp));
    driver().step(1);
    EXPECT_EQ(hud()->secondsLeft(), 139) << "the countdown runs again";
    EXPECT_FALSE(hud()->revivePanel()->isVisible());
}

TEST_F(BattleTest, LosingAllLifeOffersAReviveAndCloseLeavesOnlyTheLoseScreen) {
    // Level 18's soldiers take more than the bare 30 life with one shot.
    Armed_equipment = -1;
    roleHp = 30;
    startBattle(18, 1);
    const int ticks = stepUntil([this] { return hud()->revivePanel()->isVisible(); }, 20000);
    // stepUntil gives a negative number when the condition never comes true within its limit, so
    // this stops the test if the soldiers did not bring the player down in 20000 ticks.
    ASSERT_GE(ticks, 0);
    EXPECT_LE(hud()->playerLife(), 0.0f);
    EXPECT_TRUE(directorPaused());
    driver().step(30);
    EXPECT_LE(hud()->playerLife(), 0.0f) << "nothing runs while the offer is up";

    // Taken before the offer is closed: the lose screen replaces the battle layers within this
    // scene, and the checks below look at what the scene still holds.
    eng::Scene* battle = scene();
    tapOn(hud()->reviveCloseButton());
    EXPECT_FALSE(directorPaused());
    EXPECT_FALSE(isPause);
    ASSERT_EQ(battle->childrenCount(), 1u);
    EXPECT_FALSE(isBattleLayer(battle->children().front()));
    driver().step(1);
    EXPECT_EQ(field(), nullptr) << "the battle layers are gone";
    EXPECT_EQ(hud(), nullptr);
}

// Two equal rounds of play, pause and quit. The first sets the number of live objects and the
// second must end on the same number, so an object that each battle leaves behind shows up as a
// difference.
TEST_F(BattleTest, PauseStopsTheBattleAndQuittingFadesToPreparationAndFreesIt) {
    // Everything cached by a first battle (map, pictures) is there for the second.
    long baseline = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        startBattle(2, 1);
        // Zooming in and firing first means that the battle is left with the scope up and a shot's
        // effects started, so these too must be freed for the counts to match.
        zoomInAt({400.0f, 240.0f});
        fire();
        driver().step(10);

        tapOn(hud()->pauseButton());
        EXPECT_TRUE(hud()->pausePanel()->isVisible());
        EXPECT_TRUE(directorPaused());
        EXPECT_TRUE(isPause);
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("hit_zd", -1), hit_zd)
            << "pausing saves";
        const int secondsPaused = hud()->tickCount();
        driver().step(5);
        EXPECT_EQ(hud()->tickCount(), secondsPaused) << "the clock stands";
        driver().back();
        EXPECT_FALSE(hud()->pausePanel()->isVisible()) << "the back key continues";
        EXPECT_FALSE(directorPaused());
        driver().back();
        EXPECT_TRUE(hud()->pausePanel()->isVisible()) << "and pauses again";

        // The last child of the pause menu is the item that quits. An item added after it would
        // make this tap do something else.
        eng::Node* leave = hud()->pauseMenu()->children().back();
        tapOn(leave);
        // The pause flag and the music change with the tap itself, before the fade has run; the
        // next battle would otherwise start with isPause still set.
        EXPECT_FALSE(isPause);
        EXPECT_EQ(eng::AudioEngine::instance()->currentBackgroundMusic(), "background1.mp3");
        // Both conditions are needed: during the fade the running scene is the transition, and the
        // battle counts as left only when its field is gone as well.
        const int fade = stepUntil(
            [this] {
                eng::Scene* now = scene();
                return now != nullptr && !now->isTransition() && field() == nullptr;
            },
            100);
        // One tick for the fade to take over, then 24 ticks (0.4 s) of fading.
        EXPECT_EQ(fade, 1 + 24);
        // Both rounds take the count at the same moment, one tick after the fade, so the two
        // numbers can be compared.
        driver().step(1);
        if (round == 0) {
            baseline = eng::Ref::liveCount();
        } else {
            EXPECT_EQ(eng::Ref::liveCount(), baseline) << "the second battle left nothing behind";
        }
    }
}

struct AmmoCase {
    const char* name;
    int money;
    int rounds;
    bool buys;
};

// The price at its edge (200 buys, 199 does not) is the rule's table (tests/game).
const AmmoCase kAmmoCases[] = {
    {"enough money", 1000, 5, true},
    {"one short", 199, 5, false},
};

TEST_F(BattleTest, BuyingAmmunitionInBattleAddsFiftyRoundsForTwoHundred) {
    for (const AmmoCase& c : kAmmoCases) {
        SCOPED_TRACE(c.name);
        GameMoney = c.money;
        gun_zd = c.rounds;
        startBattle(3, 1);
        driver().step(1);
        EXPECT_EQ(digitsOf(hud()->lowAmmoDigits(), 11.0f, '/'), "5") << "few rounds show";
        eng::UserDefault* store = eng::UserDefault::instance();
        // The stored values are read before the tap because a refused purchase must leave the
        // store as it was, whatever it held; a purchase must write the new values at once.
        const int storedRounds = store->getIntegerForKey("gun_zd", -1);
        const int storedMoney = store->getIntegerForKey("GameMoney", -1);
        audio().clearCalls();
        tapOn(hud()->ammoButton());
        // The sound is expected in both cases, so it answers the press and does not tell that the
        // purchase went through.
        EXPECT_EQ(plays("maizidan.mp3"), 1);
        EXPECT_EQ(gun_zd, c.buys ? c.rounds + 50 : c.rounds);
        EXPECT_EQ(GameMoney, c.buys ? c.money - 200 : c.money);
        EXPECT_EQ(store->getIntegerForKey("gun_zd", -1), c.buys ? gun_zd : storedRounds);
        EXPECT_EQ(store->getIntegerForKey("GameMoney", -1), c.buys ? GameMoney : storedMoney);
        // Checked without a step in between: 55 rounds are no longer few and the digit goes with
        // the purchase, while a refused one keeps the single digit of 5.
        EXPECT_EQ(hud()->lowAmmoDigits()->count(), c.buys ? 0u : 1u);
        driver().step(1);
        // Full from 100 rounds on, else the share of 100.
        EXPECT_FLOAT_EQ(hud()->ammoBar()->textureRect().size.height,
                        151.0f * static_cast<float>(std::min(gun_zd, 100)) / 100.0f);
        relaunch();
    }
}

// The warning digits start below ten rounds. Weapon 5 reloads in 6 ticks, so the 7 steps after
// each shot let the next one go off; with fewer than 6, a press would be ignored and the count
// would fall behind.
TEST_F(BattleTest, TheLowAmmunitionDigitFollowsEveryShotDownToZero) {
    gun_zd = 10;
    startBattle(3, 1, 5);
    driver().step(1);
    EXPECT_EQ(hud()->lowAmmoDigits()->count(), 0u) << "ten rounds are not few";
    zoomInAt({400.0f, 240.0f});
    for (int left = 9; left >= 0; --left) {
        fire();
        driver().step(7);
        EXPECT_EQ(digitsOf(hud()->lowAmmoDigits(), 11.0f, '/'), std::to_string(left));
        // Nine down to zero are all one digit, so the first glyph is the only one, and it has to
        // stay at the same place for each number.
        const eng::Node* glyph =
            static_cast<const eng::Node*>(hud()->lowAmmoDigits()->objectAtIndex(0));
        EXPECT_FLOAT_EQ(glyph->position().x, 30.0f);
        EXPECT_FLOAT_EQ(glyph->position().y, 355.0f);
    }
}

struct LifeCase {
    const char* name;
    int money;
    float life;
    bool buys;
};

const LifeCase kLifeCases[] = {
    {"wounded with the money", 600, 10.0f, true},
    {"wounded, 499 money", 499, 10.0f, false},
};

TEST_F(BattleTest, BuyingAFullLifeInBattleCostsFiveHundred) {
    for (const LifeCase& c : kLifeCases) {
        SCOPED_TRACE(c.name);
        roleHp = 100;
        GameMoney = c.money;
        startBattle(3, 1);
        driver().step(1);
        EXPECT_FALSE(hud()->lifeButton()->isEnabled()) << "at full life the button is off";
        // At full life the tap must do nothing at all, so even the sound that a refused purchase
        // makes further down must be missing.
        audio().clearCalls();
        tapOn(hud()->lifeButton());
        EXPECT_EQ(plays("maixue.mp3"), 0);

        const int storedMoney = eng::UserDefault::instance()->getIntegerForKey("GameMoney", -1);
        hud()->setPlayerLife(c.life);
        // The button and the bar follow the life on the tick, not when it is set, so without this
        // step the button would still be off.
        driver().step(1);
        EXPECT_TRUE(hud()->lifeButton()->isEnabled());
        EXPECT_FLOAT_EQ(hud()->lifeBar()->textureRect().size.height, 151.0f * 0.1f);
        tapOn(hud()->lifeButton());
        EXPECT_EQ(plays("maixue.mp3"), 1);
        EXPECT_FLOAT_EQ(hud()->playerLife(), c.buys ? 100.0f : c.life);
        EXPECT_EQ(GameMoney, c.buys ? c.money - 500 : c.money);
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("GameMoney", -1),
                  c.buys ? GameMoney : storedMoney);
        relaunch();
    }
}

struct RangeCase {
    const char* name;
    int map, weapon, equipment, difficulty, mode;
    int wantMap, wantWeapon, wantEquipment, wantDifficulty, wantMode;
};

// Levels go to the nearest end of 1 to 18, so -7 becomes 1 and 19 becomes 18. The others fall back
// to a fixed value: weapon 7 becomes 1 and not 6, equipment 0 or 7 becomes -1 for none, difficulty
// 3 and mode 5 become 0. Weapon and equipment 6 are the largest kept.
const RangeCase kRangeCases[] = {
    {"level 0, weapon 0, equipment 0", 0, 0, 0, 0, 1, 1, 1, -1, 0, 1},
    {"level 19, weapon 7, equipment 7", 19, 7, 7, 1, 1, 18, 1, -1, 1, 1},
    {"difficulty 3, mode 5", 4, 3, -1, 3, 5, 4, 3, -1, 0, 0},
    {"difficulty -1, mode -1, equipment 6 kept", -7, 6, 6, -1, -1, 1, 6, 6, 0, 0},
};

TEST_F(BattleTest, AtTheStartStateOutOfRangeIsBroughtIntoRange) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        isVirgin = false;
        currentMap = c.map;
        Armed_weapon = c.weapon;
        Armed_equipment = c.equipment;
        GameDifficulty = c.difficulty;
        operationMode = c.mode;
        // The globals are set by hand and the scene is built straight from them, so the values
        // read next are those that starting the battle left behind.
        show(GameLayer::scene());
        EXPECT_EQ(currentMap, c.wantMap);
        EXPECT_EQ(Armed_weapon, c.wantWeapon);
        EXPECT_EQ(Armed_equipment, c.wantEquipment);
        EXPECT_EQ(GameDifficulty, c.wantDifficulty);
        EXPECT_EQ(operationMode, c.wantMode);
        // The battle runs on the level it was brought to.
        EXPECT_EQ(hud()->secondsLeft(), 160 + 10 * (c.wantMap > 3) - 10 * c.wantDifficulty);
        // Level 1 is left out because it has a single soldier instead of waves of five.
        if (c.wantMap != 1) {
            EXPECT_TRUE(waitForWave());
            EXPECT_EQ(enemies().size(), 5u);
        }
        zoomInAt({400.0f, 240.0f});
        fire();
        // The table starts at weapon 1, so weapon 6 reads entry 5. A weapon 0 that was not
        // corrected would read before the table.
        EXPECT_EQ(scope()->reloadCountdown(), GameGuneReloadTime[c.wantWeapon - 1]);
    }
}

// No soldier can be made here, yet each wave must still be taken off the number to spawn. If it
// were not, the level would wait for soldiers that never come and could not be won.
TEST_F(BattleWithoutSoldiers, SoldiersThatCannotBeShownUseUpTheLevelWhichStillEnds) {
    startBattle(2, 1);
    ASSERT_EQ(stepUntil([this] { return field()->toSpawn() < 15; }, 100), 61);
    EXPECT_EQ(field()->toSpawn(), 10) << "the wave used up five soldiers";
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(field()->aliveCount(), 0) << "none counts as alive";
    const int ended = stepUntil([this] { return field() == nullptr; }, 400);
    EXPECT_GT(ended, 0) << "the level can still end";
    // Hardly any time has passed when the level ends, so the grade is the best one.
    EXPECT_EQ(getABC, 1);
}

// Adding to a full int is undefined in C++, so each counter must stop at INT_MAX. One purchase and
// one head shot touch them all.
TEST_F(BattleTest, AmmunitionAndCountsStopAtTheLargestNumberInsteadOfWrapping) {
    gun_zd = INT_MAX - 10;
    GameMoney = 1000;
    hit_zd = INT_MAX;
    head_npc = INT_MAX;
    dead_npc = INT_MAX;
    CJ_baooHead = INT_MAX;
    startBattle(2, 1);
    tapOn(hud()->ammoButton());
    // Only 10 of the 50 bought rounds fit, and the full price of 200 is still taken.
    EXPECT_EQ(gun_zd, INT_MAX);
    EXPECT_EQ(GameMoney, 800);
    ASSERT_TRUE(waitForWave());
    Enemy* target = stillSoldier();
    ASSERT_NE(target, nullptr);
    const int head = boxToAim(target, true);
    ASSERT_GE(head, 0);
    ASSERT_TRUE(steerOnto(target, head));
    // A deadly head shot adds to the hits, the heads, the dead and CJ_baooHead at once, and all
    // four already stand at the largest number.
    fire();
    EXPECT_EQ(target->life(), 0);
    EXPECT_EQ(hit_zd, INT_MAX);
    EXPECT_EQ(head_npc, INT_MAX);
    EXPECT_EQ(dead_npc, INT_MAX);
    EXPECT_EQ(CJ_baooHead, INT_MAX);
    // The stored score is head_npc + dead_npc, here two times INT_MAX, so the sum needs its own
    // limit even though both parts are in range.
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("jifen", 0), INT_MAX);
}

}  // namespace
