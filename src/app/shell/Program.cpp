#include "app/shell/Program.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/bot/Autoplayer.h"
#include "app/shell/ContentCheck.h"
#include "app/shell/DesktopControls.h"
#include "app/shell/GameIdentity.h"
#include "app/shell/InputRecorder.h"
#include "app/shell/InputScript.h"
#include "app/shell/Locations.h"
#include "app/shell/ScriptPlayer.h"
#include "app/shell/StandIns.h"
#include "app/shell/StateHash.h"
#include "app/tour/Tour.h"
#include "app/tour/TourRun.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/Identity.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/sdl/EngineInput.h"
#include "engine/platform/sdl/FrameLoop.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SurfaceEntry.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"

namespace shell {

namespace {

Options& options() {
    static Options o;
    return o;
}

int fail(const std::string& program, const std::string& message, int status = 1) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    return status;
}

std::unique_ptr<eng::AudioEngine> makeAudio(eng::AudioChoice choice) {
    switch (choice) {
        case eng::AudioChoice::Device:
            return std::make_unique<eng::AudioEngine>(std::make_unique<eng::SdlMixerBackend>());
        case eng::AudioChoice::Recording:
            return eng::AudioEngine::recording();
        case eng::AudioChoice::Silent:
            break;
    }
    return std::make_unique<eng::AudioEngine>();
}

}  // namespace

const Options& programOptions() {
    return options();
}

int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry) {
    const eng::Identity& identity = gameIdentity();
    eng::setIdentity(identity);
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : identity.name;
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed)
        return fail(program, error, 2);
    options() = *parsed;
    const Options& o = options();
    if (o.help) {
        std::fputs(optionsHelp(program).c_str(), stdout);
        return 0;
    }
    if (!o.tourDir.empty() && !tour::setUpTourRun(options(), error))
        return fail(program, error);
    // The tour's saved game lives as long as this run.
    struct TourStore {
        ~TourStore() {
            if (!options().tourDir.empty())
                tour::removeTourStore(options());
        }
    } tourStore;

    const std::string assets = assetsFolder(o);
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        return fail(program, "no assets folder at '" + assets + "' (give one with --assets DIR)");
    }
    if (const auto incomplete = checkContentFolder(assets))
        return fail(program, *incomplete);
    std::vector<ScriptCommand> commands;
    if (!o.scriptFile.empty()) {
        auto loaded = loadInputScript(o.scriptFile, error);
        if (!loaded)
            return fail(program, error, 2);
        commands = std::move(*loaded);
    }
    const std::string shotDir = o.screenshotDir.empty() ? "." : o.screenshotDir;
    if (!o.screenshotDir.empty()) {
        std::filesystem::create_directories(shotDir, ec);
        if (!std::filesystem::is_directory(shotDir)) {
            return fail(program, "cannot create the screenshot folder '" + shotDir + "'");
        }
    }

    eng::FileUtils::instance()->setSearchPaths({assets});
    if (const std::string saves = saveFolder(o); !saves.empty())
        eng::UserDefault::setStorageDirectory(saves);
    if (o.headless)
        eng::Clock::instance()->setVirtual(true);
    if (o.date && o.headless) {
        // A headless run on a set date starts at noon of that day whatever the hour now, so the
        // same input plays the same game: the battle seeds its soldiers from the clock.
        eng::Clock::instance()->setMilliseconds(eng::localNoonMillis(*o.date));
    } else if (o.date) {
        eng::Clock::instance()->moveToDate(*o.date);
    }

    // The atlas pages are most of the start-up: they decode while the window and GL open.
    prefetchAtlasPages();
    eng::EngineInput input;
    eng::SdlPlatform platform(&input);
    platform.setPadControls(desktopControls());
    // Every way out shuts the engine down before the platform closes the GL context, so the
    // engine's textures, programs and buffers are deleted in the context that made them.
    struct EngineShutdown {
        ~EngineShutdown() { eng::Engine::shutdown(); }
    } engineShutdown;
    eng::SurfaceConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.headless = o.headless;
    config.title = identity.windowTitle;
    if (!platform.openSurface(config, error))
        return fail(program, error);
    eng::AudioEngine::setInstance(makeAudio(platform.audioChoice()));
    registerStandIns(platform);

    if (!entry(platform.surfaceWidth(), platform.surfaceHeight()))
        return fail(program, "the game did not start");

    eng::Director::instance()->frameStats().setLogging(o.stats);
    // A recording sees what the game sees: the platform's events and the script's.
    std::unique_ptr<InputRecorder> recorder;
    if (!o.recordFile.empty()) {
        std::FILE* file = InputRecorder::openFile(o.recordFile, error);
        if (file == nullptr)
            return fail(program, error);
        recorder = std::make_unique<InputRecorder>(input, file);
        platform.setInputSink(recorder.get());
    }
    eng::InputSink& sink = recorder ? static_cast<eng::InputSink&>(*recorder) : input;
    ScriptPlayer script(std::move(commands), sink, shotDir);
    // The bot plays the game itself (the gallery has its own autoplay).
    std::unique_ptr<bot::Autoplayer> player;
    if (o.autoplay && !o.gallery) {
        bot::BotConfig botConfig;
        botConfig.control = o.autoplayTilt ? bot::Control::Tilt : bot::Control::Joystick;
        botConfig.level = static_cast<int>(o.level);
        botConfig.difficulty = static_cast<int>(o.difficulty);
        if (o.headless && !o.screenshotDir.empty())
            botConfig.shotDir = shotDir;
        player = std::make_unique<bot::Autoplayer>(botConfig, sink);
    }
    std::unique_ptr<tour::Tour> screenTour;
    if (!o.tourDir.empty())
        screenTour = std::make_unique<tour::Tour>(tour::tourSteps(), sink, o.tourDir);
    bool hashed = false;
    const eng::TickHook hook = [&](eng::TickInput& tick) {
        // The fingerprint of the state the previous ticks left, before this tick's input.
        if (o.hashAt >= 0 && tick.tick == static_cast<unsigned long long>(o.hashAt)) {
            std::printf("%s\n", stateHashLine(tick.tick, stateHash()).c_str());
            std::fflush(stdout);
            hashed = true;
        }
        if (recorder)
            recorder->beginTick(tick);
        if (screenTour) {
            screenTour->beforeTick(tick);
        } else {
            script.beforeTick(tick);
        }
        if (player && !tick.quit)
            player->beforeTick(tick);
        if (recorder)
            recorder->endHook();
    };
    eng::FrameLoopConfig loop;
    // Headless, scripted and counted runs go tick by tick; the desktop game runs in real time.
    loop.stepped = o.headless || o.frames >= 0 || !o.scriptFile.empty();
    loop.maxTicks = o.frames;
    // --fast draws one tick in as many as the director runs per frame.
    if (o.fast && o.headless)
        loop.ticksPerFrame = eng::Director::kMaxStepsPerFrame;
    const unsigned long long ran = eng::runFrameLoop(platform, loop, hook);
    platform.setInputSink(&input);
    const bool recordingLost = recorder && !recorder->close();
    // The demo and CI look at the last frame.
    if (o.headless && !o.screenshotDir.empty())
        eng::Renderer::instance()->saveScreenshot(screenshotPath(shotDir, "final"));

    // The game goes first and leaves its scene, then what it saved on the way out reaches the
    // disk with the store's last flush, then the engine shuts down (the context is still there).
    eng::destroyApplication();
    eng::Director* director = eng::Director::instance();
    if (!director->hasEnded()) {
        director->end();
        director->tick();  // the scene exits and is released; nothing is drawn
    }
    eng::JniBridge::clearStandIns();
    eng::UserDefault::instance()->flush();
    eng::Engine::shutdown();
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds check for leaks here, while the GL driver is still loaded: after it
    // unloads itself its allocations can no longer be told apart from ours.
    __lsan_do_leak_check();
#endif
    platform.closeSurface();
    if (recordingLost)
        return fail(program, "the recording '" + o.recordFile + "' could not be written");
    if (screenTour) {
        if (!screenTour->error().empty())
            return fail(program, screenTour->error());
        if (!screenTour->finished())
            return fail(program, "the tour stopped after " + std::to_string(ran) + " ticks");
        for (const std::string& picture : screenTour->pictures()) {
            if (!std::filesystem::is_regular_file(picture))
                return fail(program, "the tour could not write '" + picture + "'");
        }
        for (const std::string& line : screenTour->layoutLines())
            std::printf("%s\n", line.c_str());
        std::printf("tour: %zu pictures in %s\n", screenTour->pictures().size(), o.tourDir.c_str());
        if (screenTour->layoutFindings() > 0)
            return fail(program, "the layout check found " +
                                     std::to_string(screenTour->layoutFindings()) +
                                     " texts covered or cut off");
    }
    if (o.hashAt >= 0 && !hashed) {
        return fail(program, "the run ended after " + std::to_string(ran) +
                                 " ticks, before --hash-at " + std::to_string(o.hashAt));
    }
    return 0;
}

}  // namespace shell
