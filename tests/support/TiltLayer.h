#pragma once

// A layer with the accelerometer enabled that writes down, in arrival order, each reading it
// gets and each tick it is updated in, with the tick number, so tests can see on which tick a
// reading arrived and that it came just before its tick ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EngineInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"

namespace qm_test {

class TiltLayer : public eng::Layer {
public:
    struct Reading {
        unsigned long long tick;  // ticks the director had run when the reading arrived
        eng::Acceleration value;
    };

    static TiltLayer* create() {
        auto* layer = new TiltLayer();
        layer->init();
        layer->setAccelerometerEnabled(true);
        layer->scheduleUpdate();
        return eng::autoreleased(layer);
    }

    void onAcceleration(const eng::Acceleration& a) override {
        readings.push_back({eng::Director::instance()->totalTicks(), a});
        events += 'r';
    }
    void update(float) override { events += 'u'; }

    std::vector<Reading> readings;
    std::string events;  // 'r' a reading, 'u' an update, in the order they happened
};

// A fresh engine showing one TiltLayer on the shared headless surface, with the platform's input
// going through the engine's real input path. The scene has entered (one tick ran) and nothing
// has been recorded yet.
class TiltSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = HeadlessGL::platform();
        if (!platform_)
            GTEST_SKIP() << "no offscreen GL: " << HeadlessGL::error();
        eng::testing::restartEngine();
        eng::Director* director = eng::Director::instance();
        previousSink_ = platform_->inputSink();
        platform_->setInputSink(&input_);
        eng::Scene* scene = eng::Scene::create();
        layer_ = TiltLayer::create();
        scene->addChild(layer_);
        director->runWithScene(scene);
        director->tick();  // the scene enters: the layer listens from the next tick on
        ASSERT_TRUE(layer_->readings.empty());
        layer_->events.clear();
    }
    void TearDown() override {
        if (!platform_)
            return;
        platform_->setInputSink(previousSink_);
        eng::testing::restartEngine();
    }

    eng::SdlPlatform* platform_ = nullptr;
    eng::InputSink* previousSink_ = nullptr;
    eng::EngineInput input_;
    TiltLayer* layer_ = nullptr;
};

}  // namespace qm_test
