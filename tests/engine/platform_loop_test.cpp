// The SDL port's frame loop: one accelerometer reading per tick, sent immediately before the
// tick it belongs to, in real time as well as tick by tick; the per-tick hook sees every tick
// first and may supply that tick's reading or stop the loop; the director keeps the only step
// accumulator.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "support/HeadlessGL.h"
#include "support/TiltLayer.h"

namespace {

using FrameLoop = qm_test::TiltSceneTest;

TEST_F(FrameLoop, RealTimeSendsEachReadingImmediatelyBeforeItsTick) {
    eng::FrameLoopConfig config;
    config.maxTicks = 6;
    std::vector<unsigned long long> hookTicks;
    const auto ran = eng::runFrameLoop(*platform_, config,
                                       [&](eng::TickInput& in) { hookTicks.push_back(in.tick); });
    EXPECT_EQ(ran, 6u);
    EXPECT_EQ(layer_->events, "rurururururu");
    EXPECT_EQ(hookTicks, (std::vector<unsigned long long>{0, 1, 2, 3, 4, 5}));
    for (size_t i = 0; i < layer_->readings.size(); ++i)
        EXPECT_EQ(layer_->readings[i].tick, i + 1) << "reading " << i << " is late or early";
}

TEST_F(FrameLoop, HookSuppliesItsTicksReadingOrStopsTheLoop) {
    for (const bool stepped : {true, false}) {
        SCOPED_TRACE(stepped ? "stepped" : "real time");
        layer_->readings.clear();
        layer_->events.clear();
        const unsigned long long start = eng::Director::instance()->totalTicks();
        eng::FrameLoopConfig config;
        config.stepped = stepped;
        const auto ran = eng::runFrameLoop(*platform_, config, [this](eng::TickInput& in) {
            if (in.tick == 2) {
                input_.acceleration(0.25, 0.5, -0.5);
                in.tiltSupplied = true;
            }
            in.quit = in.tick == 4;
        });
        EXPECT_EQ(ran, 4u);
        EXPECT_EQ(eng::Director::instance()->totalTicks() - start, 4u) << "quit runs no tick";
        EXPECT_EQ(layer_->events, "rurururu");
        ASSERT_EQ(layer_->readings.size(), 4u);
        EXPECT_DOUBLE_EQ(layer_->readings[2].value.x, 0.25) << "the hook's reading replaces";
        EXPECT_DOUBLE_EQ(layer_->readings[3].value.x, 0.0) << "the platform's is back";
    }
}

TEST_F(FrameLoop, TheDirectorAloneCarriesLeftOverTimeToTheNextFrame) {
    eng::Director* director = eng::Director::instance();
    const double interval = director->animationInterval();
    int hooks = 0;
    const auto hook = [&] {
        ++hooks;
        return true;
    };
    director->mainLoop(2.5 * interval, hook);
    EXPECT_EQ(hooks, 2);
    director->mainLoop(0.5 * interval, hook);  // with the half tick kept from before
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(layer_->events, "uuu");

    // A hook that says no runs no further tick in that frame.
    director->mainLoop(2.0 * interval, [] { return false; });
    EXPECT_EQ(layer_->events, "uuu");
}

// Tests drive ticks the same way: a single reading now, or a held one before every tick.
TEST_F(FrameLoop, TestDriverSendsAHeldTiltBeforeEachStep) {
    eng::TestDriver driver;
    driver.holdTilt(0.3f, -0.2f);
    driver.step(3);
    EXPECT_EQ(layer_->events, "rururu");
    driver.tilt(0.1f, 0.0f);  // one reading, and the hold is over
    driver.step(2);
    EXPECT_EQ(layer_->events, "rurururuu");
    driver.holdTilt(0.5f, 0.0f);
    driver.step(1);
    driver.releaseTilt();
    driver.step(1);
    driver.holdTilt(0.4f, 0.0f);
    driver.holdTilt(0.0f, 0.0f);  // level again: nothing held
    driver.step(1);
    EXPECT_EQ(layer_->events, "rurururuuruuu");
    EXPECT_FALSE(driver.tiltHeld());

    const double want[] = {0.3, 0.3, 0.3, 0.1, 0.5};
    ASSERT_EQ(layer_->readings.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_DOUBLE_EQ(layer_->readings[i].value.x, static_cast<float>(want[i])) << i;
    EXPECT_EQ(layer_->readings[1].tick, 2u) << "the held reading comes before its tick";
    EXPECT_NEAR(layer_->readings[0].value.z, -std::sqrt(1 - 0.09 - 0.04), 1e-6);
}

}  // namespace
