// The battlefield's view: zooming in and out by taps, the view limits, joystick and tilt
// steering, zooming out that stops the view, and the control mode: the chooser that waits for
// it (with the back key) and pauses only the battle on screen, and the mode stored.
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/ChooseOperationMode.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/HRocker.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameState.h"

namespace {

using qm_e2e::BattleTest;
using qm_e2e::kZoomTicks;

// Each test starts a battle in a chosen control mode, feeds it taps, presses or tilt readings,
// advances it by ticks and reads the view's scale and position back from the field. Steering is
// measured from a position taken after the zoom has settled, since the zoom moves the view too.
// Mode 1 gives a breath button and follows tilt, mode 2 gives a joystick instead, and mode 0
// starts with no choice stored.
struct ZoomCase {
    const char* name;
    eng::Point tap;
    // The first row moves the view 425 units for a tap at 100, a ratio of 4.25. By that ratio the
    // bottom-right tap asks for about (-2996, 236), so its -2720 and 0 are the limits on the other
    // two sides.
    eng::Point expected;  // the view's position once the zoom has settled
};

// (100, 100) is map point (125, 125), brought to the centre; the top-left corner (just right of
// the pause button) asks for (121.2, -1711.6), which the limits hold at (120, -1560).
const ZoomCase kZoomCases[] = {
    {"middle", {100.0f, 100.0f}, {-25.0f, -185.0f}},
    {"top-left corner", {66.0f, 470.0f}, {120.0f, -1560.0f}},
    {"bottom-right corner", {799.0f, 1.0f}, {-2720.0f, 0.0f}},
};

TEST_F(BattleTest, TapZoomsIntoTheScopeInTwelveTicksAndTheNextTapZoomsOut) {
    for (const ZoomCase& c : kZoomCases) {
        SCOPED_TRACE(c.name);
        startBattle(3, 1);
        ASSERT_FLOAT_EQ(field()->scale(), ScreenLayer::kRestScale);
        driver().tap(c.tap.x, c.tap.y);
        EXPECT_TRUE(scope()->isVisible()) << "the scope comes up with the tap";
        // Checking one tick short and then the last tick pins the length from both sides, so a
        // faster zoom fails as well as a slower one.
        driver().step(kZoomTicks - 1);
        EXPECT_LT(field()->scale(), ScreenLayer::kScopeScale) << "still zooming after 11 ticks";
        driver().step(1);
        EXPECT_FLOAT_EQ(field()->scale(), ScreenLayer::kScopeScale);
        EXPECT_FLOAT_EQ(field()->position().x, c.expected.x);
        EXPECT_FLOAT_EQ(field()->position().y, c.expected.y);
        EXPECT_NE(field()->breathButton(), nullptr) << "tilt mode: breath button";
        EXPECT_NE(field()->fireButton(), nullptr);

        zoomOut();
        EXPECT_FLOAT_EQ(field()->scale(), ScreenLayer::kRestScale);
        EXPECT_FLOAT_EQ(field()->position().x, 0.0f);
        EXPECT_FLOAT_EQ(field()->position().y, 0.0f);
        EXPECT_FALSE(scope()->isVisible());
        EXPECT_EQ(field()->fireButton(), nullptr);
        EXPECT_EQ(field()->breathButton(), nullptr);
    }
}

TEST_F(BattleTest, ATapWhileTheZoomRunsDoesNotZoomOut) {
    startBattle(3, 1);
    driver().tap(300.0f, 300.0f);
    driver().step(5);
    // The zoom-out tap comes 5 ticks into the 12 and must be ignored. The same call after the zoom
    // has settled does hide the scope, which shows that the timing made the difference.
    zoomOut();
    EXPECT_TRUE(scope()->isVisible());
    driver().step(kZoomTicks);
    EXPECT_FLOAT_EQ(field()->scale(), ScreenLayer::kScopeScale);
    zoomOut();
    EXPECT_FALSE(scope()->isVisible());
}

TEST_F(BattleTest, InJoystickModeTapsInTheLowerLeftSquareNeverZoomOut) {
    startBattle(3, 2);
    zoomInAt({400.0f, 240.0f});
    ASSERT_NE(field()->joystick(), nullptr);
    EXPECT_EQ(field()->breathButton(), nullptr);
    EXPECT_FALSE(scope()->breathBar()->isVisible()) << "no breath gauge without a breath button";
    // The points reach into the corners, so a round area about the stick would fail. With 159
    // inside and 161 outside, the edge lies about 160 units from each side.
    const eng::Point inCorner[] = {{1.0f, 1.0f}, {85.5f, 78.0f}, {159.0f, 159.0f}, {150.0f, 5.0f}};
    for (const eng::Point& p : inCorner) {
        driver().tap(p.x, p.y);
        driver().step(1);
        EXPECT_TRUE(scope()->isVisible()) << p.x << ", " << p.y;
    }
    driver().tap(161.0f, 161.0f);
    EXPECT_FALSE(scope()->isVisible()) << "just outside the square zooms out";
}

TEST_F(BattleTest, TheFirstZoomWithNoModeChosenStoresJoystickMode) {
    startBattle(3, 0);
    // The fallback of -1 is no control mode, so reading it back proves the key is absent and that
    // the later 2 was written by the zoom.
    ASSERT_EQ(eng::UserDefault::instance()->getIntegerForKey("operationMode", -1), -1);
    zoomInAt({400.0f, 240.0f});
    EXPECT_EQ(operationMode, 2);
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("operationMode", -1), 2);
    EXPECT_NE(field()->joystick(), nullptr);
}

TEST_F(BattleTest, JoystickSteersThreeAndAHalfUnitsAFrameAndStopsOnRelease) {
    startBattle(3, 2);
    zoomInAt({400.0f, 240.0f});
    const eng::Point start = field()->position();
    // Pulled to the right: the view moves left by 3.5 a frame.
    driver().press(3, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
    // The finger goes 200 units out but the stick stops at 60, and the speed stays at 3.5 a frame,
    // so four frames give 14 units.
    driver().move(3, qm_e2e::kLeftControl.x + 200.0f, qm_e2e::kLeftControl.y);
    EXPECT_FLOAT_EQ(field()->joystick()->current().x, qm_e2e::kLeftControl.x + 60.0f);
    driver().step(4);
    EXPECT_NEAR(field()->position().x, start.x - 4 * 3.5f, 1e-3);
    EXPECT_NEAR(field()->position().y, start.y, 1e-3);
    driver().release(3, qm_e2e::kLeftControl.x + 200.0f, qm_e2e::kLeftControl.y);
    const eng::Point stopped = field()->position();
    driver().step(4);
    EXPECT_FLOAT_EQ(field()->position().x, stopped.x);
    EXPECT_FLOAT_EQ(field()->position().y, stopped.y);
    // Straight up is angle 0: the view keeps still.
    driver().press(4, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y);
    driver().move(4, qm_e2e::kLeftControl.x, qm_e2e::kLeftControl.y + 50.0f);
    driver().step(3);
    EXPECT_FLOAT_EQ(field()->position().x, stopped.x);
    EXPECT_FLOAT_EQ(field()->position().y, stopped.y);
}

struct TiltCase {
    const char* name;
    float condition;
    float perReading;  // view movement per frame after one tilt of 0.1
};

// Gain 70 - 7 * weapon - 20 * condition: a new M91 43, a broken one 63.
const TiltCase kTiltCases[] = {
    {"new M91", 1.0f, 4.3f},
    {"broken M91", 0.0f, 6.3f},
};

TEST_F(BattleTest, TiltMovesTheViewByTheWeaponsGain) {
    for (const TiltCase& c : kTiltCases) {
        SCOPED_TRACE(c.name);
        // The condition is a global that outlives a battle, so each row sets it before starting
        // its own.
        gun_mosun[0] = c.condition;
        startBattle(3, 1, 1);
        driver().tilt(0.2f, 0.3f);  // zoomed out: only the neutral attitude is taken
        driver().step(2);
        EXPECT_FLOAT_EQ(field()->position().x, 0.0f) << "the whole map never drifts";
        zoomInAt({400.0f, 240.0f});
        const eng::Point start = field()->position();
        driver().tilt(0.3f, 0.3f);  // 0.1 right of the neutral attitude
        // One frame only, because the expected value is the movement of a single frame: 0.1 of
        // tilt times a gain of 43 is 4.3.
        driver().step(1);
        EXPECT_NEAR(field()->position().x, start.x - c.perReading, 1e-3);
        EXPECT_NEAR(field()->position().y, start.y, 1e-3);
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

}  // namespace
