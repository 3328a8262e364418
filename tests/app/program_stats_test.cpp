// The real program headless with the generated content: --stats prints one line per second of
// game time, and resident memory stays flat over a long run (the driver is not left to queue
// every frame).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/StatsLines.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

const char* kProgram = QM_PROGRAM_PATH;

struct ChildRun {
    int status = -1;
    std::string out;  // its stdout
    std::string err;  // its stderr
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The test's environment for the child. Under the address sanitizer the child's freed memory
// waits in a quarantine of up to 256 MB, which would fill over a long run and hide what the
// memory test looks at: the quarantine is kept small there.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    bool asanSet = false;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
#if defined(__SANITIZE_ADDRESS__)
        if (env.back().rfind("ASAN_OPTIONS=", 0) == 0) {
            env.back() += ":quarantine_size_mb=8";
            asanSet = true;
        }
#endif
    }
#if defined(__SANITIZE_ADDRESS__)
    if (!asanSet)
        env.emplace_back("ASAN_OPTIONS=quarantine_size_mb=8");
#endif
    (void)asanSet;
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// The peak resident set (VmHWM) of a running process so far, in KB; 0 when unreadable.
long peakResidentKbOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// Runs the program with `args` and waits for it. Each line of its stdout is handed to
// `onLine` (with the child's pid) as it arrives, while the child is still running.
ChildRun run(const std::vector<std::string>& args, const qm_test::TempDir& dir,
             const std::function<void(pid_t, const std::string&)>& onLine = {}) {
    const std::string err = dir.file("err.txt");
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&files, pipeFds[0]);
    posix_spawn_file_actions_addclose(&files, pipeFds[1]);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = childEnvironment();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, kProgram, &files, nullptr, pointers(argv).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&files);
    close(pipeFds[1]);
    ChildRun r;
    if (spawned != 0) {
        close(pipeFds[0]);
        return r;
    }
    if (std::FILE* out = fdopen(pipeFds[0], "r")) {
        char* buffer = nullptr;
        size_t capacity = 0;
        for (ssize_t n; (n = getline(&buffer, &capacity, out)) > 0;) {
            std::string line(buffer, static_cast<size_t>(n));
            r.out += line;
            if (onLine)
                onLine(pid, line);
        }
        std::free(buffer);
        std::fclose(out);
    } else {
        close(pipeFds[0]);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(err);
    return r;
}

class ProgramStats : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
    }
    // A headless run of the generated content (found through QM_ASSETS) for `frames` ticks;
    // `fast` draws one tick in four.
    ChildRun headless(long frames, bool stats,
                      const std::function<void(pid_t, const std::string&)>& onLine = {},
                      bool fast = false) {
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames),
                                         "--save-dir", dir_.path()};
        if (stats)
            args.push_back("--stats");
        if (fast)
            args.push_back("--fast");
        return run(args, dir_, onLine);
    }
    qm_test::TempDir dir_;
};

TEST_F(ProgramStats, StatsPrintsOneLinePerSecondOfGameTime) {
    const auto started = std::chrono::steady_clock::now();
    const ChildRun r = headless(150, true);
    const auto ended = std::chrono::steady_clock::now();
    ASSERT_EQ(r.status, 0) << r.err;
    // The first frame's moment, on the clock this process reads too: inside the run.
    const std::vector<std::string> launch = qm_test::launchLines(r.out);
    ASSERT_EQ(launch.size(), 1u) << r.out;
    long long ns = 0;
    ASSERT_EQ(std::sscanf(launch[0].c_str(), "launch first_frame_steady_ns=%lld", &ns), 1);
    const std::chrono::steady_clock::time_point drawn{std::chrono::nanoseconds(ns)};
    EXPECT_GT(drawn, started);
    EXPECT_LT(drawn, ended);
    const std::vector<std::string> lines = qm_test::statsLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << "150 ticks: lines at 60 and 120\n" << r.out;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto fields = qm_test::statsFieldList(lines[i]);
        const std::vector<std::string>& names = qm_test::statsFieldNames();
        ASSERT_EQ(fields.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k)
            EXPECT_EQ(fields[k].first, names[k]);
        const auto f = qm_test::statsFields(lines[i]);
        EXPECT_EQ(f.at("tick"), 60.0 * static_cast<double>(i + 1));
        // The first scene shows real content: something is drawn, alive and cached.
        EXPECT_GT(f.at("fps"), 0.0);
        EXPECT_GT(f.at("draws"), 0.0);
        EXPECT_GE(f.at("quads"), f.at("draws")) << "every draw call draws at least one quad";
        EXPECT_GT(f.at("objects"), 0.0);
        EXPECT_GT(f.at("texture_bytes"), 0.0);
        EXPECT_GT(f.at("present_ms"), 0.0) << "headless frames are finished and timed";
    }

    const ChildRun quiet = headless(150, false);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(qm_test::statsLines(quiet.out).empty()) << "only with --stats";
    EXPECT_TRUE(qm_test::launchLines(quiet.out).empty()) << quiet.out;

    const ChildRun help = run({"--help"}, dir_);
    EXPECT_NE(help.out.find("--stats"), std::string::npos) << help.out;
}

TEST_F(ProgramStats, HeadlessResidentMemoryStaysFlatOverALongRun) {
    // One run, read twice while it is still running: its peak once the 600th and the 7,200th
    // tick's lines are out. Separate runs would differ by their start-up peaks alone (decoding
    // on worker threads lands differently from run to run, by more than the bound under load).
    // The run goes on past 7,200 so the second read finds it alive; the peak the kernel reports
    // at exit would not do, as it counts what the process held before it became the program.
    // Every tick runs and one in four is drawn: 1,650 drawn frames between the two reads.
    long peakAt600 = 0;
    long peakAt7200 = 0;
    const ChildRun r = headless(
        7800, true,
        [&](pid_t pid, const std::string& line) {
            if (line.rfind("stats tick=600 ", 0) == 0)
                peakAt600 = peakResidentKbOf(pid);
            if (line.rfind("stats tick=7200 ", 0) == 0)
                peakAt7200 = peakResidentKbOf(pid);
        },
        /*fast=*/true);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(qm_test::statsLines(r.out).size(), 130u);
    ASSERT_GT(peakAt600, 0) << "no peak read at tick 600";
    ASSERT_GT(peakAt7200, 0) << "no peak read at tick 7200";
    std::printf("peak resident memory: %ld KB after 600 frames, %ld KB after 7200\n", peakAt600,
                peakAt7200);
    RecordProperty("peak_kb_600", std::to_string(peakAt600));
    RecordProperty("peak_kb_7200", std::to_string(peakAt7200));
    EXPECT_LE(static_cast<double>(peakAt7200), 1.10 * static_cast<double>(peakAt600));
}

}  // namespace
