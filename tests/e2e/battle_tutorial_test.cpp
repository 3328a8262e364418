// The level-1 tutorial: the soldier and its ring, the hints of each control mode, and the first
// waves once the tutorial soldier is down.
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "spx/SPX_Sprite.h"

namespace {

using qm_e2e::BattleTest;
using qm_e2e::kLeftControl;

TEST_F(BattleTest, TiltTutorialRunsFromTheRingThroughTheHintsToTheFirstWaves) {
    startBattle(1, 1);
    ASSERT_EQ(enemies().size(), 1u);
    Enemy* soldier = enemies().front();
    EXPECT_FLOAT_EQ(soldier->sprite()->position().x, 497.0f);
    EXPECT_FLOAT_EQ(soldier->sprite()->position().y, 170.0f);
    EXPECT_FLOAT_EQ(soldier->enemyScale(), 1.1f);
    EXPECT_EQ(field()->toSpawn(), 10) << "the tutorial soldier is one of the eleven";
    EXPECT_EQ(digitsOf(hud()->killDigits(), 11.0f, '/'), "0/11");
    ASSERT_NE(field()->tutorialRing(), nullptr);
    EXPECT_FLOAT_EQ(field()->tutorialRing()->position().y, 250.0f);
    bool ringSwapped = false;
    for (int tick = 0; tick < 200; ++tick) {
        driver().step(1);
        ringSwapped = ringSwapped || shows(field()->tutorialRing(), "newfresh2.png");
    }
    EXPECT_TRUE(ringSwapped) << "the ring blinks";
    EXPECT_EQ(enemies().size(), 1u) << "no wave while the tutorial runs";

    const int body = boxToAim(soldier, false);
    ASSERT_GE(body, 0);
    ASSERT_TRUE(steerOnto(soldier, body));
    EXPECT_EQ(field()->tutorialRing(), nullptr) << "zooming in takes the ring away";
    ASSERT_NE(scope()->phoneSprite(), nullptr);
    EXPECT_TRUE(shows(scope()->hintText(), "newfresh5.png"));
    ASSERT_GE(stepUntil([this] { return scope()->leftHint() != nullptr; }, 200), 0);
    EXPECT_EQ(scope()->phoneSprite(), nullptr);
    EXPECT_TRUE(shows(scope()->hintText(), "newfresh7.png"));

    // The breath button is the first step: the right hint points at the fire button.
    driver().press(5, kLeftControl.x, kLeftControl.y);
    EXPECT_TRUE(scope()->stepDone());
    EXPECT_EQ(scope()->leftHint(), nullptr);
    ASSERT_NE(scope()->rightHint(), nullptr);
    EXPECT_TRUE(scope()->rightHint()->isFlipX());
    EXPECT_TRUE(shows(scope()->hintText(), "newfresh8.png"));
    EXPECT_TRUE(scope()->breathHeld());
    driver().release(5, kLeftControl.x, kLeftControl.y);

    const int head = boxToAim(soldier, true);
    ASSERT_GE(head, 0);
    ASSERT_TRUE(steerOnto(soldier, head));
    audio().clearCalls();
    fire();
    EXPECT_EQ(scope()->rightHint(), nullptr);
    EXPECT_EQ(scope()->hintText(), nullptr);
    EXPECT_EQ(soldier->life(), 0);
    EXPECT_TRUE(field()->tutorialDone());
    EXPECT_EQ(plays("die.mp3"), 1);
    EXPECT_EQ(head_npc, 0) << "the tutorial kill is not a score";
    fire();  // the hints are gone; pressing again removes nothing twice

    // The fire press cleared the count while the soldier still falls: the count never goes
    // below zero and the level does not end while he is on the field.
    const int firstWave = stepUntil(
        [this] {
            EXPECT_GE(field()->aliveCount(), 0);
            return field()->toSpawn() == 5;
        },
        200);
    EXPECT_EQ(firstWave, 61) << "the first wave 61 frames after the count was cleared";
    const int fallen = stepUntil(
        [this] {
            EXPECT_GE(field()->aliveCount(), 0);
            return hud()->killCount() == 1;
        },
        300);
    EXPECT_GE(fallen, 0) << "the tutorial soldier's fall ends and counts";
    EXPECT_EQ(enemies().size(), 5u);
    EXPECT_EQ(digitsOf(hud()->killDigits(), 11.0f, '/'), "1/11");
}

TEST_F(BattleTest, JoystickTutorialShowsItsHintAtOnceAndSteeringMovesItOn) {
    startBattle(1, 2);
    zoomInAt({300.0f, 300.0f});
    ASSERT_NE(scope()->leftHint(), nullptr);
    EXPECT_TRUE(shows(scope()->hintText(), "operation_2.png"));
    EXPECT_EQ(scope()->phoneSprite(), nullptr);
    for (int push = 0; push < 2; ++push) {
        driver().press(3, kLeftControl.x, kLeftControl.y);
        driver().move(3, kLeftControl.x + 40.0f, kLeftControl.y + 10.0f);
        driver().step(2);
        driver().release(3, kLeftControl.x + 40.0f, kLeftControl.y + 10.0f);
        EXPECT_EQ(scope()->leftHint(), nullptr);
        ASSERT_NE(scope()->rightHint(), nullptr);
        EXPECT_EQ(effectsShowingSprite("newfresh6.png"), 1) << "one pointer, however often";
    }
    // A shot into the ground: the hint goes and the count is cleared, but only a hit ends the
    // tutorial, so no wave comes and the level goes on.
    fire();
    EXPECT_EQ(scope()->rightHint(), nullptr);
    EXPECT_EQ(field()->aliveCount(), 0);
    EXPECT_FALSE(field()->tutorialDone());
    driver().step(200);
    EXPECT_EQ(enemies().size(), 1u);
    EXPECT_NE(field(), nullptr);
}

}  // namespace
