// The game's launch, from the moment it is started to its menu's first presented frame: the
// built program runs headless for one frame on a fresh save folder (a first launch, which also
// writes the first-run defaults), several times; the median and spread are printed. The program
// says when it presented its first frame (--stats), on the monotonic clock this process reads
// too, so the time includes loading the program and its libraries.
// Usage: game_launch_bench [runs (default 10)]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    double firstFrameMs = 0;
    double exitMs = 0;
};

// One run of the program with a save folder of its own; false with a line on stderr when it
// failed or never said it had drawn.
bool launchOnce(const std::string& saves, Launch& result) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(QM_PROGRAM, QM_PROGRAM, "--headless", "--frames", "1", "--stats", "--date",
              "2025-06-01", "--save-dir", saves.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = Clock::now();
    const size_t at = out.find("launch first_frame_steady_ns=");
    long long ns = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
        std::sscanf(out.c_str() + at, "launch first_frame_steady_ns=%lld", &ns) != 1) {
        std::fprintf(stderr, "the program failed (status %d) or drew nothing:\n%s\n", status,
                     out.c_str());
        return false;
    }
    const Clock::time_point drawn{std::chrono::nanoseconds(ns)};
    result.firstFrameMs = std::chrono::duration<double, std::milli>(drawn - t0).count();
    result.exitMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void report(const char* what, const std::vector<double>& v) {
    std::printf("%s: median %.1f ms, min %.1f, max %.1f (%zu runs)\n", what, median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()),
                v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto root =
        std::filesystem::temp_directory_path() / ("qm-game-launch-" + std::to_string(getpid()));
    std::vector<double> firstFrame, exit;
    for (int r = 0; r < runs; ++r) {
        const auto saves = root / std::to_string(r);
        std::filesystem::create_directories(saves);
        Launch launch;
        if (!launchOnce(saves.string(), launch)) {
            std::filesystem::remove_all(root);
            return 1;
        }
        firstFrame.push_back(launch.firstFrameMs);
        exit.push_back(launch.exitMs);
    }
    std::filesystem::remove_all(root);
    std::printf("program: %s\n", QM_PROGRAM);
    report("start to the menu's first presented frame", firstFrame);
    report("start to exit (one frame, then shut down)", exit);
    return 0;
}
