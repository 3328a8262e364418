// Kills a process that flushes the store in a loop, at random moments, and checks after each kill
// that the file opens and holds one whole completed flush: never a mix, never a lost flush.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/resources/UserDefault.h"

#include "engine/testing/EngineReset.h"
#include "helpers/TempDir.h"
#include "helpers/store_kill_keys.h"

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
};

Child spawnChild(const std::string& dir) {
    Child child;
    int fds[2];
    if (pipe(fds) != 0) {
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = QM_STORE_KILL_CHILD;
    char* argv[] = {program.data(), const_cast<char*>(dir.c_str()), nullptr};
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.out = fds[0];
    return child;
}

// Every flush number the child reported, in order; the last one is the newest.
std::vector<std::int64_t> drain(int fd) {
    std::vector<std::int64_t> reported;
    std::int64_t n = 0;
    std::size_t have = 0;
    char* bytes = reinterpret_cast<char*>(&n);
    for (;;) {
        ssize_t r = read(fd, bytes + have, sizeof n - have);
        if (r <= 0) {
            break;
        }
        have += static_cast<std::size_t>(r);
        if (have == sizeof n) {
            reported.push_back(n);
            have = 0;
        }
    }
    return reported;
}

}  // namespace

TEST(StoreKill, EveryKillLeavesOneWholeCompletedFlush) {
    qm_test::TempDir dir("qm-store-kill");
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill moments spread from during start-up to deep into the flushing loop.
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    const auto& keys = qm_test::killTestKeys();

    long long stored = 0;  // the flush the file held after the previous kill; 0 = none yet
    long long totalReported = 0;
    int runsWithFlushes = 0;
    const int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Child child = spawnChild(dir.path());
        ASSERT_GT(child.pid, 0);
        std::vector<std::int64_t> reported;
        if (run % 2 == 1) {
            // Every other run counts from the child's first flush, so the kills land among
            // flushes however long the start-up takes (sanitizer builds start slowly).
            pollfd ready{child.out, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the child never flushed";
            std::int64_t n = 0;
            ASSERT_EQ(read(child.out, &n, sizeof n), static_cast<ssize_t>(sizeof n));
            reported.push_back(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status;
        for (std::int64_t n : drain(child.out)) {
            reported.push_back(n);
        }
        close(child.out);
        totalReported += static_cast<long long>(reported.size());
        runsWithFlushes += !reported.empty();

        // The child counts on from what the file held; a flush it finished but had not yet
        // reported may also have committed.
        long long lastCompleted = reported.empty() ? stored : reported.back();
        eng::testing::restartEngine(dir.path());
        const eng::UserDefault& store = *eng::UserDefault::instance();
        long long first = qm_test::readFlushNumber(store, 0);
        for (std::size_t i = 1; i < keys.size(); ++i) {
            ASSERT_EQ(qm_test::readFlushNumber(store, i), first)
                << "key " << keys[i] << " is from another flush than " << keys[0];
        }
        long long held = first == -1 ? 0 : first;  // all keys absent: no flush yet
        EXPECT_TRUE(held == lastCompleted || held == lastCompleted + 1)
            << "the file holds flush " << held << ", the last completed one was " << lastCompleted;
        stored = held;
    }
    eng::testing::restartEngine();

    // Nothing was ever kept aside as corrupt.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
            << entry.path();
    }
    // The kills must have landed among flushes for the test to mean anything.
    EXPECT_GE(runsWithFlushes, kRuns / 2);
    std::printf("[ kill test ] %d runs, %lld flushes reported, %d runs killed mid-loop\n", kRuns,
                totalReported, runsWithFlushes);
}
