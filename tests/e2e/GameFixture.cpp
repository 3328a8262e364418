/*
 * Gives a test a whole running game and takes it down afterwards. SetUp makes a store directory of
 * its own and calls launch, which relaunch and relaunchOn call again on that same directory, so
 * saved data outlives a launch while game variables do not. The order inside launch matters: the
 * engine and the variables are reset first, then search paths, recorder and clock are put in
 * place, and the renderer starts last on top of them.
 */
#include "GameFixture.h"

#include <cstdlib>
#include <random>
#include <string>

#include "app/AppEntry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/testing/EngineReset.h"
#include "support/GameStateTest.h"
#include "support/HeadlessGL.h"

namespace qm_e2e {

void GameTest::SetUp() {
    if (!qm_test::HeadlessGL::platform())
        GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    launch();
}

void GameTest::TearDown() {
    // The driver goes before the engine it drives is restarted.
    driver_.reset();
    eng::testing::restartEngine();
    resetGameVariablesAndAtlases();
    // With an error code remove_all does not throw, and dir_ is still empty when SetUp skipped the
    // test.
    std::error_code ec;
    if (!dir_.empty())
        std::filesystem::remove_all(dir_, ec);
}

void GameTest::launch() {
    driver_.reset();
    eng::testing::restartEngine(dir_.string());
    resetGameVariablesAndAtlases();
    const char* assets = std::getenv("QM_ASSETS");
    ASSERT_NE(assets, nullptr) << "QM_ASSETS is not set";
    eng::FileUtils::instance()->setSearchPaths({assets});
    ASSERT_TRUE(eng::FileUtils::instance()->isFileExist("ui.plist"))
        << "the generated assets are not in " << assets;
    auto recording = eng::AudioEngine::recording();
    // Taken before the move below leaves the local pointer null; audio_ does not own the log.
    audio_ = recording->callLog();
    eng::AudioEngine::setInstance(std::move(recording));
    // As the headless program does with --date: virtual time from noon of the day, so the
    // battle's soldiers (seeded from the clock) come the same way on every run and a failure
    // replays. QM_E2E_CLOCK_MS starts the clock elsewhere, to try other draws.
    eng::Clock* clock = eng::Clock::instance();
    const char* instant = std::getenv("QM_E2E_CLOCK_MS");
    // A date from relaunchOn wins over QM_E2E_CLOCK_MS.
    if (date_ || instant == nullptr) {
        clock->setMilliseconds(eng::localNoonMillis(date_.value_or(kDefaultDate)));
    } else {
        clock->setMilliseconds(std::strtoull(instant, nullptr, 10));
    }
    ASSERT_TRUE(GameRendererInit(800, 480));
    driver_ = std::make_unique<eng::TestDriver>();
    driver_->step(1);
}

void GameTest::relaunch() {
    launch();
}

void GameTest::relaunchOn(const eng::LocalDate& date) {
    date_ = date;
    launch();
}

void GameTest::show(eng::Scene* scene) {
    eng::Director::instance()->replaceScene(scene);
    driver_->step(1);
}

int GameTest::stepUntil(const std::function<bool()>& done, int maxTicks) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        // Asked before stepping, so a condition that already holds costs 0 ticks.
        if (done())
            return tick;
        driver_->step(1);
    }
    return done() ? maxTicks : -1;
}

eng::Scene* GameTest::scene() const {
    return eng::Director::instance()->runningScene();
}

}  // namespace qm_e2e
