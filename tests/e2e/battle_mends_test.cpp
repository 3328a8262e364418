// Faults the battle must not have: game state out of range at the start, soldiers whose
// animation cannot be made, heartbeats that outlive the scope, the zoom-out test, the hit test
// during the zoom, the back key under the chooser, and money and counts that must not wrap.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "BattleTest.h"
#include "battle/ChooseOperationMode.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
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
using qm_e2e::kLeftControl;

struct RangeCase {
    const char* name;
    int map, weapon, equipment, difficulty, mode;
    int wantMap, wantWeapon, wantEquipment, wantDifficulty, wantMode;
};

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
        show(GameLayer::scene());
        EXPECT_EQ(currentMap, c.wantMap);
        EXPECT_EQ(Armed_weapon, c.wantWeapon);
        EXPECT_EQ(Armed_equipment, c.wantEquipment);
        EXPECT_EQ(GameDifficulty, c.wantDifficulty);
        EXPECT_EQ(operationMode, c.wantMode);
        // The battle runs on the level it was brought to.
        EXPECT_EQ(hud()->secondsLeft(), 160 + 10 * (c.wantMap > 3) - 10 * c.wantDifficulty);
        if (c.wantMap != 1) {
            EXPECT_TRUE(waitForWave());
            EXPECT_EQ(enemies().size(), 5u);
        }
        zoomInAt({400.0f, 240.0f});
        fire();
        EXPECT_EQ(scope()->reloadCountdown(), GameGuneReloadTime[c.wantWeapon - 1]);
    }
}

// The game's content with the soldiers' animation files left out.
class BattleWithoutSoldiers : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const std::filesystem::path assets = std::getenv("QM_ASSETS");
        content_ = saveDir() / "content";
        std::filesystem::create_directories(content_);
        for (const auto& entry : std::filesystem::directory_iterator(assets)) {
            if (entry.path().extension() != ".sprite") {
                std::filesystem::create_symlink(entry.path(), content_ / entry.path().filename());
            }
        }
        eng::FileUtils::instance()->setSearchPaths({content_.string()});
    }
    std::filesystem::path content_;
};

TEST_F(BattleWithoutSoldiers, SoldiersThatCannotBeShownUseUpTheLevelWhichStillEnds) {
    startBattle(2, 1);
    ASSERT_EQ(stepUntil([this] { return field()->toSpawn() < 15; }, 100), 61);
    EXPECT_EQ(field()->toSpawn(), 10) << "the wave used up five soldiers";
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(field()->aliveCount(), 0) << "none counts as alive";
    const int ended = stepUntil([this] { return field() == nullptr; }, 400);
    EXPECT_GT(ended, 0) << "the level can still end";
    EXPECT_EQ(getABC, 1);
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

TEST_F(BattleTest, ZoomingOutStopsTheViewSoTheWholeMapStaysPut) {
    startBattle(3, 1);
    zoomInAt({400.0f, 240.0f});
    driver().tilt(0.5f, -0.4f);
    driver().step(2);
    ASSERT_NE(field()->velocity().x, 0.0f);
    zoomOut();
    EXPECT_FLOAT_EQ(field()->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(field()->velocity().y, 0.0f);
    driver().step(20);
    EXPECT_FLOAT_EQ(field()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(field()->position().y, 0.0f);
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
            // The soldier may have stepped its animation meanwhile: check the real boxes.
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

TEST_F(BattleTest, TheBackKeyWaitsForTheControlModeChoice) {
    isVirgin = true;
    currentMap = 3;
    show(GameLayer::scene());
    ASSERT_NE(qm_e2e::findFirst<ChooseOperationMode>(scene()), nullptr);
    ASSERT_TRUE(eng::Director::instance()->isPaused());
    driver().back();
    EXPECT_FALSE(hud()->pausePanel()->isVisible());
    EXPECT_FALSE(isPause);
    EXPECT_TRUE(eng::Director::instance()->isPaused()) << "still waiting for the choice";
    driver().back();
    EXPECT_TRUE(eng::Director::instance()->isPaused());
    driver().tap(400.0f, 270.0f);
    EXPECT_EQ(qm_e2e::findFirst<ChooseOperationMode>(scene()), nullptr);
    EXPECT_FALSE(eng::Director::instance()->isPaused());
    EXPECT_EQ(operationMode, 2);
    driver().back();
    EXPECT_TRUE(hud()->pausePanel()->isVisible()) << "after the choice the back key pauses";
}

TEST_F(BattleTest, EitherChooserButtonClicks) {
    const struct {
        const char* name;
        eng::Point at;
        int mode;
    } buttons[] = {{"tilt", {400.0f, 200.0f}, 1}, {"joystick", {400.0f, 270.0f}, 2}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        isVirgin = true;
        currentMap = 3;
        show(GameLayer::scene());
        ASSERT_NE(qm_e2e::findFirst<ChooseOperationMode>(scene()), nullptr);
        const int before = plays("dianji.mp3");
        driver().tap(b.at.x, b.at.y);
        EXPECT_EQ(operationMode, b.mode);
        EXPECT_EQ(plays("dianji.mp3") - before, 1);
    }
}

TEST_F(BattleTest, TheChoosersPauseBelongsToTheBattleOnScreen) {
    isVirgin = true;
    currentMap = 3;
    // Built but replaced before it was ever shown: nothing paused, the choice still to come.
    eng::Director::instance()->replaceScene(GameLayer::scene());
    show(eng::Scene::create());
    EXPECT_FALSE(eng::Director::instance()->isPaused());
    EXPECT_TRUE(isVirgin);
    // Shown: the chooser pauses; taken off the screen unanswered: the director runs again.
    show(GameLayer::scene());
    EXPECT_TRUE(eng::Director::instance()->isPaused());
    EXPECT_FALSE(isVirgin);
    show(eng::Scene::create());
    EXPECT_FALSE(eng::Director::instance()->isPaused());
}

TEST_F(BattleTest, AmmunitionAndCountsStopAtTheLargestNumberInsteadOfWrapping) {
    gun_zd = INT_MAX - 10;
    GameMoney = 1000;
    hit_zd = INT_MAX;
    head_npc = INT_MAX;
    dead_npc = INT_MAX;
    CJ_baooHead = INT_MAX;
    startBattle(2, 1);
    tapOn(hud()->ammoButton());
    EXPECT_EQ(gun_zd, INT_MAX);
    EXPECT_EQ(GameMoney, 800);
    ASSERT_TRUE(waitForWave());
    Enemy* target = stillSoldier();
    ASSERT_NE(target, nullptr);
    const int head = boxToAim(target, true);
    ASSERT_GE(head, 0);
    ASSERT_TRUE(steerOnto(target, head));
    fire();
    EXPECT_EQ(target->life(), 0);
    EXPECT_EQ(hit_zd, INT_MAX);
    EXPECT_EQ(head_npc, INT_MAX);
    EXPECT_EQ(dead_npc, INT_MAX);
    EXPECT_EQ(CJ_baooHead, INT_MAX);
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("jifen", 0), INT_MAX);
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
