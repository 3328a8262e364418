// Cost of the key/value store's flush, which the game runs inside a frame after every hit on an
// enemy: the full save of about 70 keys. Runs on the real disk in a temporary folder.
//
// The game flushes at most once a frame (16.7 ms); the spaced runs leave 1 ms between flushes,
// which is when the store's worker folds the log into the file. The back-to-back runs give it
// no such time and show the cost of the bound on the log's length. On a machine busy with other
// work, a run under `chrt -f 20` keeps their time slices (4 ms each) out of the flush times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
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
    auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    auto over = [&](double limit) {
        return static_cast<double>(micros.end() -
                                   std::upper_bound(micros.begin(), micros.end(), limit));
    };
    // Flushes a frame would notice: a sync of the log or the file on the game's thread.
    state.counters["over_1ms"] = over(1000.0);
    state.counters["over_2ms"] = over(2000.0);
}

// One flush after `changed` of the 70 keys took new values (state.range(0)), state.range(1)
// microseconds after the previous one (not timed).
void BM_StoreFlush(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    const auto gap = std::chrono::microseconds(state.range(1));
    std::string dir = makeTempDir();
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("save_key_" + std::to_string(i));
    }
    std::vector<double> micros;
    std::uintmax_t longestLog = 0;
    {
        eng::UserDefault store(dir);
        const std::string log = store.filePath() + "-wal";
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
            std::error_code ec;
            longestLog = std::max(longestLog, std::filesystem::file_size(log, ec));
            if (gap.count() > 0) {
                std::this_thread::sleep_for(gap);
            }
        }
    }
    std::filesystem::remove_all(dir);
    percentiles(state, micros);
    state.counters["log_max_kb"] = static_cast<double>(longestLog) / 1024.0;
}
BENCHMARK(BM_StoreFlush)
    ->ArgNames({"changed", "gap_us"})
    ->Args({70, 1000})
    ->Args({2, 1000})
    ->Args({70, 0})
    ->Args({2, 0})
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
