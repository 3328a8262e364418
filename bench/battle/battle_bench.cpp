// The battle, headless on the generated content (QM_ASSETS, else ./assets): the heaviest frame
// (level 18, a full wave firing, the scope up, effects flying) and the start of a battle (scene
// built, first frame drawn). Update and draw submission come from the engine's frame stats, as
// do the draw calls of the last frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppEntry.h"
#include "app/shell/StateHash.h"
#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Array.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "spx/SPX_Sprite.h"

namespace {

// The game launched once on an offscreen surface, its store in a temporary folder.
eng::TestDriver* game() {
    static eng::NullInputSink input;
    static eng::SdlPlatform platform(&input);
    static std::unique_ptr<eng::TestDriver> driver = []() -> std::unique_ptr<eng::TestDriver> {
        eng::SurfaceConfig config;
        config.headless = true;
        std::string error;
        if (!platform.openSurface(config, error)) {
            std::fprintf(stderr, "no GL: %s\n", error.c_str());
            return nullptr;
        }
        const auto store = std::filesystem::temp_directory_path() / "qm-battle-bench";
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store);
        eng::UserDefault::setStorageDirectory(store.string());
        const char* assets = std::getenv("QM_ASSETS");
        eng::FileUtils::instance()->setSearchPaths({assets != nullptr ? assets : "assets"});
        if (!GameRendererInit(800, 480)) {
            std::fprintf(stderr, "the game did not launch\n");
            return nullptr;
        }
        auto d = std::make_unique<eng::TestDriver>();
        d->step(1);
        return d;
    }();
    return driver.get();
}

void startBattle(eng::TestDriver* driver, int level) {
    isVirgin = false;
    currentMap = level;
    operationMode = 1;
    Armed_weapon = 5;  // the fastest rifle: effects on screen all the time
    eng::Director::instance()->replaceScene(GameLayer::scene());
    driver->step(1);
}

void leaveBattle(eng::TestDriver* driver) {
    eng::Director::instance()->replaceScene(eng::Scene::create());
    driver->step(2);
}

void BM_BattleHeaviestFrame(benchmark::State& state) {
    eng::TestDriver* driver = game();
    if (driver == nullptr) {
        state.SkipWithError("no offscreen GL or no content");
        return;
    }
    roleHp = 1000000;  // nobody dies: the wave keeps firing
    gun_zd = 1000000;
    startBattle(driver, 18);
    driver->step(61);  // the first wave of five stands
    ScreenLayer* field = Singleton<Global>::instance()->m_pScreenLayer;
    // Into the scope over the middle of the wave, and every soldier into his firing action.
    driver->tap(400.0f, 260.0f);
    driver->step(12);
    for (eng::Ref* object : *field->getArrayForEnemy()) {
        auto* enemy = static_cast<Enemy*>(object);
        enemy->sprite()->SetAction(enemy->formation() == 0 ? Enemy::kCrouchFire : Enemy::kStandFire,
                                   true);
    }
    eng::Director* director = eng::Director::instance();
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % 6 == 0) {
            driver->tap(714.5f, 78.0f);  // fire as soon as the reload allows
        }
        driver->step(1);
        // The software renderer finishes the frame: the figure is the whole frame.
        benchmark::DoNotOptimize(eng::Renderer::instance()->pixelAt(0, 0));
    }
    const eng::FrameStatsFigures& f = director->frameStats().latest();
    state.counters["update_ms"] = f.updateMs;
    state.counters["visit_submit_ms"] = f.visitMs;
    state.counters["cpu_ms"] = f.updateMs + f.visitMs;
    state.counters["draw_calls"] = static_cast<double>(f.drawCalls);
    state.counters["quads"] = static_cast<double>(f.quads);
    state.counters["soldiers"] = static_cast<double>(field->getArrayForEnemy()->count());
    leaveBattle(driver);
}
BENCHMARK(BM_BattleHeaviestFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// From the preparation screen's press to the battle's first frame on screen: the scene and its
// three layers built, the scene entered, one frame drawn. The first battle of the process also
// loads the map and the soldiers' animations.
void BM_BattleStart(benchmark::State& state) {
    eng::TestDriver* driver = game();
    if (driver == nullptr) {
        state.SkipWithError("no offscreen GL or no content");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        level = level % 18 + 1;
        isVirgin = false;
        currentMap = level;
        operationMode = 1;
        eng::Director::instance()->replaceScene(GameLayer::scene());
        driver->step(1);
        benchmark::DoNotOptimize(eng::Renderer::instance()->pixelAt(0, 0));
        state.PauseTiming();
        leaveBattle(driver);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleStart)->Unit(benchmark::kMillisecond)->Iterations(36)->UseRealTime();

// The determinism fingerprint of the heaviest battle: every game variable and the whole scene
// tree of level 18 with a wave on the field and the scope up.
void BM_StateHashOfABattle(benchmark::State& state) {
    eng::TestDriver* driver = game();
    if (driver == nullptr) {
        state.SkipWithError("no offscreen GL or no content");
        return;
    }
    roleHp = 1000000;
    startBattle(driver, 18);
    driver->step(61);
    driver->tap(400.0f, 260.0f);
    driver->step(12);
    long nodes = 0;
    const std::function<void(const eng::Node*)> count = [&](const eng::Node* n) {
        ++nodes;
        for (const eng::Node* c : n->children())
            count(c);
    };
    count(eng::Director::instance()->runningScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::stateHash());
    state.counters["nodes"] = static_cast<double>(nodes);
    leaveBattle(driver);
}
BENCHMARK(BM_StateHashOfABattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
