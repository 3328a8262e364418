// qm_spxview FILE [--assets DIR] [--headless --sheet OUT.png]
// Plays an animation file with its collision boxes for artists and content checks. Keys:
// left/right or 1-7 choose the action, T the next transform, +/- the scale, Esc or Q quit.
// Headless, it writes a contact sheet of every step of every action instead.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"
#include "spx/spx.h"
#include "spxview/ContactSheet.h"
#include "spxview/ViewerStage.h"

namespace {

// Filled by parse. An empty string means the argument was not given, and once parse succeeds, file
// is set and sheet is non-empty exactly when headless is true.
struct Args {
    std::string file;
    std::string assets;
    std::string sheet;
    bool headless = false;
};

// Returns the status it is given, so a caller can report and leave in one statement: 1 for a
// failure while running, 2 from main for a bad command line.
int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "qm_spxview: %s\n", message.c_str());
    return status;
}

bool parse(int argc, char** argv, Args& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option in last place has no value to take, so it drops through to the final branch
        // and is reported as unexpected.
        if ((a == "--assets" || a == "--sheet") && i + 1 < argc) {
            (a == "--assets" ? args.assets : args.sheet) = argv[++i];
        } else if (a == "--headless") {
            args.headless = true;
        } else if (!a.starts_with("--") && args.file.empty()) {
            args.file = a;
        } else {
            error = "unexpected argument '" + a + "'";
            return false;
        }
    }
    if (args.file.empty()) {
        error = "usage: qm_spxview FILE [--assets DIR] [--headless --sheet OUT.png]";
        return false;
    }
    // Compares two yes/no facts: --headless alone gives true != false and --sheet alone gives
    // false != true, both rejected; both or neither pass.
    if (args.headless != !args.sheet.empty()) {
        error = "--headless and --sheet go together";
        return false;
    }
    return true;
}

// The resource name of the file, with its folder added to the asset folders when it is a
// path to an existing file (its pictures are beside it).
std::string resourceName(const Args& args) {
    std::vector<std::string> folders;
    if (!args.assets.empty()) {
        folders.push_back(args.assets);
    }
    std::string name = args.file;
    const std::filesystem::path path(args.file);
    std::error_code ec;
    // A relative path found under --assets keeps its full name. With --assets data, a/b.sprite
    // stays as it is if data/a/b.sprite exists; otherwise, if it is a file under the working
    // directory, that a folder is added and the name becomes b.sprite. The ec overloads report
    // errors as false instead of throwing.
    if (std::filesystem::is_regular_file(path, ec) &&
        (path.is_absolute() || args.assets.empty() ||
         !std::filesystem::exists(std::filesystem::path(args.assets) / path, ec))) {
        folders.push_back(std::filesystem::absolute(path).parent_path().string());
        name = path.filename().string();
    }
    // With no folder to add, the search paths already in place stay untouched.
    if (!folders.empty()) {
        eng::FileUtils::instance()->setSearchPaths(folders);
    }
    return name;
}

// Keys of the viewer; false when the viewer should close.
bool handleKey(spxview::ViewerStage& stage, SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_q:
            return false;
        case SDLK_RIGHT:
            stage.stepAction(1);
            break;
        case SDLK_LEFT:
            stage.stepAction(-1);
            break;
        case SDLK_t:
            stage.nextTransform();
            break;
        case SDLK_PLUS:
        // SDL reports the unshifted key, so on layouts where plus is shift and equals, the press
        // arrives as SDLK_EQUALS.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            // The inverse of the 0.8 below: 2.0 goes to 2.5 and back to 2.0, unless the scale
            // limit cuts a step short.
            stage.zoom(1.25f);
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            stage.zoom(0.8f);
            break;
        default:
            // The digit key codes are consecutive, so key 3 gives action 2.
            if (key >= SDLK_1 && key <= SDLK_7) {
                stage.selectAction(int(key - SDLK_1));
            }
            break;
    }
    return true;
}

// Needs an open surface, because it reads the surface size and sets GL state. Positions such as
// the origin set in run are in the 800 by 480 design space, not in window pixels.
void setUpDirector(eng::SdlPlatform& platform) {
    eng::GLView* view = eng::GLView::instance();
    view->setFrameSize(float(platform.surfaceWidth()), float(platform.surfaceHeight()));
    view->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
    eng::Director* director = eng::Director::instance();
    director->setOpenGLView(view);
    director->setFrameRenderer(eng::Renderer::instance());
    eng::Renderer::instance()->applyGLDefaults();
    eng::Renderer::instance()->setClearColor(0.22f, 0.24f, 0.22f, 1.0f);
}

int run(const Args& args) {
    eng::EngineDesc desc;
    desc.identity.name = desc.identity.windowTitle = "qm_spxview";
    desc.saveFolder = "";  // the viewer saves nothing
    eng::Engine::start(desc);
    // Comes before any loading, since it also sets the search paths used to find the file and its
    // picture.
    const std::string name = resourceName(args);
    eng::EngineInput input;
    eng::SdlPlatform platform(&input);
    eng::SurfaceConfig config;
    config.headless = args.headless;
    config.title = "qm_spxview " + name;
    std::string error;
    if (!platform.openSurface(config, error)) {
        return fail(error);
    }
    setUpDirector(platform);

    eng::RefPtr<SPX_Data> data(new SPX_Data());
    // Drops the creator's reference, leaving the RefPtr as the holder on this side.
    data->release();
    const int code = data->ReadData(name.c_str());
    if (code != 0) {
        platform.closeSurface();
        return fail("cannot load '" + name + "' (code " + std::to_string(code) + ")");
    }
    // hero.sprite gives hero.png; a name without .sprite keeps all of its text, so hero.dat gives
    // hero.dat.png.
    std::string picture = name.substr(0, name.find(".sprite")) + ".png";
    data->LoadBitmap(picture.c_str());
    auto* sprite = new SPX_Sprite();
    if (!sprite->InitSprite(data)) {
        sprite->release();
        platform.closeSurface();
        return fail("'" + name + "' has no picture or no playable first action");
    }
    spxview::ViewerStage stage(sprite, !args.headless);
    sprite->release();  // the scene holds it

    int status = 0;
    if (args.headless) {
        if (!spxview::writeContactSheet(stage, args.sheet, error)) {
            status = fail(error);
        }
    } else {
        sprite->SetDelay(80);
        stage.zoom(2.0f);
        stage.placeOrigin(400, 120);
        eng::Director* director = eng::Director::instance();
        director->runWithScene(stage.scene());
        // Read after loading, so the first frame's time step does not include it.
        double last = platform.realSeconds();
        bool running = true;
        while (running) {
            SDL_Event event;
            // Testing running first stops reading events once one asks to quit; the current frame
            // is still drawn before the outer loop ends.
            while (running && SDL_PollEvent(&event)) {
                if (event.type == SDL_KEYDOWN) {
                    running = handleKey(stage, event.key.keysym.sym);
                } else {
                    running = platform.handleEvent(event);
                }
            }
            const double now = platform.realSeconds();
            director->mainLoop(now - last);
            last = now;
            platform.presentFrame();
        }
    }
    // Released by hand because the RefPtr would otherwise hold its reference until run returns,
    // after the engine and surface are gone.
    data.reset();
    // While the GL context is still there: the engine's textures and programs go with it.
    eng::Engine::shutdown();
    platform.closeSurface();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!parse(argc, argv, args, error)) {
        return fail(error, 2);
    }
    return run(args);
}
