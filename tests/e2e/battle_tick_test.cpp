// Two events on one tick, in the order battle/BattleTick.h writes down. The quit tapped on the
// tick before the battle would end reaches the preparation with nothing paused. The last soldier
// leaves the field on the very tick the time runs out. The time runs out in the timers, after the
// soldier's update; the HUD sees it on the next tick, so the revive offer comes first and the
// win only after a revive, 61 running ticks after the removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "spx/SPX_Sprite.h"

namespace {

using qm_e2e::BattleTest;

TEST_F(BattleTest, TheLastSoldierLeavingAsTheTimeRunsOutGivesTheReviveOfferFirst) {
    GameMoney = 1000000;
    startBattle(2, 1, 5);
    for (int wave = 0; wave < 2; ++wave) {
        ASSERT_TRUE(waitForWave());
        ASSERT_TRUE(killEveryoneOnTheFieldNow());
    }
    ASSERT_TRUE(waitForWave());
    ASSERT_EQ(field()->toSpawn(), 0);
    // Four of the last five down; one that keeps still stands until the last second.
    Enemy* last = stillSoldier();
    ASSERT_NE(last, nullptr);
    for (int tick = 0; tick < 3000 && enemies().size() > 1; ++tick) {
        for (Enemy* e : enemies()) {
            if (e != last && e->life() > 0) {
                shootAt(e);
                break;
            }
        }
        driver().step(1);
    }
    ASSERT_EQ(enemies().size(), 1u);
    ASSERT_GT(last->life(), 0);
    ASSERT_GE(surviveUntil([this] { return hud()->secondsLeft() == 1 && hud()->tickCount() <= 50; },
                           9000),
              0);
    bool shot = false;
    for (int tries = 0; tries < 20 && !shot; ++tries) {
        shot = shootAt(last);
        if (!shot) {
            driver().step(1);
        }
    }
    ASSERT_TRUE(shot);
    ASSERT_EQ(last->life(), 0);
    ASSERT_EQ(hud()->secondsLeft(), 1);
    driver().step(1);
    ASSERT_TRUE(last->action() == Enemy::kStandDie || last->action() == Enemy::kCrouchDie);

    // Steps of the fall still to come, the last of them ending it.
    auto stepsLeft = [last] {
        return last->sprite()->GetSequenceCount() - last->sprite()->GetSequenceIndex();
    };
    // Let the fall and the clock run until the ticks left in the second equal the steps left.
    ASSERT_GE(stepUntil([&] { return hud()->tickCount() == stepsLeft(); }, 60), 0);
    ASSERT_EQ(hud()->secondsLeft(), 1);
    // Then each running tick takes one step of the fall: the game is paused long enough for the
    // step's delay to pass, then runs one tick.
    while (!last->sprite()->IsPlayEnd()) {
        driver().back();
        ASSERT_TRUE(eng::Director::instance()->isPaused());
        driver().step(static_cast<int>(last->sprite()->GetSequenceFrameDelay() / 16) + 2);
        driver().back();
        driver().step(1);
    }
    ASSERT_EQ(hud()->secondsLeft(), 1);
    ASSERT_EQ(hud()->tickCount(), 0);
    ASSERT_EQ(enemies().size(), 1u);

    // The tick of both: the soldier leaves in his update, the time runs out in the timers.
    driver().step(1);
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(hud()->killCount(), 15);
    EXPECT_EQ(hud()->secondsLeft(), 0);
    EXPECT_FALSE(hud()->revivePanel()->isVisible());

    // Next tick: the battlefield counts once, then the HUD offers the revive and pauses.
    driver().step(1);
    EXPECT_TRUE(hud()->revivePanel()->isVisible());
    EXPECT_TRUE(eng::Director::instance()->isPaused());
    EXPECT_EQ(field()->waveTicks(), 2);
    driver().step(100);
    ASSERT_NE(field(), nullptr) << "no win while the offer is up";
    EXPECT_EQ(field()->waveTicks(), 2);

    // One counted tick before the offer, sixty after the revive.
    tapOn(hud()->reviveButton());
    driver().step(59);
    EXPECT_NE(field(), nullptr);
    driver().step(1);
    EXPECT_EQ(field(), nullptr) << "won on the 61st running tick after the removal";
    EXPECT_EQ(getABC, 1) << "graded by the time the revive restored";
}

struct LastTickCase {
    const char* name;
    std::function<void()> beforeQuit;  // brings the battle to where its end is one tick away
    std::function<void()> afterQuit;   // what happens in the tick before the fade takes over
};

// The fade takes the battle off the screen one tick after the quit is tapped. Whatever would
// end the battle in that tick must not offer the revive, and no input in that frame may pause
// it: either would pause the director under the fade, which would never end.
TEST_F(BattleTest, QuittingReachesPreparationWhenTheBattleWouldEndOnTheNextTick) {
    const LastTickCase cases[] = {
        {"a shot takes the last life", [] {},
         // As a soldier's shot landing in that tick leaves it.
         [this] { hud()->setPlayerLife(-20.0f); }},
        {"the time runs out",
         [this] {
             // The timers end the time after the HUD's update, which finds it out on the next.
             ASSERT_GE(surviveUntil([this] { return hud()->secondsLeft() == 0; }, 12000), 0);
             ASSERT_FALSE(hud()->revivePanel()->isVisible());
         },
         [] {}},
        // The quit has begun: the battle takes no more input, the HUD's back key included.
        {"the back key in the same frame", [] {}, [this] { driver().back(); }},
        {"the continue button in the same frame", [] {},
         [this] { tapOn(hud()->pauseMenu()->children().front()); }},
    };
    GameMoney = 1000000;
    GameDifficulty = 2;
    for (const LastTickCase& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(2, 1);
        driver().step(1);
        c.beforeQuit();
        tapOn(hud()->pauseButton());
        tapOn(hud()->pauseMenu()->children().back());
        c.afterQuit();
        const int fade = stepUntil(
            [this] {
                eng::Scene* now = scene();
                return now != nullptr && !now->isTransition() && field() == nullptr;
            },
            100);
        EXPECT_EQ(fade, 1 + 24) << "the fade ends on time";
        EXPECT_FALSE(eng::Director::instance()->isPaused());
        eng::Director::instance()->resume();  // so a failed case leaves the next one a chance
    }
}

}  // namespace
