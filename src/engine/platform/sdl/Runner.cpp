/*
 * Runs the whole program from command line to exit status. Settings, script and folders are
 * checked before the surface opens, since the game's entry needs a surface, assets and sound in
 * place. One of two loops then drives the director: stepped, where script commands come before
 * each tick, or real time, which turns measured time into whole ticks. Teardown ends the
 * application first and closes the surface last.
 */
#include "engine/platform/sdl/Runner.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/sdl/EngineInput.h"
#include "engine/platform/sdl/InputScript.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

namespace eng {

namespace {

// The app's Java helper class, whose static vibRate() the game calls while under fire.
constexpr const char* kVibrateClass = "com/vorbo/quellmarks/JniTestHelper";
constexpr unsigned kVibrateMilliseconds = 150;

// Built on first use, so programOptions() can hand out defaults before runProgram() has stored the
// parsed values.
Options& options() {
    static Options o;
    return o;
}

// Returns the status so that callers can report and leave in one statement: 2 for a bad command
// line or script, 1 for other failures.
int fail(const std::string& program, const std::string& message, int status = 1) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    return status;
}

// The option wins over the QM_ASSETS variable, which wins over the folder beside the executable.
// An empty variable counts as unset.
std::string findAssets(const Options& o) {
    if (!o.assetsDir.empty())
        return o.assetsDir;
    if (const char* env = std::getenv("QM_ASSETS"); env && *env)
        return env;
    return FileUtils::executableFolder() + "/assets";
}

std::unique_ptr<AudioEngine> makeAudio(AudioChoice choice) {
    switch (choice) {
        case AudioChoice::Device:
            return SdlAudioEngine::create();
        case AudioChoice::Recording:
            return std::make_unique<RecordingAudioEngine>();
        case AudioChoice::Silent:
            break;
    }
    return std::make_unique<SilentAudioEngine>();
}

// Plays a script through the same path as real input: design coordinates become surface
// pixels and go to the GL view.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, EngineInput& input, SdlPlatform& platform,
                 std::string shotDir)
        : commands_(std::move(commands)),
          input_(input),
          platform_(platform),
          shotDir_(std::move(shotDir)) {}

    // Runs the commands due at `tick`; false when one of them asks to quit.
    bool run(long tick) {
        bool keepGoing = true;
        // Commands must be sorted by tick, as the parser returns them, because next_ only moves
        // forward. The test is <= so that a command whose tick has already passed still runs
        // instead of blocking those behind it.
        while (next_ < commands_.size() && commands_[next_].tick <= tick) {
            // apply() stands left of && so that it runs even after a quit. With a quit and then a
            // screenshot both at tick 10, the screenshot is still requested before run() returns
            // false.
            keepGoing = apply(commands_[next_++]) && keepGoing;
        }
        return keepGoing;
    }

private:
    void touch(void (EngineInput::*phase)(int, const int[], const float[], const float[]), int id,
               float x, float y) {
        // EngineInput expects surface pixels with y down, while scripts use design coordinates
        // with y up. The GL view converts back, so scripted touches pass through the same
        // conversion as real ones.
        const Point px = GLView::instance()->designToFrame(Point{x, y});
        (input_.*phase)(1, &id, &px.x, &px.y);
    }

    bool apply(const ScriptCommand& c) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            // Press and lift both arrive before the same tick, always as touch 0; a script that
            // needs a held touch uses Press and Release.
            case Kind::Tap:
                touch(&EngineInput::touchesBegan, 0, c.x, c.y);
                touch(&EngineInput::touchesEnded, 0, c.x, c.y);
                break;
            case Kind::Press:
                touch(&EngineInput::touchesBegan, c.touchId, c.x, c.y);
                break;
            case Kind::Move:
                touch(&EngineInput::touchesMoved, c.touchId, c.x, c.y);
                break;
            case Kind::Release:
                touch(&EngineInput::touchesEnded, c.touchId, c.x, c.y);
                break;
            case Kind::Back:
                input_.backKey();
                break;
            case Kind::Tilt:
                // Only sets the tilt; the reading goes out with dispatchTilt(), which runStepped()
                // calls after the script.
                platform_.setScriptedTilt(c.x, c.y);
                break;
            case Kind::Screenshot: {
                std::string name = c.name;
                if (!name.ends_with(".png"))
                    name += ".png";
                Renderer::instance().requestScreenshot(shotDir_ + "/" + name);
                break;
            }
            case Kind::Quit:
                return false;
        }
        return true;
    }

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    EngineInput& input_;
    SdlPlatform& platform_;
    std::string shotDir_;
};

// One drawn tick at a time: headless runs, scripted or counted windowed runs.
void runStepped(const Options& o, SdlPlatform& platform, ScriptPlayer& script) {
    Director* director = Director::instance();
    // A negative frame count means no limit; with 3, ticks 0, 1 and 2 run.
    for (long tick = 0; o.frames < 0 || tick < o.frames; ++tick) {
        if (!platform.pumpEvents())
            break;
        // A quit ends the loop before its tick runs, so nothing more is drawn.
        if (!script.run(tick))
            break;
        platform.dispatchTilt();
        director->tick();
        platform.presentFrame();
        if (director->hasEnded())
            break;
    }
}

// Real time: as many fixed ticks as the clock calls for, then one drawn frame (vsync paces it).
void runRealTime(SdlPlatform& platform) {
    Director* director = Director::instance();
    double last = platform.realSeconds();
    double pending = 0.0;
    while (!director->hasEnded()) {
        if (!platform.pumpEvents())
            break;
        const double now = platform.realSeconds();
        const double interval = director->animationInterval();
        // Caps the backlog so that a long stall is not replayed in full. If the limit were 5 steps
        // of 0.02 s, a 3 s stall would leave 0.1 s to run.
        pending = std::fmin(pending + (now - last), interval * Director::kMaxStepsPerFrame);
        last = now;
        if (platform.inBackground() || !director->isAnimating()) {
            // The null pointer leaves the event in the queue for pumpEvents(); the timeout lets
            // the loop look again at least about every 100 ms.
            SDL_WaitEventTimeout(nullptr, 100);
            // Forgets the backlog, so the game does not catch up on paused time when it resumes.
            pending = 0.0;
            continue;
        }
        // One accelerometer reading per tick the director is about to run.
        const auto steps = static_cast<int>(std::floor(pending / interval + 1e-6));
        for (int i = 0; i < steps; ++i)
            platform.dispatchTilt();
        director->mainLoop(steps * interval);
        // Keeps the part of a tick not yet run: with 0.05 s pending and steps of 0.02 s, 2 ticks
        // run and 0.01 s stays. The 1e-6 above lets a ratio just under a whole number, through
        // rounding, count as that number, so pending can end a hair below zero.
        pending -= steps * interval;
        platform.presentFrame();
    }
}

}  // namespace

const Options& programOptions() {
    return options();
}

int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry) {
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "quellmarks";
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed)
        return fail(program, error, 2);
    // Stored before the game's entry is called, so the game can read programOptions() while it
    // launches. From here on o refers to the stored copy.
    options() = *parsed;
    const Options& o = options();
    if (o.help) {
        std::fputs(optionsHelp(program).c_str(), stdout);
        return 0;
    }

    const std::string assets = findAssets(o);
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined gives false instead of an
    // exception, and ends in the same message as a missing folder.
    if (!std::filesystem::is_directory(assets, ec)) {
        return fail(program, "no assets folder at '" + assets + "' (give one with --assets DIR)");
    }
    std::vector<ScriptCommand> commands;
    // Loaded before the surface opens, so a bad script fails without showing a window.
    if (!o.scriptFile.empty()) {
        auto loaded = loadInputScript(o.scriptFile, error);
        if (!loaded)
            return fail(program, error, 2);
        commands = std::move(*loaded);
    }
    const std::string shotDir = o.screenshotDir.empty() ? "." : o.screenshotDir;
    if (!o.screenshotDir.empty()) {
        std::filesystem::create_directories(shotDir, ec);
        // The folder's existence decides, not the result of creating it, so one that was already
        // there is fine.
        if (!std::filesystem::is_directory(shotDir)) {
            return fail(program, "cannot create the screenshot folder '" + shotDir + "'");
        }
    }

    FileUtils::instance().setSearchPaths({assets});
    if (!o.saveDir.empty())
        UserDefault::setStorageDirectory(o.saveDir);
    // Switched before the game launches, so its first reading of the clock is already virtual
    // time.
    if (o.headless)
        Clock::instance()->setVirtual(true);

    EngineInput input;
    // The platform holds a pointer to input, so input is declared first and destroyed after it.
    SdlPlatform platform(&input);
    SurfaceConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.headless = o.headless;
    if (!platform.openSurface(config, error))
        return fail(program, error);
    AudioEngine::setInstance(makeAudio(platform.audioChoice()));
    // The phone's vibration becomes a gamepad rumble on the desktop (nothing without a pad).
    JniBridge::registerStandIn(kVibrateClass, "vibRate", "()V",
                               [&platform] { platform.rumble(kVibrateMilliseconds); });

    // The size comes from the platform, not from the options, because the opened surface can
    // differ from the requested size, as in fullscreen.
    if (!entry(platform.surfaceWidth(), platform.surfaceHeight())) {
        AudioEngine::setInstance(nullptr);
        return fail(program, "the game did not start");
    }

    Director::instance()->frameStats().setLogging(o.stats);
    ScriptPlayer script(std::move(commands), input, platform, shotDir);
    // A frame limit or a script forces stepped mode even in a window, because both count single
    // ticks from 0.
    if (o.headless || o.frames >= 0 || !o.scriptFile.empty()) {
        runStepped(o, platform, script);
        // The demo and CI look at the last frame.
        if (o.headless && !o.screenshotDir.empty())
            Renderer::instance().saveScreenshot(shotDir + "/final.png");
    } else {
        runRealTime(platform);
    }

    destroyApplication();
    JniBridge::clearStandIns();
    AudioEngine::setInstance(nullptr);
    UserDefault::instance()->flush();
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds check for leaks here, while the GL driver is still loaded: after it
    // unloads itself its allocations can no longer be told apart from ours.
    __lsan_do_leak_check();
#endif
    platform.closeSurface();
    return 0;
}

}  // namespace eng

namespace eng {

// Wraps the factory in a SurfaceEntry, which selects the other overload. Capturing it by reference
// is enough because the entry is used only during this call.
int runProgram(int argc, const char* const argv[], const ApplicationFactory& factory) {
    return runProgram(argc, argv, SurfaceEntry([&factory](int width, int height) {
                          return surfaceCreated(width, height, factory);
                      }));
}

}  // namespace eng
