// Frame animation on sprites and the fade transition between scenes, on the virtual clock.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/testing/TestDriver.h"
#include "support/AssetFolder.h"

namespace {

using eng::Director;
using eng::Sprite;
using eng::SpriteFrameCache;

// Loads the atlas frames and runs an empty scene, to which tests add their sprites. Time moves
// only through driver_.step, one sixtieth of a second a tick, so each expectation can be tied to
// an exact tick.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The atlas has to be in the asset folder before the frame cache can load its plist.
        assets_.addAtlas();
        ASSERT_TRUE(SpriteFrameCache::instance()->addSpriteFramesWithFile("atlas.plist"));
        scene_ = eng::Scene::create();
        Director::instance()->runWithScene(scene_);
        driver_.step(1);
    }
    static eng::SpriteFrame* frame(const char* name) {
        return SpriteFrameCache::instance()->spriteFrameByName(name);
    }

    qm_test::AssetFolder assets_;
    eng::TestDriver driver_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(AnimationTest, FramesChangeOnTheirDelayAndTheOriginalComesBack) {
    // Both settings run in the same scene with a sprite and an animation of their own, so the
    // first round leaves nothing behind that the second depends on.
    for (bool restore : {false, true}) {
        Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
        scene_->addChild(s);
        auto* animation = eng::Animation::createWithSpriteFrames(
            {frame("plain.png"), frame("turned.png"), frame("bg.jpg")}, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        // Three frames of 0.1 s each.
        EXPECT_FLOAT_EQ(animation->duration(), 0.3f);
        s->runAction(eng::Animate::create(animation));

        // 60 ticks a second: frame i shows from tick 6 i on.
        const struct {
            int ticks;
            const char* shown;
        } timeline[] = {{1, "plain.png"}, {4, "plain.png"}, {1, "turned.png"}, {6, "bg.jpg"}};
        // The steps add up to ticks 1, 5, 6 and 12. Tick 5 is the last one showing the first
        // frame, and 6 and 12 are the first ticks of the second and third.
        for (const auto& step : timeline) {
            driver_.step(step.ticks);
            EXPECT_TRUE(s->isFrameDisplayed(frame(step.shown))) << step.shown;
        }
        // Tick 18 is 0.3 s, the end of the animation: the action is removed, and the sprite either
        // keeps the last frame or goes back to its own.
        driver_.step(6);
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        EXPECT_TRUE(s->isFrameDisplayed(frame(restore ? "trimmed.png" : "bg.jpg")))
            << "restore " << restore;
        // The content size follows the frame on show: 6 x 6 for the trimmed picture, 8 x 8 for the
        // last frame.
        EXPECT_EQ(s->contentSize(), restore ? eng::Size(6, 6) : eng::Size(8, 8));
    }
}

TEST_F(AnimationTest, RepeatedAnimationEndsEveryRoundOnTheOriginal) {
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    scene_->addChild(s);
    auto* animation =
        eng::Animation::createWithSpriteFrames({frame("plain.png"), frame("turned.png")}, 0.05f);
    animation->setRestoreOriginalFrame(true);
    s->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    // A round is 2 x 0.05 s, or 6 ticks, with the second frame due from tick 3. The checks fall on
    // ticks 1, 4 and 7, the last being one tick into round two.
    driver_.step(1);
    EXPECT_TRUE(s->isFrameDisplayed(frame("plain.png")));
    driver_.step(3);
    EXPECT_TRUE(s->isFrameDisplayed(frame("turned.png")));
    driver_.step(3);  // into the second round
    EXPECT_TRUE(s->isFrameDisplayed(frame("plain.png")));
    // The action is stopped in the middle of a round, where the first frame is on show, so the
    // original can come back only through the stop itself.
    s->stopAllActions();
    EXPECT_TRUE(s->isFrameDisplayed(frame("trimmed.png"))) << "stopping restores too";
}

// A scene that records when it runs.
class Probe : public eng::Scene {
public:
    // The new scene is handed to the autorelease pool, so a caller that needs it beyond the next
    // drain must hold a reference.
    static Probe* create() {
        auto* s = new Probe();
        s->init();
        return eng::autoreleased(s);
    }
    void onEnter() override {
        Scene::onEnter();
        ++entered;
    }
    void onExit() override {
        ++exited;
        Scene::onExit();
    }
    // Counters and not flags, so that a second enter by the director after the transition's own
    // would show up as 2.
    int entered = 0;
    int exited = 0;
};

TEST_F(AnimationTest, FadeGoesToBlackAndBackThenTheNewSceneRuns) {
    // Held here so that the scene outlives the pool drain and can be inspected at the end.
    eng::RefPtr<Probe> next(Probe::create());
    // Taken while the old scene and the new one are alive but before the fade exists, so a leaked
    // fade would show in the final comparison.
    const long liveBefore = eng::Ref::liveCount();
    eng::RefPtr<eng::TransitionFade> fade(eng::TransitionFade::create(0.4f, next.get()));
    ASSERT_TRUE(fade);
    // The fade was given only the new scene; the outgoing one it takes from the director.
    EXPECT_EQ(fade->outScene(), scene_);
    Director::instance()->replaceScene(fade.get());

    // The replacement takes effect on a tick, and the 0.4 s are counted from there: 12 ticks to
    // black, then 12 back.
    driver_.step(1);
    EXPECT_EQ(Director::instance()->runningScene(), fade.get());
    EXPECT_FALSE(scene_->isRunning()) << "the old scene stopped";
    EXPECT_EQ(next->entered, 1);
    driver_.step(12);  // 0.2 s of fading from the tick after it entered: fully black
    EXPECT_EQ(fade->fadeOpacity(), 255);
    driver_.step(6);  // half way back
    // Half of 255 is 127.5, so a small tolerance covers rounding and the exact tick.
    EXPECT_NEAR(fade->fadeOpacity(), 128, 2);
    driver_.step(6);  // 0.4 s in all
    EXPECT_EQ(Director::instance()->runningScene(), next.get());
    EXPECT_EQ(next->entered, 1) << "entered once, by the transition";
    EXPECT_EQ(next->exited, 0);
    EXPECT_TRUE(next->isRunning());
    // Touches have to be delivered again once the fade is over.
    EXPECT_TRUE(Director::instance()->touchDispatcher()->isDispatchEvents());
    // This reference has to go before the drain, or the fade would still be alive when the objects
    // are counted.
    fade.reset();
    eng::AutoreleasePool::instance()->drain();
    EXPECT_LE(eng::Ref::liveCount(), liveBefore) << "the fade and the old scene are gone";
}

}  // namespace
