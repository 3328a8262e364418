#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eng.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"

namespace coretest {

// Every engine-core test starts and ends with a fresh engine, on a virtual clock.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::testing::restartEngine();
        eng::Clock::instance()->setMilliseconds(1'700'000'000'000ull);
    }
    void TearDown() override { eng::testing::restartEngine(); }

    // Runs a new empty scene and steps once so that it is the running scene.
    eng::Scene* startScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance()->runWithScene(scene);
        driver.step();
        return scene;
    }

    // The log without the entries ending in `suffix` (e.g. ".draw").
    std::vector<std::string> logWithout(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const std::string& e : log) {
            if (e.size() < suffix.size() ||
                e.compare(e.size() - suffix.size(), suffix.size(), suffix) != 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    eng::TestDriver driver;
    std::vector<std::string> log;
};

// A node that writes its life-cycle calls and updates into a log.
class LoggingNode : public eng::Node {
public:
    static LoggingNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new LoggingNode(log, std::move(name));
        node->init();
        return eng::autoreleased(node);
    }
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Node::cleanup();
    }
    void update(float) override { log_->push_back(name_ + ".update"); }
    void draw() override { log_->push_back(name_ + ".draw"); }

private:
    LoggingNode(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace coretest
