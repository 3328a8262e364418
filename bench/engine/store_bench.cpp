// Cost of the key/value store's flush, which the game runs inside a frame after every hit on an
// enemy: the full save of about 70 keys. Runs on the real disk in a temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/UserDefault.h"

namespace {

constexpr int kKeys = 70;

std::string makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qm-store-bench-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

// Writes the game's save shape: ints, floats and two bools, all set to values derived from n.
// changed keys get a value new to them; the rest are rewritten unchanged.
void save(eng::UserDefault& store, const std::vector<std::string>& keys, int n, int changed) {
    for (int i = 0; i < kKeys; ++i) {
        int value = i < changed ? n : 0;
        if (i < 12) {
            store.setFloatForKey(keys[i], static_cast<float>(value) * 0.001f);
        } else if (i < 14) {
            store.setBoolForKey(keys[i], (value & 1) != 0);
        } else {
            store.setIntegerForKey(keys[i], value);
        }
    }
}

void percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    // Flushes slower than 1 ms: the checkpoints that fold the log into the file and sync it.
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// One flush after `changed` of the 70 keys took new values (state.range(0)).
void BM_StoreFlush(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    std::string dir = makeTempDir();
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("save_key_" + std::to_string(i));
    }
    std::vector<double> micros;
    {
        eng::UserDefault store(dir);
        save(store, keys, 1, kKeys);
        store.flush();
        int n = 2;
        for (auto _ : state) {
            save(store, keys, n++, changed);
            auto start = std::chrono::steady_clock::now();
            store.flush();
            auto end = std::chrono::steady_clock::now();
            double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
        }
    }
    std::filesystem::remove_all(dir);
    percentiles(state, micros);
}
BENCHMARK(BM_StoreFlush)
    ->Arg(70)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

// Setting the 70 keys without flushing: the in-memory part of a save.
void BM_StoreSetAll(benchmark::State& state) {
    std::string dir = makeTempDir();
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("save_key_" + std::to_string(i));
    }
    {
        eng::UserDefault store(dir);
        int n = 0;
        for (auto _ : state) {
            save(store, keys, ++n, kKeys);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
