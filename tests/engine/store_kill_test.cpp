// Kills a process that flushes the store in a loop, at moments drawn from a seed, and checks after
// each kill that the file opens and holds one whole completed flush: never a mix, never a lost
// flush. The kills land during start-up, among flushes, and inside the checkpoints that the
// store's worker runs beside the flushes: there the child stops after a drawn number of pages,
// so every such kill lands inside a checkpoint however the machine is loaded. QM_KILL_SEED=N
// replays a run's draws (the seed is printed).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/UserDefault.h"

#include "engine/testing/EngineReset.h"
#include "helpers/store_child.h"
#include "helpers/store_kill_keys.h"
#include "helpers/store_kill_vfs.h"
#include "support/TempDir.h"

namespace {

// What the child wrote on its stdout: flush numbers and checkpoint markers, in order.
struct Reports {
    std::vector<std::int64_t> flushes;
    std::int64_t lastMarker = 0;  // 0: no checkpoint seen
    bool checkpointStopped = false;

    void add(std::int64_t n) {
        if (n > 0) {
            flushes.push_back(n);
        } else {
            lastMarker = n;
            checkpointStopped = checkpointStopped || n == qm_test::kCheckpointStopped;
        }
    }
};

// Reads one report; false at the end of the stream.
bool readReport(int fd, std::int64_t& n) {
    std::size_t have = 0;
    char* bytes = reinterpret_cast<char*>(&n);
    while (have < sizeof n) {
        ssize_t r = read(fd, bytes + have, sizeof n - have);
        if (r <= 0) {
            return false;
        }
        have += static_cast<std::size_t>(r);
    }
    return true;
}

enum class KillMoment { FromStart, AmongFlushes, InCheckpoint };

}  // namespace

TEST(StoreKill, EveryKillLeavesOneWholeCompletedFlush) {
    qm_test::TempDir dir("qm-store-kill");
    const char* given = std::getenv("QM_KILL_SEED");
    const unsigned seed = given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                                           : std::random_device{}();
    std::printf("[ kill test ] seed %u (QM_KILL_SEED=%u replays the draws)\n", seed, seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill moments spread from during start-up to deep into the flushing loop.
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    // The checkpoint page after which the child stops (a checkpoint writes a few).
    std::uniform_int_distribution<int> stopPage(1, 4);
    const auto& keys = qm_test::killTestKeys();

    long long stored = 0;  // the flush the file held after the previous kill; 0 = none yet
    long long totalReported = 0;
    int runsWithFlushes = 0;
    int checkpointRuns = 0;
    int killsInCheckpoint = 0;
    const int kRuns = 60;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto moment = static_cast<KillMoment>(run % 3);
        qm_test::StoreChild child(
            moment == KillMoment::InCheckpoint
                ? std::vector<std::string>{dir.path(), std::to_string(stopPage(random))}
                : std::vector<std::string>{dir.path()});
        ASSERT_TRUE(child.running());
        Reports reports;
        if (moment != KillMoment::FromStart) {
            // Counted from the child's first flush or checkpoint, so the kills land there
            // however long the start-up takes (sanitizer builds start slowly).
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (;;) {
                ASSERT_TRUE(std::chrono::steady_clock::now() < deadline &&
                            child.waitForOutput(20000))
                    << (moment == KillMoment::InCheckpoint ? "no checkpoint came"
                                                           : "the child never flushed");
                std::int64_t n = 0;
                ASSERT_TRUE(readReport(child.out(), n));
                reports.add(n);
                if (moment == KillMoment::AmongFlushes ? n > 0 : reports.checkpointStopped) {
                    break;
                }
            }
        }
        if (moment != KillMoment::InCheckpoint) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        }
        int status = 0;
        ASSERT_TRUE(child.killAndReap(status));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status;
        for (std::int64_t n = 0; readReport(child.out(), n);) {
            reports.add(n);
        }
        totalReported += static_cast<long long>(reports.flushes.size());
        runsWithFlushes += !reports.flushes.empty();
        if (moment == KillMoment::InCheckpoint) {
            ++checkpointRuns;
            // Killed after a page write of the checkpoint and before its file sync.
            killsInCheckpoint += reports.lastMarker == qm_test::kCheckpointStopped;
        }

        // The child counts on from what the file held; a flush it finished but had not yet
        // reported may also have committed.
        long long lastCompleted = reports.flushes.empty() ? stored : reports.flushes.back();
        eng::testing::restartEngine(dir.path());
        ::testing::internal::CaptureStderr();
        const eng::UserDefault& store = *eng::UserDefault::instance();
        std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings, "");
        EXPECT_TRUE(store.isPersistent());
        long long first = qm_test::readFlushNumber(store, 0);
        for (std::size_t i = 1; i < keys.size(); ++i) {
            ASSERT_EQ(qm_test::readFlushNumber(store, i), first)
                << "key " << keys[i] << " is from another flush than " << keys[0];
        }
        long long held = first == -1 ? 0 : first;  // all keys absent: no flush yet
        EXPECT_TRUE(held == lastCompleted || held == lastCompleted + 1)
            << "the file holds flush " << held << ", the last completed one was " << lastCompleted;
        stored = held;
        // The next child works on the file alone.
        eng::testing::restartEngine();
    }
    eng::testing::restartEngine();

    // Nothing was ever kept aside as corrupt.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
            << entry.path();
    }
    // The kills must have landed among flushes and inside checkpoints for the test to mean
    // anything: two runs in three wait for a flush first, and every checkpoint run stops inside.
    EXPECT_GE(runsWithFlushes, 2 * kRuns / 3);
    EXPECT_EQ(killsInCheckpoint, checkpointRuns);
    std::printf(
        "[ kill test ] %d runs, %lld flushes reported, %d runs killed mid-loop, %d of %d "
        "checkpoint runs killed inside the checkpoint\n",
        kRuns, totalReported, runsWithFlushes, killsInCheckpoint, checkpointRuns);
}
