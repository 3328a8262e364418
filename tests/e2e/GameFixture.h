// The real game for end-to-end tests: launched through its renderer-initialisation entry on the
// generated content, an offscreen GL surface, a temporary store and the recording sound engine,
// driven through the test driver on the virtual clock, which starts at the same instant on every
// run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/SceneInput.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"

namespace qm_e2e {

class GameTest : public ::testing::Test {
protected:
    // The calendar date of every launch that is not given one.
    static constexpr eng::LocalDate kDefaultDate{2025, 6, 1};

    void SetUp() override;
    void TearDown() override;

    // Ends this run and launches the game again on the same store, as a new process would.
    // Game variables set before it are lost unless they were saved.
    void relaunch();
    // Same, with the calendar on `date` from the launch on, as `--date` sets it; later
    // relaunches keep that date unless given another.
    void relaunchOn(const eng::LocalDate& date);
    // Replaces the running scene at once and runs one tick, so the scene has entered.
    void show(eng::Scene* scene);
    // Steps one tick at a time until `done` holds; the ticks it took, or -1 after `maxTicks`.
    int stepUntil(const std::function<bool()>& done, int maxTicks);
    // The scene being shown.
    eng::Scene* scene() const;

    eng::TestDriver& driver() { return *driver_; }
    // Every sound call since the launch (or the last clearCalls()).
    eng::AudioCallLog& audio() { return *audio_; }
    const std::filesystem::path& saveDir() const { return dir_; }

private:
    void launch();

    std::filesystem::path dir_;
    std::unique_ptr<eng::TestDriver> driver_;
    eng::AudioCallLog* audio_ = nullptr;
    std::optional<eng::LocalDate> date_;
};

// Every node of type T under `root` (itself included), depth first, in child order.
template <class T>
std::vector<T*> findAll(eng::Node* root) {
    std::vector<T*> found;
    if (root == nullptr)
        return found;
    if (auto* t = dynamic_cast<T*>(root))
        found.push_back(t);
    for (eng::Node* child : root->children()) {
        std::vector<T*> below = findAll<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The first node of type T under `root`, or null (the look-up the program's own players use).
template <class T>
T* findFirst(eng::Node* root) {
    return shell::findNode<T>(root);
}

}  // namespace qm_e2e
