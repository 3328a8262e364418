// The frame loop: scene replacement, pausing, fixed steps, keys and tilt, freeing scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;
using coretest::LoggingNode;

namespace {

using CoreDirector = CoreTest;
using Log = std::vector<std::string>;

// A layer that logs the back key and tilts it receives.
class InputLayer : public Layer {
public:
    static InputLayer* create(Log* log, std::string name) {
        auto* l = new InputLayer;
        l->init();
        l->log_ = log;
        l->name_ = std::move(name);
        return autoreleased(l);
    }
    void onKeyBack() override { log_->push_back(name_ + ".back"); }
    void onAcceleration(const Acceleration& a) override {
        // The cast cuts to a whole number of tenths, so a tilt of 0.5 logs as "tilt5".
        log_->push_back(name_ + ".tilt" + std::to_string(static_cast<int>(a.x * 10)));
    }
    bool onTouchBegan(Touch*) override {
        log_->push_back(name_ + ".touch");
        // Accepts the touch, so that a finger can still belong to this layer when its scene is
        // replaced.
        return true;
    }

private:
    Log* log_ = nullptr;
    std::string name_;
};

Scene* sceneWith(Node* child) {
    Scene* scene = Scene::create();
    scene->addChild(child);
    return scene;
}

TEST_F(CoreDirector, ReplacementTakesEffectAtTheNextTickOldSceneOutFirst) {
    Director* director = Director::instance();
    director->runWithScene(sceneWith(LoggingNode::create(&log, "old")));
    // runWithScene() only queues the scene; the first tick installs it.
    EXPECT_EQ(director->runningScene(), nullptr);
    driver.step();
    ASSERT_NE(driver.runningScene(), nullptr);
    EXPECT_EQ(log, (Log{"old.enter", "old.draw"}));

    log.clear();
    Scene* next = sceneWith(LoggingNode::create(&log, "new"));
    director->replaceScene(next);
    EXPECT_NE(driver.runningScene(), next);
    driver.step();
    EXPECT_EQ(driver.runningScene(), next);
    // The old scene has exited and been cleaned up before the new one enters, and the new one is
    // drawn in that same tick. There is no last "old.draw".
    EXPECT_EQ(log, (Log{"old.exit", "old.cleanup", "new.enter", "new.draw"}));
}

TEST_F(CoreDirector, LeavingAScenePlusADrainFreesEverythingItHeld) {
    // Empties the pool first, so the baseline does not include objects that are about to be freed
    // anyway.
    AutoreleasePool::instance()->drain();
    const long before = Ref::liveCount();
    {
        Scene* scene = Scene::create();
        InputLayer* layer = InputLayer::create(&log, "L");
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->setAccelerometerEnabled(true);
        scene->addChild(layer);
        for (int i = 0; i < 20; ++i) {
            LoggingNode* n = LoggingNode::create(&log, "n");
            layer->addChild(n, i % 3, i);
            n->scheduleUpdate();
            n->scheduleCallback([](float) {}, "timer", 0.1f);
            // This action is endless and the next lasts ten seconds, so both are still running
            // when the scene goes after half a second. Leaving the scene has to release them.
            n->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
            n->runAction(Sequence::create(DelayTime::create(10), CallFunc::create([] {}), nullptr));
        }
        Array* bag = Array::create();
        // Builds a chain of owners: the layer's timer owns the callback, the callback the array,
        // and the array node 3. If cleanup kept the timer, that node would stay alive.
        bag->addObject(layer->getChildByTag(3));
        // A timer whose callback owns an array holding one of the nodes.
        layer->scheduleCallback([held = RefPtr<Array>(bag)](float) { (void)held->count(); }, "bag");
        Director::instance()->runWithScene(scene);
        driver.step(30);
        driver.press(1, 10, 10);  // a finger still down when the scene goes
    }
    Director::instance()->replaceScene(Scene::create());
    driver.step();
    AutoreleasePool::instance()->drain();
    // What is left: the new scene and the touch held for the finger that is still down.
    EXPECT_EQ(Ref::liveCount(), before + 2);
    driver.release(1, 10, 10);
    AutoreleasePool::instance()->drain();
    // The release ends the touch, which leaves the new scene as the only addition to the baseline.
    EXPECT_EQ(Ref::liveCount(), before + 1);
}

TEST_F(CoreDirector, PauseStopsUpdatesTimersAndActionsButNotInputOrDrawing) {
    Scene* scene = startScene();
    InputLayer* layer = InputLayer::create(&log, "L");
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    LoggingNode* node = LoggingNode::create(&log, "n");
    scene->addChild(node);
    node->scheduleUpdate();
    int timerFired = 0;
    // Given no interval, the timer fires on every tick, which is why 30 ticks are expected to give
    // 30 calls after the resume.
    node->scheduleCallback([&](float) { ++timerFired; }, "t");
    node->runAction(MoveBy::create(1.0f, {60, 0}));

    Director::instance()->pause();
    log.clear();
    driver.step(30);
    driver.tap(10, 10);
    driver.back();
    EXPECT_EQ(timerFired, 0);
    EXPECT_EQ(node->position(), Point(0, 0));
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.update"), 0);
    // One draw for each step, so a paused director still redraws the scene.
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.draw"), 30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "L.touch"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "L.back"), 1);

    Director::instance()->resume();
    driver.step(30);
    EXPECT_EQ(timerFired, 30);
    // Half of a one-second move by 60. The 30 paused ticks are not made up for, or the node would
    // have reached 60.
    EXPECT_NEAR(node->position().x, 30.0f, 1e-3f);
}

TEST_F(CoreDirector, MainLoopRunsFixedTicksForRealTimeWithABoundedCatchUp) {
    Scene* scene = startScene();
    LoggingNode* node = LoggingNode::create(&log, "n");
    scene->addChild(node);
    node->scheduleUpdate();
    Director* director = Director::instance();
    // The rows share one director, so their order matters. 0.008 s is less than a tick and runs
    // none; with the next 0.0087 s it makes 0.0167 s, just over 1/60, and one tick runs.
    struct Case {
        double elapsed;
        int updates;
        int draws;
    };
    // 1/60 s per tick; leftovers carry to the next frame; at most four ticks per frame.
    for (const Case c : {Case{0.05, 3, 1}, Case{0.008, 0, 1}, Case{0.0087, 1, 1},
                         Case{1.0, Director::kMaxStepsPerFrame, 1}}) {
        log.clear();
        director->mainLoop(c.elapsed);
        EXPECT_EQ(std::count(log.begin(), log.end(), "n.update"), c.updates) << c.elapsed;
        // Drawing happens once per frame whatever the number of ticks, even when there are none.
        EXPECT_EQ(std::count(log.begin(), log.end(), "n.draw"), c.draws) << c.elapsed;
    }
    log.clear();
    director->stopAnimation();
    director->mainLoop(0.5);
    EXPECT_TRUE(log.empty()) << "nothing runs in the background";
    director->startAnimation();
    // Exactly one tick is due. Neither the half second spent stopped nor the time beyond the
    // four-tick limit of the one-second frame may be carried into this one.
    director->mainLoop(1.0 / 60.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "n.update"), 1) << "no burst after coming back";
}

TEST_F(CoreDirector, BackKeyAndTiltReachEveryEnabledLayerInOrder) {
    Scene* scene = startScene();
    InputLayer* a = InputLayer::create(&log, "A");
    InputLayer* b = InputLayer::create(&log, "B");
    // Enables nothing, so its name must not turn up in the log although it is in the scene like
    // the others.
    InputLayer* quiet = InputLayer::create(&log, "Q");
    a->setKeypadEnabled(true);
    a->setAccelerometerEnabled(true);
    b->setKeypadEnabled(true);
    b->setAccelerometerEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(quiet);
    driver.back();
    driver.tilt(0.5f, -0.2f);
    // B stays in the scene but gives up the key, so the second press reaches A alone.
    b->setKeypadEnabled(false);
    driver.back();
    EXPECT_EQ(log, (Log{"A.back", "B.back", "A.tilt5", "B.tilt5", "A.back"}));
    // The driver supplies only x and y; z completes a reading of length 1: 1 - 0.25 - 0.04 = 0.71,
    // and z is minus its root.
    EXPECT_NEAR(Director::instance()->accelerometer()->lastReading().z, -std::sqrt(1 - 0.29), 1e-6);
}

TEST_F(CoreDirector, EndLetsTheSceneGoAndStopsTheLoop) {
    startScene()->addChild(LoggingNode::create(&log, "n"));
    log.clear();
    Director::instance()->end();
    // end() only asks for the end. The scene is let go by the next pass of the main loop.
    EXPECT_FALSE(Director::instance()->hasEnded());
    Director::instance()->mainLoop(0.1);
    EXPECT_TRUE(Director::instance()->hasEnded());
    EXPECT_EQ(Director::instance()->runningScene(), nullptr);
    // No "n.draw": the pass that ends the director does not draw the scene again.
    EXPECT_EQ(log, (Log{"n.exit", "n.cleanup"}));
    driver.step(5);
    // The size is still 2, so stepping an ended director reaches no node.
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
