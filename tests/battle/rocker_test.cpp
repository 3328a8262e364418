// The joystick and the control-mode chooser, driven through the real input path on the virtual
// clock with the game's generated atlases and a store in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/ChooseOperationMode.h"
#include "battle/HRocker.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "game/GameState.h"
#include "support/Expect.h"
#include "support/GameAtlases.h"
#include "support/TempDir.h"

namespace {

// These coordinates and the whole or half offsets the tests add are exact in binary floating
// point, so positions that need no scaling can be compared with EXPECT_EQ.
const eng::Point kCentre{85.5f, 78.0f};
constexpr float kRadius = 60.0f;

// A full-screen layer that stands for whatever lies under the joystick or the chooser (the
// battlefield, the HUD): it claims and swallows every touch it is offered and notes where.
class Floor : public eng::Layer {
public:
    Floor() {
        setTouchMode(eng::TouchMode::OneByOne);
        // The chooser has to be offered a touch before this layer is, since its tests read an
        // empty `began` as proof that the chooser swallowed the touch.
        setTouchPriority(10);
        setTouchEnabled(true);
    }
    // One entry is added per press and none for moves or releases, so a whole press, move and
    // release counts as one.
    bool onTouchBegan(eng::Touch* touch) override {
        began.push_back(touch->location());
        return true;
    }
    std::vector<eng::Point> began;
};

class RockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string means the atlases loaded; otherwise the text says what is missing and is
        // handed to QM_MISSING.
        if (const std::string missing = qm_test::restartWithGameAtlases(saveDir_.path());
            !missing.empty()) {
            QM_MISSING("QM_EXPECT_CONTENT", missing);
        }
        // Catches failures that the restart recorded without ending SetUp. Being fatal, it keeps
        // the scene from being built and the test body from running.
        ASSERT_FALSE(HasFailure()) << "the game's atlases did not load";
        // A global that outlives each test, so a mode chosen by an earlier one must not leak into
        // this one.
        operationMode = 0;
        showFloorScene();
    }
    void TearDown() override {
        // The driver goes before the engine is restarted; the restart in the middle of
        // ChoosingAModeStoresItAndResumes keeps the same order.
        driver_.reset();
        qm_test::restartWithoutGameAtlases();
    }

    // A new scene holding only the floor, entered, with the live objects counted after it.
    void showFloorScene() {
        // make_unique builds the new driver before the assignment frees the old one. A caller that
        // already has a driver must reset it first, or two would exist at once.
        driver_ = std::make_unique<eng::TestDriver>();
        scene_ = eng::Scene::create();
        floor_ = eng::createAutoreleased<Floor>();
        scene_->addChild(floor_);
        eng::Director::instance()->runWithScene(scene_);
        driver_->step(1);
        // Counted after the scene has been entered and one tick has run, so the scene and floor
        // are included. Tests that compare against it also run a tick after removing their nodes.
        baseline_ = eng::Ref::liveCount();
    }

    static eng::Sprite* frameSprite(const char* name) {
        return eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName(name));
    }
    // The battlefield's joystick, added over the floor.
    HRocker* addJoystick(bool followsFinger = false) {
        HRocker* rocker = HRocker::HRockerWithCenter(kCentre, kRadius, frameSprite("t_u_0.png"),
                                                     frameSprite("t_d.png"), followsFinger);
        // EXPECT, because gtest's fatal assertions can only be used in functions that return void.
        EXPECT_NE(rocker, nullptr);
        scene_->addChild(rocker, 10);
        return rocker;
    }
    // The chooser's scene node, added over the floor as the HUD does, with the director paused.
    eng::Scene* openChooser() {
        eng::Scene* node = ChooseOperationMode::scene();
        EXPECT_NE(node, nullptr);
        scene_->addChild(node, 20);
        // A test that picks a mode expects the choice to lift this pause, while the one that taps
        // elsewhere expects it to stay.
        eng::Director::instance()->pause();
        driver_->step(1);
        return node;
    }

    // Declared before the driver and therefore destroyed after it. The folder also outlives an
    // engine restart within a test, which is how a stored value can be read back.
    qm_test::TempDir saveDir_{"qm-rocker"};
    std::unique_ptr<eng::TestDriver> driver_;
    // Plain pointers that own nothing. They are valid for the scene last built by showFloorScene,
    // which replaces both.
    eng::Scene* scene_ = nullptr;
    Floor* floor_ = nullptr;
    long baseline_ = 0;
};

TEST_F(RockerTest, BuildsAroundItsCentreAndTakesTouchesOnlyInsideTheCircle) {
    HRocker* rocker = addJoystick();
    driver_->step(1);
    ASSERT_NE(rocker->knobSprite(), nullptr);
    EXPECT_EQ(rocker->centre(), kCentre);
    EXPECT_EQ(rocker->current(), kCentre);
    EXPECT_EQ(rocker->knobSprite()->position(), kCentre);
    ASSERT_NE(rocker->getChildByTag(HRocker::kBaseTag), nullptr);
    EXPECT_EQ(rocker->getChildByTag(HRocker::kBaseTag)->position(), kCentre);
    EXPECT_TRUE(rocker->isVisible());

    // Claimed touches move `current`; unclaimed ones never reach the joystick again. Either
    // way the layer underneath gets the touch, since the joystick does not swallow.
    const struct {
        const char* what;
        eng::Point press;
        bool claimed;
    } cases[] = {
        {"61 to the right", {kCentre.x + 61.0f, kCentre.y}, false},
        {"61.5 up-left", {kCentre.x - 44.0f, kCentre.y + 43.0f}, false},
        {"59 up", {kCentre.x, kCentre.y + 59.0f}, true},
        {"at the centre", kCentre, true},
    };
    // The up-left press is 44 left and 43 up. Both are below the radius of 60, but the distance is
    // sqrt(1936 + 1849), about 61.5, so a square hit test would wrongly claim it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        floor_->began.clear();
        driver_->press(1, c.press.x, c.press.y);
        EXPECT_EQ(rocker->current(), c.claimed ? c.press : kCentre);
        // This spot is well inside the circle, so the unclaimed cases also show that a finger
        // sliding in from outside does not take hold of the joystick.
        driver_->move(1, kCentre.x + 10.0f, kCentre.y);
        EXPECT_EQ(rocker->current(),
                  c.claimed ? eng::Point(kCentre.x + 10.0f, kCentre.y) : kCentre);
        driver_->release(1, kCentre.x + 10.0f, kCentre.y);
        EXPECT_EQ(rocker->current(), kCentre);
        ASSERT_EQ(floor_->began.size(), 1u);
        EXPECT_EQ(floor_->began[0], c.press);
    }
}

TEST_F(RockerTest, DragPullsCurrentToTheRimAndTheKnobEasesThere) {
    HRocker* rocker = addJoystick();
    driver_->step(1);
    driver_->press(1, kCentre.x, kCentre.y);
    // 200 to the right is past the radius, so `current` is held at 60 from the centre, at x =
    // 145.5. It jumps there at once, while the knob needs ticks to follow.
    driver_->move(1, kCentre.x + 200.0f, kCentre.y);
    const eng::Point rim{kCentre.x + kRadius, kCentre.y};
    EXPECT_FLOAT_EQ(rocker->current().x, rim.x);
    EXPECT_FLOAT_EQ(rocker->current().y, rim.y);
    // Half of the remaining way each frame: 30, then 45 of the 60.
    driver_->step(1);
    EXPECT_FLOAT_EQ(rocker->knobSprite()->position().x, kCentre.x + 30.0f);
    driver_->step(1);
    EXPECT_FLOAT_EQ(rocker->knobSprite()->position().x, kCentre.x + 45.0f);
    // After two frames 15 units remain; six more halvings leave 15 / 64, about 0.23, which is
    // inside the tolerance of 0.5.
    driver_->step(6);
    EXPECT_NEAR(rocker->knobSprite()->position().x, rim.x, 0.5f);
    EXPECT_FLOAT_EQ(rocker->knobSprite()->position().y, rim.y);

    // Diagonal overshoot lands on the circle in the finger's direction.
    driver_->move(1, kCentre.x + 300.0f, kCentre.y + 400.0f);
    EXPECT_NEAR(rocker->current().x, kCentre.x + 36.0f, 1e-3f);
    EXPECT_NEAR(rocker->current().y, kCentre.y + 48.0f, 1e-3f);

    driver_->release(1, kCentre.x + 300.0f, kCentre.y + 400.0f);
    EXPECT_EQ(rocker->current(), kCentre);
    // The knob is still almost 60 units out, as no tick has run since the last move. Twelve
    // halvings leave about 60 / 4096, or 0.015.
    driver_->step(12);
    EXPECT_NEAR(rocker->knobSprite()->position().x, kCentre.x, 0.1f);
    EXPECT_NEAR(rocker->knobSprite()->position().y, kCentre.y, 0.1f);
}

TEST_F(RockerTest, ClaimsNothingWhileTheDirectorIsPaused) {
    HRocker* rocker = addJoystick();
    driver_->step(1);
    eng::Director::instance()->pause();
    driver_->press(1, kCentre.x + 5.0f, kCentre.y);
    driver_->move(1, kCentre.x + 20.0f, kCentre.y);
    EXPECT_EQ(rocker->current(), kCentre);
    driver_->release(1, kCentre.x + 20.0f, kCentre.y);
    // The floor still received the press, so touches are delivered during a pause and it is the
    // joystick that declines them.
    EXPECT_EQ(floor_->began.size(), 1u);

    eng::Director::instance()->resume();
    // A fresh press after resuming is enough; the joystick does not have to be activated or added
    // again.
    driver_->press(2, kCentre.x + 5.0f, kCentre.y);
    EXPECT_EQ(rocker->current(), eng::Point(kCentre.x + 5.0f, kCentre.y));
    driver_->release(2, kCentre.x + 5.0f, kCentre.y);
}

TEST_F(RockerTest, FollowingFormAppearsAtTheTouchAndHidesOnRelease) {
    HRocker* rocker = addJoystick(true);
    driver_->step(1);
    EXPECT_FALSE(rocker->isVisible());
    // The centre passed at construction is not used by this form: it reads as the origin until the
    // first touch places it.
    EXPECT_EQ(rocker->centre(), eng::Point(0.0f, 0.0f));

    // Anywhere on the screen, far from where it was built.
    const eng::Point at{500.0f, 300.0f};
    driver_->press(1, at.x, at.y);
    EXPECT_TRUE(rocker->isVisible());
    EXPECT_EQ(rocker->centre(), at);
    EXPECT_EQ(rocker->current(), at);
    EXPECT_EQ(rocker->knobSprite()->position(), at);
    EXPECT_EQ(rocker->getChildByTag(HRocker::kBaseTag)->position(), at);

    driver_->move(1, at.x - 100.0f, at.y);
    // The finger is 100 to the left, so the stick stops at the radius measured from the new
    // centre: 500 - 60 = 440.
    EXPECT_EQ(rocker->current(), eng::Point(at.x - kRadius, at.y));
    driver_->release(1, at.x - 100.0f, at.y);
    EXPECT_FALSE(rocker->isVisible());
    // Release returns `current` to where the finger went down, not to the origin, and the centre
    // stays there while hidden.
    EXPECT_EQ(rocker->current(), at);
}

TEST_F(RockerTest, LeavingTheSceneLeavesNoReceiverBehind) {
    eng::TouchDispatcher* dispatcher = eng::Director::instance()->touchDispatcher();
    {
        HRocker* rocker = addJoystick();
        driver_->step(1);
        EXPECT_TRUE(dispatcher->isRegistered(rocker));
        driver_->press(1, kCentre.x, kCentre.y);
        driver_->move(1, kCentre.x + 20.0f, kCentre.y);
        EXPECT_EQ(rocker->current(), eng::Point(kCentre.x + 20.0f, kCentre.y));
        driver_->release(1, kCentre.x + 20.0f, kCentre.y);

        // Both calls must change the registration at once, as no tick runs before the checks. The
        // joystick ends up registered again, so the removal below has something to undo.
        rocker->Inactive();
        EXPECT_FALSE(dispatcher->isRegistered(rocker));
        rocker->Active();
        EXPECT_TRUE(dispatcher->isRegistered(rocker));
        scene_->removeChild(rocker, true);
    }
    driver_->step(1);
    // Back at the count taken before the joystick was made, so it and its sprites have all been
    // freed.
    EXPECT_EQ(eng::Ref::liveCount(), baseline_);

    floor_->began.clear();
    // Sends a touch through the dispatcher at the joystick's old place, where a receiver left
    // registered would still be called.
    driver_->tap(kCentre.x, kCentre.y);
    ASSERT_EQ(floor_->began.size(), 1u);
    EXPECT_EQ(floor_->began[0], kCentre);
    driver_->step(1);
    EXPECT_EQ(eng::Ref::liveCount(), baseline_);
}

TEST_F(RockerTest, ActivatedBeforeEnteringRegistersOnlyOnEnter) {
    eng::TouchDispatcher* dispatcher = eng::Director::instance()->touchDispatcher();
    HRocker* rocker = HRocker::HRockerWithCenter(kCentre, kRadius, frameSprite("t_u_0.png"),
                                                 frameSprite("t_d.png"), false);
    ASSERT_NE(rocker, nullptr);
    // Being active and being registered are separate states: a new joystick is already active, but
    // takes touches only once it is in a running scene.
    EXPECT_TRUE(rocker->isActive());
    EXPECT_FALSE(dispatcher->isRegistered(rocker));
    scene_->addChild(rocker);
    EXPECT_TRUE(dispatcher->isRegistered(rocker));
    // Passing false removes the node without cleanup, so unregistering has to come from leaving
    // the scene and not from the cleanup.
    scene_->removeChild(rocker, false);
    EXPECT_FALSE(dispatcher->isRegistered(rocker));
}

TEST_F(RockerTest, ChoosingAModeStoresItAndResumes) {
    const struct {
        const char* what;
        eng::Point button;
        int mode;
    } cases[] = {
        {"tilt", {400.0f, 200.0f}, 1},
        {"joystick", {400.0f, 270.0f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on each pass, so the mode left by the previous case cannot satisfy the check
        // below.
        operationMode = 0;
        eng::Scene* node = openChooser();
        ASSERT_EQ(node->children().size(), 1u);
        driver_->tap(c.button.x, c.button.y);
        EXPECT_EQ(operationMode, c.mode);
        EXPECT_FALSE(eng::Director::instance()->isPaused());
        // The chooser takes itself out of its node, but the empty node stays under the scene and
        // is removed by the test.
        EXPECT_TRUE(node->children().empty());
        EXPECT_TRUE(floor_->began.empty());
        scene_->removeChild(node, true);
        driver_->step(1);
        EXPECT_EQ(eng::Ref::liveCount(), baseline_);

        // The choice was flushed: a new process finds it.
        driver_.reset();
        EXPECT_EQ(qm_test::restartWithGameAtlases(saveDir_.path()), "");
        // The default of 0 differs from both modes, so a value that was never written fails the
        // check.
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("operationMode", 0), c.mode);
        // The restart needs a new driver, scene and baseline, both for the next pass and for the
        // floor's record to start empty.
        showFloorScene();
    }
}

TEST_F(RockerTest, OpenChooserTakesEveryOtherTouchAndHighlightsThePressedButton) {
    eng::Scene* node = openChooser();
    ASSERT_EQ(node->children().size(), 1u);
    auto* chooser = dynamic_cast<ChooseOperationMode*>(node->children()[0]);
    ASSERT_NE(chooser, nullptr);

    // The third point lies at a height between the two buttons but 150 units to their left, so
    // matching the height alone must not count as a hit.
    for (const eng::Point at :
         {eng::Point{50.0f, 50.0f}, eng::Point{700.0f, 400.0f}, eng::Point{250.0f, 240.0f}}) {
        driver_->tap(at.x, at.y);
    }
    driver_->step(1);
    EXPECT_TRUE(floor_->began.empty());
    EXPECT_EQ(operationMode, 0);
    EXPECT_TRUE(eng::Director::instance()->isPaused());
    EXPECT_EQ(node->children().size(), 1u);
    // The highlight does not exist until a button is first pressed. After that it is moved or
    // hidden, so it can still be read once the finger is off both buttons.
    EXPECT_EQ(chooser->highlight(), nullptr);

    // Pressed joystick, then slid onto tilt, then off both: the highlight follows.
    driver_->press(1, 400.0f, 270.0f);
    driver_->step(1);
    ASSERT_NE(chooser->highlight(), nullptr);
    EXPECT_TRUE(chooser->highlight()->isVisible());
    EXPECT_EQ(chooser->highlight()->position(), eng::Point(400.0f, 270.0f));
    EXPECT_EQ(chooser->highlight()->zOrder(), 10);
    driver_->move(1, 400.0f, 200.0f);
    driver_->step(1);
    EXPECT_EQ(chooser->highlight()->position(), eng::Point(400.0f, 200.0f));
    driver_->move(1, 50.0f, 50.0f);
    driver_->step(1);
    EXPECT_FALSE(chooser->highlight()->isVisible());
    // A choice depends on where the finger lifts: this touch began on a button but ends away from
    // both, so no mode is set.
    driver_->release(1, 50.0f, 50.0f);
    EXPECT_EQ(operationMode, 0);
    EXPECT_TRUE(floor_->began.empty());
}

}  // namespace
