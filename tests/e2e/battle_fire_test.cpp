// The scope layer: firing with and without ammunition, the reload clock of each weapon, the round
// icons, head and body hits with their counters, sounds and effects, the hit test while the zoom
// still runs, and the breath: holding it, every way of leaving the scope that lets it go, and
// the gauges that show it and the life.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "BattleTest.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "spx/SPX_Sprite.h"

namespace {

using qm_e2e::BattleTest;
using qm_e2e::BattleWithoutSoldiers;
using qm_e2e::kLeftControl;
using Op = eng::AudioCall::Op;

// The tests start a battle, zoom in to bring up the scope layer, and then fire or hold the breath.
// A shot takes a round from gun_zd, adds one to hit_zd and starts the reload countdown in the
// scope. Its other results are spread out: blood or a miss on the battlefield, the head shot sign
// and the kill counter in the HUD, and running totals in globals and in the store. The recorded
// sounds are cleared just before the action under test, so that counts cover that action alone.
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
    // The wait counted from the shot: with 42, a press 41 ticks later is ignored and one 42 ticks
    // later fires.
    int ticks;
    const char* cueFile;
};

const ReloadCase kReloadCases[] = {
    {1, 42, "keerte.mp3"},
    {5, 6, "jiatelin.mp3"},
    {6, 78, "juji.mp3"},
};

// The ignored press one tick early must not restart the clock either, because the next shot is
// still expected at the full count from the first one.
TEST_F(BattleTest, ASecondShotWaitsExactlyTheWeaponsReloadTicks) {
    for (const ReloadCase& c : kReloadCases) {
        SCOPED_TRACE(c.weapon);
        hit_zd = 0;
        // With 100 rounds, lack of ammunition can't be the reason why the early press does
        // nothing.
        gun_zd = 100;
        startBattle(3, 1, c.weapon);
        zoomInAt({400.0f, 240.0f});
        audio().clearCalls();
        fire();
        EXPECT_EQ(hit_zd, 1);
        EXPECT_EQ(gun_zd, 99);
        EXPECT_EQ(plays(c.cueFile), 1);
        // The bar is the visible side of the countdown: empty right after the shot, and at the
        // full gauge height on the tick when firing is possible again.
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

// Weapon 5 has the shortest reload in the table above, 6 ticks, so stepping 6 after each shot
// makes the next one count.
TEST_F(BattleTest, FiveShotsEmptyTheMagazineIconsAndTheNextFrameRefillsThem) {
    startBattle(3, 1, 5);
    zoomInAt({400.0f, 240.0f});
    audio().clearCalls();
    for (int shot = 0; shot < FireLayer::kRoundsPerMagazine; ++shot) {
        // Icons go from the highest tag down: the first shot removes base + 4 and the fifth
        // removes base + 0.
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
    // Taken off the life by a body hit. The checks for a head shot don't use it, since a head shot
    // sets the life to 0 whatever the weapon.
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
        // These totals are globals that carry over from one case to the next, and the stored total
        // does too. Without the reset, the expected 0 and 1 would hold only for the first case.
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
        // Whether a body hit kills depends on the soldier's life just before the shot. With the
        // M91, a life of 100 ends and a life of 150 would go on with 50, so the expected counters
        // are derived and not fixed in the table.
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
        // dead_npc counts both kinds of kill, while CJ_deadNpcNum leaves out head shots.
        EXPECT_EQ(CJ_deadNpcNum, kills && !c.head ? 1 : 0);
        EXPECT_EQ(plays("baotou.mp3"), c.head ? 1 : 0);
        EXPECT_EQ(plays("die.mp3"), kills ? 1 : 0);
        // The stored total is the sum of both counters, so a head shot is worth 2, a body kill 1
        // and a wound 0.
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("jifen", -1), head_npc + dead_npc);
        if (c.head) {
            EXPECT_EQ(target->life(), 0);
        } else {
            // The life isn't held at 0: a body hit of 2000 on a life of 100 leaves -1900.
            EXPECT_EQ(target->life(), lifeBefore - c.bodyDamage);
            // Every body hit runs the medal check, which saves everything.
            EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("hit_zd", -1), 1);
        }
        if (kills) {
            // The counters above change with the shot itself, but the soldier stays in the list
            // until the fall is over. Only then does the HUD count him, leaving 4 of the wave's 5.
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
    // Firing before the first wave arrives makes the miss certain, wherever the scope points.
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

// The drain is slower when the player is wounded, and a part of a frame counts as a whole one: 158
// / 0.7 = 225.7 gives 226 frames, 158 / 0.6 = 263.3 gives 264.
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
        // The finger stays down until after the breath has run out, so it is the gauge and not a
        // release that ends the hold.
        driver().press(5, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
        ASSERT_TRUE(scope()->breathHeld());
        EXPECT_TRUE(shows(scope()->scopeSprite(), "0_1.png"));
        EXPECT_TRUE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
        ASSERT_EQ(audio().callsOf(Op::PlayEffect).size(), 1u);
        EXPECT_EQ(audio().callsOf(Op::PlayEffect)[0].path, "xintiao.mp3");
        EXPECT_TRUE(audio().callsOf(Op::PlayEffect)[0].flag) << "the heartbeat loops";

        const int frames = stepUntil([this] { return !scope()->breathHeld(); }, 400);
        EXPECT_EQ(frames, c.frames);
        // The level measures breath used up, not breath left. It stands at the full gauge height
        // when the breath is gone and falls while it recovers, by 7 in 10 frames.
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

TEST_F(BattleWithoutSoldiers, TheLevelsEndLetsTheBreathGo) {
    startBattle(2, 1);
    zoomInAt({400.0f, 240.0f});
    driver().press(5, kLeftControl.x, kLeftControl.y);
    ASSERT_TRUE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
    ASSERT_GT(stepUntil([this] { return field() == nullptr; }, 600), 0);
    EXPECT_TRUE(eng::AudioEngine::instance()->liveEffects().empty()) << "no heartbeat on";
    EXPECT_FALSE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
}

struct BreathEndCase {
    const char* name;
    std::function<void()> leave;
};

TEST_F(BattleTest, LeavingTheScopeAnyWayStopsTheHeartbeatAndGivesTheMusicBack) {
    const BreathEndCase cases[] = {
        {"zooming out", [this] { zoomOut(); }},
        {"the revive offer",
         [this] {
             hud()->setPlayerLife(0.0f);
             driver().step(1);
             ASSERT_TRUE(hud()->revivePanel()->isVisible());
         }},
        {"quitting",
         [this] {
             tapOn(hud()->pauseButton());
             tapOn(hud()->pauseMenu()->children().back());
             driver().step(30);
             ASSERT_EQ(field(), nullptr);
         }},
    };
    for (const BreathEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(3, 1);
        zoomInAt({400.0f, 240.0f});
        driver().press(5, kLeftControl.x, kLeftControl.y);
        driver().press(6, kLeftControl.x + 10.0f, kLeftControl.y);
        EXPECT_EQ(eng::AudioEngine::instance()->liveEffects().size(), 1u)
            << "a second press does not start a second heartbeat";
        c.leave();
        EXPECT_TRUE(eng::AudioEngine::instance()->liveEffects().empty());
        EXPECT_FALSE(eng::AudioEngine::instance()->isBackgroundMusicPaused());
        if (field() != nullptr) {
            EXPECT_FALSE(scope()->breathHeld());
        }
        driver().release(5, kLeftControl.x, kLeftControl.y);
        driver().release(6, kLeftControl.x + 10.0f, kLeftControl.y);
        eng::Director::instance()->resume();
    }
}

// The screen rectangle of a box measured at `zoom` from its real corner.
eng::Rect boxAt(Enemy* e, int box, float zoom) {
    const eng::Rect r = e->sprite()->GetFrameCollideFromIndex(box);
    return {e->convertToWorldSpace(r.origin), {r.size.width * zoom, r.size.height * zoom}};
}

bool holds(const eng::Rect& r, const eng::Point& p, float margin) {
    return p.x >= r.origin.x + margin && p.x <= r.origin.x + r.size.width - margin &&
           p.y >= r.origin.y + margin && p.y <= r.origin.y + r.size.height - margin;
}

// Where the zoom leaves the view after `ticks` of its 12: the engine's linear actions.
struct ZoomMoment {
    float scale;
    eng::Point position;
};
ZoomMoment zoomAfter(const eng::Point& tap, int ticks) {
    const float t = static_cast<float>(ticks) / 12.0f;
    const float mx = static_cast<float>(static_cast<int>(tap.x * 1000.0f / 800.0f));
    const float my = static_cast<float>(static_cast<int>(tap.y * 600.0f / 480.0f));
    const eng::Point end{400.0f - 3.4f * mx, 240.0f - 3.4f * my};
    return {0.8f + (3.4f - 0.8f) * t, {end.x * t, end.y * t}};
}

TEST_F(BattleTest, AShotDuringTheZoomTestsTheBoxesAtTheZoomOfThatMoment) {
    const eng::Point crossHair{400.0f, 240.0f};
    struct Want {
        const char* name;
        bool inside;  // the cross-hair in the box as drawn; otherwise only in the box
                      // stretched to the settled zoom
    };
    for (const Want want : {Want{"under the cross-hair", true}, Want{"beside it", false}}) {
        SCOPED_TRACE(want.name);
        bool fired = false;
        for (int attempt = 0; attempt < 20 && !fired; ++attempt) {
            startBattle(2, 1, 6);
            ASSERT_TRUE(waitForWave());
            // Any soldier that keeps still, with a body box in the open, will do.
            Enemy* target = stillSoldier();
            const int box = target != nullptr ? boxToAim(target, false) : -1;
            if (box < 0) {
                continue;
            }
            // Find a tap and a tick of the zoom that put the cross-hair where wanted, from the
            // box as it stands (map units) and the zoom's own arithmetic.
            const eng::Rect map = target->sprite()->GetFrameCollideFromIndex(box);
            std::optional<std::pair<eng::Point, int>> plan;
            for (int ticks = 2; ticks <= 10 && !plan; ++ticks) {
                const float t = static_cast<float>(ticks) / 12.0f;
                const float zoom = 0.8f + 2.6f * t;
                // The map point wanted under the cross-hair: the box's middle, or halfway
                // between its drawn right edge and where the settled zoom would put that edge.
                const float across = want.inside ? 0.5f : (1.0f + 3.4f / zoom) / 2.0f;
                const eng::Point aim{map.origin.x + map.size.width * across,
                                     map.origin.y + map.size.height / 2.0f};
                // The zoom puts map point m at t * (C - 3.4 * tapped) + zoom * m.
                const eng::Point tapped{(zoom * aim.x - (1.0f - t) * crossHair.x) / (3.4f * t),
                                        (zoom * aim.y - (1.0f - t) * crossHair.y) / (3.4f * t)};
                const eng::Point tap{tapped.x * 0.8f + 0.4f, tapped.y * 0.8f + 0.4f};
                if (tap.x < 90.0f || tap.x > 710.0f || tap.y < 10.0f || tap.y > 400.0f) {
                    continue;
                }
                const ZoomMoment m = zoomAfter(tap, ticks);
                const eng::Rect drawn{
                    {m.position.x + m.scale * map.origin.x, m.position.y + m.scale * map.origin.y},
                    {m.scale * map.size.width, m.scale * map.size.height}};
                eng::Rect stretched = drawn;
                stretched.size = {3.4f * map.size.width, 3.4f * map.size.height};
                const bool ok = want.inside ? holds(drawn, crossHair, 3.0f)
                                            : !holds(drawn, crossHair, -3.0f) &&
                                                  holds(stretched, crossHair, 3.0f);
                if (ok) {
                    plan = {{tap, ticks}};
                }
            }
            if (!plan) {
                continue;  // this soldier stands where no tap on open screen reaches
            }
            driver().tap(plan->first.x, plan->first.y);
            driver().step(plan->second);
            ASSERT_LT(field()->scale(), ScreenLayer::kScopeScale);
            // The soldier may have stepped its animation meanwhile: check the real boxes. The
            // target's box clearly holds the cross-hair or clearly not (and then no box of his
            // does, while the box stretched to the settled zoom clearly would); no other
            // soldier's box comes near it.
            bool clean = box < target->sprite()->GetFrameCollideCount();
            for (Enemy* e : enemies()) {
                for (int j = 0; clean && j < e->sprite()->GetFrameCollideCount(); ++j) {
                    const eng::Rect drawn = boxAt(e, j, field()->scale());
                    if (e != target) {
                        clean = !holds(drawn, crossHair, -2.0f);
                    } else if (j != box) {
                        // Another box of the target hits him too: harmless when he is to be hit.
                        clean = want.inside || !holds(drawn, crossHair, -2.0f);
                    } else if (want.inside) {
                        clean = holds(drawn, crossHair, 2.0f);
                    } else {
                        clean = !holds(drawn, crossHair, -2.0f) &&
                                holds(boxAt(e, j, ScreenLayer::kScopeScale), crossHair, 2.0f);
                    }
                }
            }
            if (!clean) {
                continue;
            }
            const int lifeBefore = target->life();
            fire();
            fired = true;
            EXPECT_EQ(scope()->hitFlag(), want.inside);
            EXPECT_EQ(target->life() < lifeBefore, want.inside);
        }
        EXPECT_TRUE(fired) << "no clean moment found";
    }
}

TEST_F(BattleTest, GaugesStayWithinTheirPictures) {
    roleHp = 30;
    startBattle(1, 1);            // the tutorial soldier alone, who takes no life without equipment
    hud()->setPlayerLife(90.0f);  // above the full life
    driver().step(1);
    EXPECT_FLOAT_EQ(hud()->lifeBar()->textureRect().size.height, 151.0f);
    EXPECT_FLOAT_EQ(hud()->lifeBar()->textureRect().origin.y, 0.0f);
    // So much life makes the breath run out in a few frames, and never past the gauge.
    zoomInAt({400.0f, 240.0f});
    driver().press(5, kLeftControl.x, kLeftControl.y);
    for (int tick = 0; tick < 40; ++tick) {
        driver().step(1);
        EXPECT_LE(scope()->breathLevel(), FireLayer::kGaugeHeight);
        EXPECT_GE(scope()->breathBar()->textureRect().size.height, 0.0f);
    }
    driver().release(5, kLeftControl.x, kLeftControl.y);
    for (int tick = 0; tick < 300; ++tick) {
        driver().step(1);
    }
    EXPECT_FLOAT_EQ(scope()->breathLevel(), 0.0f);
    EXPECT_FLOAT_EQ(scope()->breathBar()->textureRect().size.height, FireLayer::kGaugeHeight);
    hud()->setPlayerLife(-20.0f);
    driver().step(1);
    EXPECT_FLOAT_EQ(hud()->lifeBar()->textureRect().size.height, 0.0f);
}

}  // namespace
