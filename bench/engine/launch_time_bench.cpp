// Launch to first drawn frame, headless: the real start-up path (offscreen surface,
// renderer-initialisation entry, onLaunch, the port's frame loop) with an application that
// loads four 2048 x 2048 atlases and shows a sprite of each. The parent process writes the atlases
// once, then starts itself several times and reports the median and spread.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GL.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QuadRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

// Launch time is measured by one executable playing two parts, picked in main by a "--child"
// argument. The parent writes the atlas files, then for each run forks and executes itself with
// standard output going into a pipe. The child opens its surface, lets LaunchApp build the scene
// and runs one loop tick, in which FirstFrameProbe prints the elapsed time. The parent parses that
// line and separately times the process from before the fork until it has been reaped.
constexpr int kSide = 2048;
// Has to divide kSide evenly: 2048 / 256 gives 8 cells a side, so 64 frames a page.
constexpr int kCell = 256;
constexpr int kAtlases = 4;

// Set on entry to main, so after exec the child counts from its own start; process creation and
// library loading show up only in the parent's wall time.
Clock::time_point gStart;

// An atlas page of 64 frames: shaded discs on transparency, some with grain, like painted UI.
void writeAtlas(const std::string& dir, int index) {
    // Zero filled, so whatever the discs leave untouched stays fully transparent.
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4, 0);
    // A fixed seed per page gives identical pixels in each run of the bench, while the pages
    // differ from one another.
    uint32_t seed = 7u + index;
    std::string frames;
    for (int cy = 0; cy < kSide / kCell; ++cy) {
        for (int cx = 0; cx < kSide / kCell; ++cx) {
            const bool grain = (cx + cy + index) % 4 == 0;
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    // 127.5 is the middle of pixels 0 to 255. With radius 120, x = 8 on the middle
                    // row is just inside (u about -0.996) and x = 7 just outside, so neighbouring
                    // discs never touch.
                    const float u = (x - 127.5f) / 120.0f, v = (y - 127.5f) / 120.0f;
                    const float d = u * u + v * v;
                    if (d > 1.0f)
                        continue;
                    // Unsigned arithmetic wraps by definition. The top four bits give noise of 0
                    // to 15.
                    seed = seed * 1664525u + 1013904223u;
                    const int noise = grain ? static_cast<int>(seed >> 28) : 0;
                    uint8_t* p =
                        &px[(static_cast<size_t>(cy * kCell + y) * kSide + cx * kCell + x) * 4];
                    // The channels cannot overflow a byte: red peaks at 80 + 100 + 15 = 195, and
                    // blue goes no lower than 60 - 40 = 20.
                    p[0] = static_cast<uint8_t>(80 + 100 * (1 - d) + noise);
                    p[1] = static_cast<uint8_t>(90 + 60 * u + noise);
                    p[2] = static_cast<uint8_t>(60 + 40 * v + noise);
                    p[3] = 255;
                }
            }
            char entry[512];
            // Names are page, column, row: f0_1_1.png is the rectangle at 256,256 of page 0.
            // onLaunch looks frames up by this pattern, so the two must change together.
            std::snprintf(entry, sizeof entry,
                          "<key>f%d_%d_%d.png</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}"
                          "</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
                          "<false/><key>sourceSize</key><string>{%d,%d}</string></dict>\n",
                          index, cx, cy, cx * kCell, cy * kCell, kCell, kCell, kCell, kCell);
            frames += entry;
        }
    }
    const std::string png = "atlas" + std::to_string(index) + ".png";
    eng::writePng(dir + "/" + png, kSide, kSide, px.data());
    std::ofstream plist(dir + "/atlas" + std::to_string(index) + ".plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
             "<key>frames</key><dict>\n"
          << frames
          << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
             "<key>textureFileName</key><string>"
          << png << "</string></dict></dict></plist>\n";
}

// The last node of the first frame: finishes the frame's GL work and prints the time.
class FirstFrameProbe : public eng::Node {
public:
    void draw() override {
        // One result line per process, however often the node is drawn.
        if (done_)
            return;
        done_ = true;
        // Batched quads must reach GL first; glFinish then waits for them, so the time covers
        // finished drawing rather than queued commands.
        eng::QuadRenderer::instance()->flush();
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - gStart).count();
        std::printf("first-frame-ms %.1f\n", ms);
        // Standard output is a pipe here and therefore block buffered; flushing sends the line
        // before shutdown begins.
        std::fflush(stdout);
    }

private:
    bool done_ = false;
};

class LaunchApp : public eng::Application {
public:
    bool onLaunch() override {
        eng::Director* director = eng::Director::instance();
        director->setOpenGLView(eng::GLView::instance());
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        eng::Scene* scene = eng::Scene::create();
        std::vector<std::string> lists;
        for (int i = 0; i < kAtlases; ++i) {
            lists.push_back("atlas" + std::to_string(i) + ".plist");
        }
        // As the game starts: the pages decode side by side, then the atlases load in order.
        eng::SpriteFrameCache::instance()->preloadTexturePages(lists);
        for (int i = 0; i < kAtlases; ++i) {
            const std::string& name = lists[i];
            if (!eng::SpriteFrameCache::instance()->addSpriteFramesWithFile(name))
                return false;
            // One frame from each page, such as f2_1_1.png for the third, so the first frame needs
            // all the textures.
            eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(
                std::string(1, 'f').append(std::to_string(i)).append("_1_1.png"));
            if (!s)
                return false;
            // Gives x = 100, 300, 500 and 700, all inside the 800 wide design area.
            s->setPosition(100.0f + 200 * i, 240);
            scene->addChild(s);
        }
        // The high z-order places the probe after the sprites, so their quads are already queued
        // when it flushes. The release gives up the reference from new, leaving the scene as
        // owner.
        auto* probe = new FirstFrameProbe();
        scene->addChild(probe, 1000);
        probe->release();
        director->runWithScene(scene);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
};

// What a headless program does up to its first frame: offscreen surface, renderer-initialisation
// entry, one tick of the port's frame loop.
int child(const std::string& dir) {
    eng::FileUtils::instance()->setSearchPaths({dir});
    // Affects the engine's clock only; the measurement reads steady_clock through the local Clock
    // alias.
    eng::Clock::instance()->setVirtual(true);
    eng::EngineInput input;
    eng::SdlPlatform platform(&input);
    eng::SurfaceConfig config;
    config.headless = true;
    std::string error;
    if (!platform.openSurface(config, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!eng::surfaceCreated(platform.surfaceWidth(), platform.surfaceHeight(),
                             [] { return std::make_unique<LaunchApp>(); })) {
        return 1;
    }
    eng::FrameLoopConfig loop;
    loop.stepped = true;
    loop.maxTicks = 1;
    eng::runFrameLoop(platform, loop);
    // The application goes while the surface is still open.
    eng::destroyApplication();
    platform.closeSurface();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    gStart = Clock::now();
    if (argc == 3 && std::string(argv[1]) == "--child")
        return child(argv[2]);
    // Text that is not a number becomes 0 in atoi and is raised to one run, so the result vectors
    // are never empty.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The process id keeps simultaneous benches out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm-launch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < kAtlases; ++i)
        writeAtlas(dir.string(), i);
    uintmax_t bytes = 0;
    for (int i = 0; i < kAtlases; ++i)
        bytes += std::filesystem::file_size(dir / ("atlas" + std::to_string(i) + ".png"));
    std::printf("atlases: %d x %dx%d PNG, %.1f MB on disk\n", kAtlases, kSide, kSide,
                static_cast<double>(bytes) / 1e6);

    std::vector<double> firstFrame, wall;
    for (int r = 0; r < runs; ++r) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const auto t0 = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            // Runs this same binary whatever path or working directory it was started from.
            execl("/proc/self/exe", argv[0], "--child", dir.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips flushing the stdio buffers copied by fork,
            // which could print the parent's pending text twice.
            _exit(127);
        }
        // While the parent held this write end open, the read loop below would never see end of
        // file.
        close(fds[1]);
        std::string out;
        char buf[256];
        // Draining the pipe before waitpid matters: a child blocked on a full pipe would never
        // exit.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            out.append(buf, n);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const double total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        double ms = 0;
        // The result must open the output, and any non-zero status, from an exit code or a signal,
        // rejects the run.
        if (std::sscanf(out.c_str(), "first-frame-ms %lf", &ms) != 1 || status != 0) {
            std::fprintf(stderr, "run %d failed (status %d): %s\n", r, status, out.c_str());
            return 1;
        }
        firstFrame.push_back(ms);
        wall.push_back(total);
    }
    std::filesystem::remove_all(dir);
    // Sorts its own copy. An even count takes the upper middle value: of 4 runs, the third
    // smallest.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("launch to first drawn frame: median %.1f ms, min %.1f, max %.1f (%d runs)\n",
                median(firstFrame), *std::min_element(firstFrame.begin(), firstFrame.end()),
                *std::max_element(firstFrame.begin(), firstFrame.end()), runs);
    std::printf("whole process (fork to exit): median %.1f ms\n", median(wall));
    return 0;
}
