#include "app/shell/Program.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Whether a file can be made in `folder`, tried for real: permissions, a read-only file system
// and a full disk all show.
bool canWriteIn(const std::string& folder, std::string& why) {
    std::string probe = (std::filesystem::path(folder) / ".qm-write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

// Options that each bring their own input, which a run can take from one source only.
std::string inputConflict(const Options& o) {
    if (!o.tourDir.empty() && o.autoplay)
        return "--tour and --autoplay cannot go together: the tour plays its own input";
    if (!o.tourDir.empty() && !o.scriptFile.empty())
        return "--tour and --script cannot go together: the tour plays its own input";
    return {};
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
    if (const std::string conflict = inputConflict(o); !conflict.empty())
        return fail(program, conflict, 2);
    // The platform exists from here on, so a windowed run can show the error that ends it.
    eng::EngineInput input;
    eng::SdlPlatform platform(&input);
    const auto failShown = [&](const std::string& message, int status = 1) {
        fail(program, message, status);
        if (!o.headless)
            platform.showError(identity.windowTitle, message);
        return status;
    };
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
        return failShown("no assets folder at '" + assets + "' (give one with --assets DIR)");
    }
    ContentCheck content = checkContentFolder(assets);
    if (content.error)
        return failShown(*content.error);
    std::vector<ScriptCommand> commands;
    if (!o.scriptFile.empty()) {
        std::string warning;
        auto loaded = loadInputScript(o.scriptFile, error, &warning);
        if (!loaded)
            return fail(program, error, 2);
        if (!warning.empty())
            std::fprintf(stderr, "%s: warning: %s\n", program.c_str(), warning.c_str());
        commands = std::move(*loaded);
    }
    const std::string shotDir = o.screenshotDir.empty() ? "." : o.screenshotDir;
    if (!o.screenshotDir.empty()) {
        std::filesystem::create_directories(shotDir, ec);
        std::string why = ec ? ec.message() : "";
        if (!std::filesystem::is_directory(shotDir) || !canWriteIn(shotDir, why)) {
            return fail(program,
                        "cannot write in the screenshot folder '" + shotDir + "' (" + why + ")");
        }
    }
    // Opened before anything else starts, so a recording that cannot be written ends the run
    // before there is anything to take down.
    std::unique_ptr<InputRecorder> recorder;
    std::FILE* recording = nullptr;
    if (!o.recordFile.empty()) {
        recording = InputRecorder::openFile(o.recordFile, error);
        if (recording == nullptr)
            return fail(program, error);
    }

    eng::FileUtils* files = eng::FileUtils::instance();
    files->setSearchPaths({assets});
    files->setContentRecords(std::move(content.records));
    for (const auto& [name, why] : content.damaged)
        files->markDamaged(name, why);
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
    if (!platform.openSurface(config, error)) {
        if (recording != nullptr)
            std::fclose(recording);
        return fail(program, error);
    }
    eng::AudioEngine::setInstance(makeAudio(platform.audioChoice()));
    registerStandIns(platform);

    // The game goes first and leaves its scene, then what it saved on the way out reaches the
    // disk with the store's last flush, then the engine shuts down (the context is still there).
    const auto takeDown = [&] {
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
    };

    if (!entry(platform.surfaceWidth(), platform.surfaceHeight())) {
        if (recording != nullptr)
            std::fclose(recording);
        takeDown();
        return failShown("the game did not start");
    }
    // The launch read the atlases, checking each against the content list as it went.
    for (const std::string& name : files->damagedFiles()) {
        if (!isEssentialContent(name))
            continue;
        if (recording != nullptr)
            std::fclose(recording);
        takeDown();
        return failShown(damagedContentError(assets, name));
    }

    eng::Director::instance()->frameStats().setLogging(o.stats);
    // A recording sees what the game sees: the platform's events and the script's.
    if (recording != nullptr) {
        recorder = std::make_unique<InputRecorder>(input, recording);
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

    takeDown();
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
        std::printf("tour: %zu pictures in %s\n", screenTour->pictures().size(), o.tourDir.c_str());
    }
    if (o.hashAt >= 0 && !hashed) {
        return fail(program, "the run ended after " + std::to_string(ran) +
                                 " ticks, before --hash-at " + std::to_string(o.hashAt));
    }
    return 0;
}

}  // namespace shell
