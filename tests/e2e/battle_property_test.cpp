// Every level played for 3,000 ticks by scripted input (zoom, steer, breathe, fire, zoom out,
// revive when it comes to that), then left through the pause panel: nothing warns on stderr and
// no engine object of the battle outlives it.
#include <gtest/gtest.h>

#include <cstdint>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "spx/SPX_Manager.h"
#include "spx/SPX_Sprite.h"

namespace {

using qm_e2e::BattleTest;

// The script's random choices and the waits between them are drawn from one shared state, so
// adding or removing a single call to next() changes the rest of a level's run.
class EveryLevel : public BattleTest, public ::testing::WithParamInterface<int> {
protected:
    // The objects alive on an empty scene once the caches that outlive a battle by design
    // (pictures, animations) are emptied.
    long settledLiveCount() {
        show(eng::Scene::create());
        driver().step(2);
        // Animations are deleted before the pictures, so that a picture only they still held
        // counts as unused in the next call.
        SPX_Manager::sharedSpriteManager()->DeleteAll();
        eng::TextureCache::instance()->removeUnusedTextures();
        return eng::Ref::liveCount();
    }

    // A small deterministic generator for the script, so a failure replays.
    int next(int n) {
        // Unsigned arithmetic wraps, and the upper 16 bits are reduced to 0..n-1, so n must be
        // positive. From state 1 the new state is 1103527590, its upper half is 16838, and next(8)
        // returns 6.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
    }

    // One move of the script, once every few ticks.
    void play() {
        // The offer pauses the director, so it has to be answered before any other move can take
        // effect.
        if (hud()->revivePanel()->isVisible()) {
            tapOn(hud()->reviveButton());
            return;
        }
        if (!scope()->isVisible()) {
            const std::vector<Enemy*> standing = enemies();
            // With soldiers standing, about two zooms in three go to one of them; on an empty
            // field the short circuit draws no number here.
            if (!standing.empty() && next(3) != 0) {
                Enemy* e =
                    standing[static_cast<std::size_t>(next(static_cast<int>(standing.size())))];
                const eng::Point at = e->convertToWorldSpace(e->sprite()->position());
                // Clamping keeps the tap on the open part of the screen: a soldier at (750, 390)
                // is tapped at (700, 400).
                zoomInAt(
                    {std::clamp(at.x, 100.0f, 700.0f), std::clamp(at.y + 30.0f, 30.0f, 400.0f)});
            } else {
                zoomInAt({100.0f + next(600), 30.0f + next(370)});
            }
            return;
        }
        // Half of the draws, 4 to 7, fire. Steering gets two in eight, while zooming out and
        // holding the breath get one each; in the other control mode the breath draw does nothing.
        switch (next(8)) {
            case 0:
                zoomOut();
                break;
            case 1:
            case 2:
                if (operationMode == 1) {
                    driver().tilt((next(21) - 10) / 100.0f, (next(21) - 10) / 100.0f);
                } else {
                    driver().drag(qm_e2e::kLeftControl,
                                  {qm_e2e::kLeftControl.x + next(81) - 40,
                                   qm_e2e::kLeftControl.y + next(81) - 40},
                                  3, 4);
                }
                break;
            case 3:
                if (operationMode == 1) {
                    driver().press(5, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
                    driver().step(20 + next(40));
                    driver().release(5, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
                }
                break;
            default:
                fire();
                break;
        }
    }

    uint32_t state_ = 1;
};

TEST_P(EveryLevel, PlaysThreeThousandTicksThenLeavesNothingBehind) {
    const int level = GetParam();
    // One tick in eight drawn, half the pictures of the other battle tests: the shortest effect
    // lives about ten ticks, so every soldier, effect and panel is still drawn at least once
    // (not every picture of each animation).
    driver().setDrawEvery(8);
    state_ = static_cast<uint32_t>(level) * 7919u;
    GameMoney = 5000;
    const long baseline = settledLiveCount();

    ::testing::internal::CaptureStderr();
    startBattle(level, level % 2 == 0 ? 2 : 1, 1 + level % 6);
    int ticks = 0;
    while (ticks < 3000 && field() != nullptr) {
        play();
        const int wait = 5 + next(20);
        driver().step(wait);
        ticks += wait;
    }
    if (field() != nullptr) {
        if (hud()->revivePanel()->isVisible()) {
            tapOn(hud()->reviveCloseButton());
        } else {
            tapOn(hud()->pauseButton());
            tapOn(hud()->pauseMenu()->children().back());
        }
        driver().step(30);
    }
    EXPECT_EQ(field(), nullptr) << "the battle is over";
    EXPECT_GT(hit_zd, 10) << "the script fired";
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "") << "level " << level;
    EXPECT_EQ(settledLiveCount(), baseline) << "level " << level;
}

// The range's end is exclusive: levels 1 to 18.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 19),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

}  // namespace
