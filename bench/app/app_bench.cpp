// saveData() runs inside a frame after every hit on an enemy; GameOpenInit() runs before the
// first frame. Run from a build folder with generated assets (QM_ASSETS or <program>/assets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameState.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"

namespace {

std::string benchStoreFolder() {
    const auto dir = std::filesystem::temp_directory_path() / "qm-app-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Every save changes the values a hit changes, so each flush writes real work.
void BM_SaveData(benchmark::State& state) {
    eng::UserDefault::resetForTests(benchStoreFolder());
    readData();
    for (auto _ : state) {
        ++dead_npc;
        ++hit_zd;
        gun_mosun[0] -= 0.0001f;
        saveData();
    }
    eng::UserDefault::destroyInstance();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// From a cold cache: the saved state and the four atlases with their texture pages.
void BM_GameOpenInit(benchmark::State& state) {
    eng::UserDefault::resetForTests(benchStoreFolder());
    for (auto _ : state) {
        state.PauseTiming();
        eng::SpriteFrameCache::instance()->removeSpriteFrames();
        eng::TextureCache::instance().removeAllTextures();
        eng::UserDefault::resetForTests(benchStoreFolder());
        state.ResumeTiming();
        GameOpenInit();
    }
    eng::UserDefault::destroyInstance();
}
BENCHMARK(BM_GameOpenInit)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
