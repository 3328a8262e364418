#include "app/shell/Program.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Port.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "game/GameState.h"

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

}  // namespace

const Options& programOptions() {
    return options();
}

// Everything a run holds between its phases. Members are destroyed in reverse: the tour's
// temporary save goes last, after the surface has closed.
struct ProgramRun::State {
    struct TourStore {
        bool made = false;
        ~TourStore() {
            if (made)
                tour::removeTourStore(options());
        }
    } tourStore;
    std::string program;
    std::string assets;
    ContentCheck content;
    std::string shotDir;
    std::vector<ScriptCommand> commands;
    // The recording, opened before anything else starts so that one that cannot be written
    // ends the run before there is anything to take down; the recorder takes it over.
    std::FILE* recording = nullptr;
    eng::EngineInput input;
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<ScriptPlayer> script;
    std::unique_ptr<bot::Autoplayer> player;
    std::unique_ptr<tour::Tour> screenTour;
    std::unique_ptr<eng::FrameLoop> loop;
    bool engineStarted = false;
    bool hashed = false;
    const char* shownScreen = nullptr;  // the screen last named by --screens
    bool finished = false;

    ~State() {
        if (recording != nullptr && !recorder)
            std::fclose(recording);
        // Every way out shuts the engine down before the platform closes the GL context, so
        // the engine's textures, programs and buffers are deleted in the context that made them.
        if (engineStarted && !finished)
            eng::Engine::shutdown();
    }

    // One line on stderr and, in a window, the port's message box; returns `status`.
    int failShown(const std::string& message, int status = 1) {
        fail(program, message, status);
        if (!options().headless && platform)
            platform->showError(eng::identity().windowTitle, message);
        return status;
    }
    // The game goes first and leaves its scene, then what it saved on the way out reaches the
    // disk with the store's last flush, then the engine shuts down (the context is still
    // there), then the surface closes.
    void takeDown();

    // The phases of start(); each gives an exit status when the run cannot go on.
    std::optional<int> readCommandLine(int argc, const char* const argv[]);
    std::optional<int> checkInputs();
    void setUpEngine();
    std::optional<int> openSurface(const SurfaceEntry& entry);
    std::optional<int> makeTickInput();
    eng::SurfaceConfig surfaceConfig() const;
    eng::FrameLoopConfig loopConfig() const;
    void beforeTick(eng::TickInput& tick);
};

std::optional<int> ProgramRun::State::readCommandLine(int argc, const char* const argv[]) {
    const eng::Identity& identity = gameIdentity();
    eng::setIdentity(identity);
    program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : identity.name;
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed)
        return fail(program, error, 2);
    options() = *parsed;
    if (options().help) {
        std::fputs(optionsHelp(program).c_str(), stdout);
        return 0;
    }
    if (const std::string conflict = inputConflict(options()); !conflict.empty())
        return fail(program, conflict, 2);
    return std::nullopt;
}

std::optional<int> ProgramRun::State::checkInputs() {
    const Options& o = options();
    std::string error;
    platform = eng::createPlatform(&input);
    if (!o.tourDir.empty()) {
        // The tour's saved game lives as long as this run.
        tourStore.made = tour::setUpTourRun(options(), error);
        if (!tourStore.made)
            return fail(program, error);
    }
    assets = assetsFolder(o, *platform);
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec))
        return failShown("no assets folder at '" + assets + "' (give one with --assets DIR)");
    content = checkContentFolder(assets);
    if (content.error)
        return failShown(*content.error);
    if (!o.scriptFile.empty()) {
        std::string warning;
        auto loaded = loadInputScript(o.scriptFile, error, &warning);
        if (!loaded)
            return fail(program, error, 2);
        if (!warning.empty())
            std::fprintf(stderr, "%s: warning: %s\n", program.c_str(), warning.c_str());
        commands = std::move(*loaded);
    }
    shotDir = o.screenshotDir.empty() ? "." : o.screenshotDir;
    if (!o.screenshotDir.empty()) {
        std::filesystem::create_directories(shotDir, ec);
        std::string why = ec ? ec.message() : "";
        if (!std::filesystem::is_directory(shotDir) || !canWriteIn(shotDir, why)) {
            return fail(program,
                        "cannot write in the screenshot folder '" + shotDir + "' (" + why + ")");
        }
    }
    if (!o.recordFile.empty()) {
        recording = InputRecorder::openFile(o.recordFile, error);
        if (recording == nullptr)
            return fail(program, error);
    }
    return std::nullopt;
}

void ProgramRun::State::setUpEngine() {
    const Options& o = options();
    eng::EngineDesc desc;
    desc.identity = eng::identity();
    desc.saveFolder = saveFolder(o, *platform);
    desc.searchPaths = {assets};
    if (o.headless) {
        desc.clock = eng::ClockMode::Virtual;
        // A headless run on a set date starts at noon of that day whatever the hour now, so the
        // same input plays the same game: the battle seeds its soldiers from the clock.
        if (o.date)
            desc.clockStartMillis = eng::localNoonMillis(*o.date);
    }
    desc.audio = platform->audioChoice(surfaceConfig());
    desc.deviceAudio = [port = platform.get()] { return port->createDeviceAudio(); };
    eng::Engine::start(desc);
    engineStarted = true;
    if (o.date && !o.headless)
        eng::Clock::instance()->moveToDate(*o.date);
    eng::FileUtils* files = eng::FileUtils::instance();
    files->setContentRecords(std::move(content.records));
    for (const auto& [name, why] : content.damaged)
        files->markDamaged(name, why);
    // The atlas pages are most of the start-up: they decode while the window and GL open.
    prefetchAtlasPages();
    platform->setPadControls(desktopControls());
}

std::optional<int> ProgramRun::State::openSurface(const SurfaceEntry& entry) {
    const Options& o = options();
    std::string error;
    if (!platform->openSurface(surfaceConfig(), error))
        return fail(program, error);
    registerStandIns(*platform);
    if (!entry(platform->surfaceWidth(), platform->surfaceHeight())) {
        takeDown();
        return failShown("the game did not start");
    }
    // The launch read the atlases, checking each against the content list as it went.
    for (const std::string& name : eng::FileUtils::instance()->damagedFiles()) {
        if (isEssentialContent(name)) {
            takeDown();
            return failShown(damagedContentError(assets, name));
        }
    }
    eng::Director::instance()->frameStats().setLogging(o.stats);
    return std::nullopt;
}

std::optional<int> ProgramRun::State::makeTickInput() {
    const Options& o = options();
    // A recording sees what the game sees: the platform's events and the script's.
    if (recording != nullptr) {
        recorder = std::make_unique<InputRecorder>(input, recording);
        platform->setInputSink(recorder.get());
    }
    eng::InputSink& sink = recorder ? static_cast<eng::InputSink&>(*recorder) : input;
    script = std::make_unique<ScriptPlayer>(std::move(commands), sink, shotDir);
    // The bot plays the game itself (the gallery has its own autoplay).
    if (o.autoplay && !o.gallery) {
        bot::BotConfig botConfig;
        botConfig.control = o.autoplayTilt ? bot::Control::Tilt : bot::Control::Joystick;
        botConfig.level = static_cast<int>(o.level);
        botConfig.difficulty = static_cast<int>(o.difficulty);
        if (o.headless && !o.screenshotDir.empty())
            botConfig.shotDir = shotDir;
        player = std::make_unique<bot::Autoplayer>(botConfig, sink);
    }
    if (!o.tourDir.empty())
        screenTour = std::make_unique<tour::Tour>(tour::tourSteps(), sink, o.tourDir);
    return std::nullopt;
}

eng::SurfaceConfig ProgramRun::State::surfaceConfig() const {
    const Options& o = options();
    eng::SurfaceConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.headless = o.headless;
    config.title = eng::identity().windowTitle;
    return config;
}

eng::FrameLoopConfig ProgramRun::State::loopConfig() const {
    const Options& o = options();
    eng::FrameLoopConfig config;
    // Headless, scripted and counted runs go tick by tick; the desktop game runs in real time.
    config.stepped = o.headless || o.frames >= 0 || !o.scriptFile.empty();
    config.maxTicks = o.frames;
    // --fast draws one tick in as many as the director runs per frame.
    if (o.fast && o.headless)
        config.ticksPerFrame = eng::Director::kMaxStepsPerFrame;
    return config;
}

void ProgramRun::State::beforeTick(eng::TickInput& tick) {
    const Options& o = options();
    // The fingerprint of the state the previous ticks left, before this tick's input.
    if (o.hashAt >= 0 && tick.tick == static_cast<unsigned long long>(o.hashAt)) {
        std::printf("%s\n", stateHashLine(tick.tick, stateHash()).c_str());
        std::fflush(stdout);
        hashed = true;
    }
    if (o.screens) {
        // What this tick's input will meet: the screen the previous ticks left on show.
        const char* screen = bot::screenOnShowName();
        if (screen != shownScreen) {
            shownScreen = screen;
            std::printf("screen %s tick=%llu\n", screen, tick.tick);
            std::fflush(stdout);
        }
        // In a battle, where the view stands twice a second: what the tilt and the stick move.
        const auto view = bot::battleView();
        if (view && tick.tick % 30 == 0) {
            std::printf("view x=%.1f y=%.1f tick=%llu\n", static_cast<double>(view->x),
                        static_cast<double>(view->y), tick.tick);
            std::fflush(stdout);
        }
    }
    if (recorder)
        recorder->beginTick(tick);
    if (screenTour) {
        screenTour->beforeTick(tick);
        // Headless, only the tour's pictures are looked at: the ticks between them run undrawn.
        if (o.headless)
            tick.undrawn = !eng::Renderer::instance()->screenshotRequested();
    } else {
        script->beforeTick(tick);
    }
    if (player && !tick.quit)
        player->beforeTick(tick);
    if (recorder)
        recorder->endHook();
}

void ProgramRun::State::takeDown() {
    eng::destroyApplication();
    eng::Director* director = eng::Director::instance();
    if (!director->hasEnded()) {
        director->end();
        director->tick();  // the scene exits and is released; nothing is drawn
    }
    eng::JniBridge::clearStandIns();
    eng::UserDefault::instance()->flush();
    eng::Engine::shutdown();
    finished = true;
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds check for leaks here, while the GL driver is still loaded: after it
    // unloads itself its allocations can no longer be told apart from ours.
    __lsan_do_leak_check();
#endif
    platform->closeSurface();
}

ProgramRun::ProgramRun() : state_(std::make_unique<State>()) {}

ProgramRun::~ProgramRun() = default;

std::optional<int> ProgramRun::start(int argc, const char* const argv[],
                                     const SurfaceEntry& entry) {
    State& s = *state_;
    if (auto status = s.readCommandLine(argc, argv))
        return status;
    if (auto status = s.checkInputs())
        return status;
    s.setUpEngine();
    if (auto status = s.openSurface(entry))
        return status;
    if (auto status = s.makeTickInput())
        return status;
    s.loop = std::make_unique<eng::FrameLoop>(*s.platform, s.loopConfig(),
                                              [&s](eng::TickInput& tick) { s.beforeTick(tick); });
    return std::nullopt;
}

bool ProgramRun::step() {
    return state_->loop->step();
}

int ProgramRun::finish() {
    State& s = *state_;
    const Options& o = options();
    const unsigned long long ran = s.loop->ticks();
    s.platform->setInputSink(&s.input);
    const bool recordingLost = s.recorder && !s.recorder->close();
    // The demo and CI look at the last frame.
    if (o.headless && !o.screenshotDir.empty())
        eng::Renderer::instance()->saveScreenshot(screenshotPath(s.shotDir, "final"));

    s.takeDown();
    if (recordingLost)
        return fail(s.program, "the recording '" + o.recordFile + "' could not be written");
    if (s.screenTour) {
        if (!s.screenTour->error().empty())
            return fail(s.program, s.screenTour->error());
        if (!s.screenTour->finished())
            return fail(s.program, "the tour stopped after " + std::to_string(ran) + " ticks");
        for (const std::string& picture : s.screenTour->pictures()) {
            if (!std::filesystem::is_regular_file(picture))
                return fail(s.program, "the tour could not write '" + picture + "'");
        }
        for (const std::string& line : s.screenTour->layoutLines())
            std::printf("%s\n", line.c_str());
        std::printf("tour: %zu pictures in %s\n", s.screenTour->pictures().size(),
                    o.tourDir.c_str());
        if (s.screenTour->layoutFindings() > 0)
            return fail(s.program, "the layout check found " +
                                       std::to_string(s.screenTour->layoutFindings()) +
                                       " texts covered or cut off");
    }
    if (o.hashAt >= 0 && !s.hashed) {
        return fail(s.program, "the run ended after " + std::to_string(ran) +
                                   " ticks, before --hash-at " + std::to_string(o.hashAt));
    }
    return 0;
}

int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry) {
    ProgramRun run;
    if (auto status = run.start(argc, argv, entry))
        return *status;
    while (run.step()) {
    }
    return run.finish();
}

}  // namespace shell
