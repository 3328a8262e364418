// The scope layer: firing with and without ammunition, the reload clock of each weapon, the round
// icons, head and body hits with their counters, sounds and effects, and holding the breath.
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"

namespace {

using qm_e2e::BattleTest;
using Op = eng::AudioCall::Op;

TEST_F(BattleTest, FiringWithNoAmmunitionOnlyShowsTheWarning) {
    gun_zd = 0;
    startBattle(3, 1);
    zoomInAt({400.0f, 240.0f});
    audio().clearCalls();
    fire();
    EXPECT_EQ(effectsShowing(scope(), "no_zd.png"), 1);
    EXPECT_EQ(gun_zd, 0);
    EXPECT_EQ(hit_zd, 0);
    EXPECT_EQ(scope()->reloadCountdown(), 0);
    EXPECT_EQ(scope()->roundsShown(), FireLayer::kRoundsPerMagazine);
    EXPECT_EQ(effectsShowing(scope(), "bullet_0.png"), 0) << "no cartridge case flies";
    EXPECT_TRUE(audio().playedEffects().empty()) << "no firing sound";
    EXPECT_FLOAT_EQ(gun_mosun[0], 1.0f) << "the weapon does not wear";
}

struct ReloadCase {
    int weapon;
    int ticks;
    const char* cueFile;
};

const ReloadCase kReloadCases[] = {
    {1, 42, "keerte.mp3"},
    {5, 6, "jiatelin.mp3"},
    {6, 78, "juji.mp3"},
};

TEST_F(BattleTest, ASecondShotWaitsExactlyTheWeaponsReloadTicks) {
    for (const ReloadCase& c : kReloadCases) {
        SCOPED_TRACE(c.weapon);
        hit_zd = 0;
        gun_zd = 100;
        startBattle(3, 1, c.weapon);
        zoomInAt({400.0f, 240.0f});
        audio().clearCalls();
        fire();
        EXPECT_EQ(hit_zd, 1);
        EXPECT_EQ(gun_zd, 99);
        EXPECT_EQ(plays(c.cueFile), 1);
        EXPECT_FLOAT_EQ(scope()->reloadBar()->textureRect().size.height, 0.0f);
        driver().step(c.ticks - 1);
        fire();
        EXPECT_EQ(hit_zd, 1) << "pressed on tick " << c.ticks - 1 << ": still reloading";
        driver().step(1);
        EXPECT_FLOAT_EQ(scope()->reloadBar()->textureRect().size.height, FireLayer::kGaugeHeight);
        fire();
        EXPECT_EQ(hit_zd, 2) << "pressed on tick " << c.ticks;
        EXPECT_EQ(plays(c.cueFile), 2);
    }
}

TEST_F(BattleTest, FiveShotsEmptyTheMagazineIconsAndTheNextFrameRefillsThem) {
    startBattle(3, 1, 5);
    zoomInAt({400.0f, 240.0f});
    audio().clearCalls();
    for (int shot = 0; shot < FireLayer::kRoundsPerMagazine; ++shot) {
        EXPECT_NE(scope()->getChildByTag(FireLayer::kRoundIconTagBase + 4 - shot), nullptr);
        fire();
        EXPECT_EQ(scope()->getChildByTag(FireLayer::kRoundIconTagBase + 4 - shot), nullptr)
            << "the last icon goes first";
        driver().step(6);
    }
    // The refill happened on the first frame after the fifth shot.
    EXPECT_EQ(scope()->roundsShown(), FireLayer::kRoundsPerMagazine);
    EXPECT_EQ(effectsShowing(scope(), "bullet_1.png"), FireLayer::kRoundsPerMagazine);
    EXPECT_EQ(plays("button.mp3"), 1);
}

struct HitCase {
    const char* name;
    int weapon;
    int bodyDamage;
    bool head;
};

const HitCase kHitCases[] = {
    {"head shot, M91", 1, 100, true},
    {"body hit, AWP (2000 kills anything)", 6, 2000, false},
    {"body hit, M91 (100 off the life)", 1, 100, false},
};

TEST_F(BattleTest, AHitOnAHeadOrBodyBoxCountsAndShowsWhatItShould) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        head_npc = dead_npc = CJ_baooHead = CJ_deadNpcNum = hit_zd = 0;
        eng::UserDefault::instance()->setIntegerForKey("jifen", 0);
        startBattle(2, 1, c.weapon);
        ASSERT_TRUE(waitForWave());
        Enemy* target = stillSoldier();
        ASSERT_NE(target, nullptr);
        const int box = boxToAim(target, c.head);
        ASSERT_GE(box, 0) << "the soldier has a box of that kind in the open";
        ASSERT_TRUE(steerOnto(target, box));
        const int lifeBefore = target->life();
        const bool kills = c.head || lifeBefore <= c.bodyDamage;
        audio().clearCalls();
        fire();

        EXPECT_TRUE(scope()->hitFlag());
        EXPECT_EQ(effectsShowing(field(), "b_1.png"), 1) << "blood on the battlefield";
        EXPECT_EQ(effectsShowing(field(), "a_1.png"), 0) << "no miss";
        EXPECT_EQ(effectsShowing(hud(), "headhit.png"), c.head ? 1 : 0);
        EXPECT_EQ(head_npc, c.head ? 1 : 0);
        EXPECT_EQ(CJ_baooHead, c.head ? 1 : 0);
        EXPECT_EQ(dead_npc, kills ? 1 : 0);
        EXPECT_EQ(CJ_deadNpcNum, kills && !c.head ? 1 : 0);
        EXPECT_EQ(plays("baotou.mp3"), c.head ? 1 : 0);
        EXPECT_EQ(plays("die.mp3"), kills ? 1 : 0);
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("jifen", -1), head_npc + dead_npc);
        if (c.head) {
            EXPECT_EQ(target->life(), 0);
        } else {
            EXPECT_EQ(target->life(), lifeBefore - c.bodyDamage);
            // Every body hit runs the medal check, which saves everything.
            EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("hit_zd", -1), 1);
        }
        if (kills) {
            const int killed = stepUntil([this] { return hud()->killCount() == 1; }, 300);
            EXPECT_GE(killed, 1) << "the kill counts once the fall has played";
            EXPECT_EQ(enemies().size(), 4u);
            EXPECT_EQ(digitsOf(hud()->killDigits(), 11.0f, '/'), "1/15");
        }
    }
}

TEST_F(BattleTest, AShotIntoEmptyGroundShowsAMissAndStillReloads) {
    startBattle(3, 1);
    zoomInAt({400.0f, 240.0f});
    ASSERT_TRUE(enemies().empty());
    fire();
    EXPECT_FALSE(scope()->hitFlag());
    EXPECT_EQ(effectsShowing(field(), "a_1.png"), 1);
    EXPECT_EQ(scope()->reloadCountdown(), 42);
}

struct BreathCase {
    const char* name;
    float lifeShare;  // of roleHp 100
    int frames;       // until the breath runs out
};

// 158 / 0.7 at full life; 158 / 0.6 at half life.
const BreathCase kBreathCases[] = {
    {"full life", 1.0f, 226},
    {"half life", 0.5f, 264},
};

TEST_F(BattleTest, TheBreathHoldsUntilTheGaugeRunsOutAndTheReleaseGivesTheMusicBack) {
    for (const BreathCase& c : kBreathCases) {
        SCOPED_TRACE(c.name);
        roleHp = 100;
        // Level 1: its only soldier stands, and standing soldiers take no life from a player
        // without equipment, so the life stays what the case sets.
        startBattle(1, 1);
        hud()->setPlayerLife(100.0f * c.lifeShare);
        zoomInAt({400.0f, 240.0f});
        audio().clearCalls();
        driver().press(5, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
        ASSERT_TRUE(scope()->breathHeld());
        EXPECT_TRUE(shows(scope()->scopeSprite(), "0_1.png"));
        EXPECT_TRUE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
        ASSERT_EQ(audio().callsOf(Op::PlayEffect).size(), 1u);
        EXPECT_EQ(audio().callsOf(Op::PlayEffect)[0].path, "xintiao.mp3");
        EXPECT_TRUE(audio().callsOf(Op::PlayEffect)[0].flag) << "the heartbeat loops";

        const int frames = stepUntil([this] { return !scope()->breathHeld(); }, 400);
        EXPECT_EQ(frames, c.frames);
        EXPECT_FLOAT_EQ(scope()->breathLevel(), FireLayer::kGaugeHeight);
        EXPECT_TRUE(shows(scope()->scopeSprite(), "0_0.png"));

        driver().release(5, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
        EXPECT_FALSE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
        EXPECT_TRUE(eng::AudioEngine::instance()->liveEffects().empty()) << "heartbeat stopped";
        // The free breath comes back 0.7 a frame.
        driver().step(10);
        EXPECT_NEAR(scope()->breathLevel(), FireLayer::kGaugeHeight - 7.0f, 1e-3);
    }
}

}  // namespace
