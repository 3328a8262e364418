// saveData() runs inside a frame after every hit on an enemy; GameOpenInit() runs before the
// first frame. Run from a build folder with generated assets (QM_ASSETS or <program>/assets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Engine.h"
#include "game/GameState.h"

namespace {

std::string benchStoreFolder() {
    const auto dir = std::filesystem::temp_directory_path() / "qm-app-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A fresh engine on the generated content (QM_ASSETS, else the default folder) whose store
// opens in an empty folder (nothing flushed is carried over).
void freshStore() {
    eng::Engine::shutdown();
    eng::UserDefault::setStorageDirectory(benchStoreFolder());
    if (const char* assets = std::getenv("QM_ASSETS"); assets != nullptr && *assets != '\0')
        eng::FileUtils::instance()->setSearchPaths({assets});
}

// Every save changes the values a hit changes, so each flush writes real work.
void BM_SaveData(benchmark::State& state) {
    freshStore();
    readData();
    for (auto _ : state) {
        ++dead_npc;
        ++hit_zd;
        gun_mosun[0] -= 0.0001f;
        saveData();
    }
    eng::Engine::shutdown();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// From a cold cache: the saved state and the four atlases with their texture pages.
void BM_GameOpenInit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshStore();  // the caches start empty too
        state.ResumeTiming();
        GameOpenInit();
    }
    eng::Engine::shutdown();
}
BENCHMARK(BM_GameOpenInit)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
