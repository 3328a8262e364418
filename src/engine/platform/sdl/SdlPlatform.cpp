/*
 * Runs the engine on SDL2, on a desktop window or an offscreen surface. openSurface must succeed
 * before events are pumped or frames presented, since both work on the window and the GL ES
 * context it makes. pumpEvents drains SDL's queue through handleEvent, which turns mouse, finger,
 * key and gamepad events into touches, back presses and foreground changes on sink_. Tilt takes
 * another path: dispatchTilt samples held keys and sticks and sends one smoothed reading per call.
 * Touch positions are scaled by the drawable size that updateDrawableSize keeps current.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Identity.h"
#include "engine/platform/Port.h"
#include "engine/platform/Tilt.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"

namespace eng {

namespace {

// Keys that act as the device's back button.
constexpr SDL_Keycode kBackKeys[] = {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK};

// Keys that tilt the "device": direction per key, in g at full deflection.
struct TiltKey {
    // A scancode is a physical key position, so the W, A, S and D entries stay in the same place
    // on the keyboard whatever layout is active.
    SDL_Scancode key;
    float x;
    float y;
};
// Held keys are summed in dispatchTilt: LEFT with RIGHT cancels to 0, while UP with W adds up to
// 0.6 g.
constexpr TiltKey kTiltKeys[] = {
    {SDL_SCANCODE_UP, 0, 1},    {SDL_SCANCODE_W, 0, 1},     {SDL_SCANCODE_DOWN, 0, -1},
    {SDL_SCANCODE_S, 0, -1},    {SDL_SCANCODE_LEFT, -1, 0}, {SDL_SCANCODE_A, -1, 0},
    {SDL_SCANCODE_RIGHT, 1, 0}, {SDL_SCANCODE_D, 1, 0},
};
constexpr float kKeyTilt = 0.3f;      // g while a key is held
constexpr float kStickTilt = 0.5f;    // g at full stick deflection
constexpr float kTiltStep = 0.05f;    // g per tick: keys ease in and out like a hand would
constexpr int kStickDeadZone = 4000;  // of 32767

// Which on-screen control a key or gamepad button works.
enum class Control { None, Primary, Secondary, Back };

// Matches keycodes, which follow the keyboard layout, unlike the scancodes of the tilt keys. None
// tells handleEvent to go on and try the key as back, F11 or F3.
Control controlForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return Control::Primary;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Control::Secondary;
        default:
            return Control::None;
    }
}

Control controlForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Control::Primary;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Control::Secondary;
        case SDL_CONTROLLER_BUTTON_B:
            return Control::Back;
        default:
            return Control::None;
    }
}

// A stick axis as -1 to 1, 0 inside the dead zone.
float stickAxis(int raw) {
    // The zone is cut out, not rescaled: 4000 gives 0, and 4001 jumps straight to about 0.12.
    if (std::abs(raw) <= kStickDeadZone)
        return 0.0f;
    // SDL axes run from -32768 to 32767, so full deflection one way divides to slightly below -1;
    // the clamp brings it back to exactly -1.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Moves value towards target by at most step and lands exactly on it, since fmin and fmax stop any
// overshoot. From 0 to a target of 0.3 in steps of 0.05 takes about six calls; once there, value
// stays put.
float approach(float value, float target, float step) {
    if (value < target)
        return std::fmin(value + step, target);
    return std::fmax(value - step, target);
}

bool isBackKey(SDL_Keycode key) {
    for (SDL_Keycode k : kBackKeys) {
        if (k == key)
            return true;
    }
    return false;
}

}  // namespace

SdlPlatform::~SdlPlatform() {
    closeSurface();
}

bool SdlPlatform::openSurface(const SurfaceConfig& config, std::string& error) {
    config_ = config;
    // A window needs a display; asked for none, SDL would fall back to its offscreen driver
    // and run a game nobody sees. A driver the user names is theirs to choose.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // Checked before SDL starts, so the user gets a message that says what to do. Setting
    // SDL_VIDEODRIVER skips this check and the one on the started driver below.
    if (!config.headless && !driverChosen && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        error =
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): "
            "run it in a desktop session, or headless";
        return false;
    }
    // The video driver is overwritten even if the environment names another, while an audio driver
    // already named there is kept. Both must be set before SDL_InitSubSystem, which reads them.
    if (config.headless) {
        // The offscreen driver renders through EGL (Mesa's software renderer): no display needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER"))
            setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Headless runs do not ask for gamepads, so their input does not depend on what is plugged
    // into the machine.
    if (!config.headless)
        systems |= SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(systems) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // DISPLAY can be set and still lead nowhere; SDL may then start a driver that shows nothing.
    // This second check catches that case by asking which driver really started, and stops the
    // same subsystems again before failing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!config.headless && !driverChosen && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = std::string("no display to open a window on (only SDL's ") + driver +
                " driver started): run it in a desktop session, or headless";
        SDL_QuitSubSystem(systems);
        return false;
    }
    // SDL reads these attributes when the window and its context are created, so they have to be
    // set before both calls below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string& title = config.title.empty() ? identity().windowTitle : config.title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 2.0 context: ") + SDL_GetError();
        closeSurface();
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Context creation can succeed with another kind of GL. The trailing space in the prefix
    // matters: "OpenGL ES 3.2" passes, while "OpenGL ES-CM 1.1" and a desktop string such as
    // "4.6.0" are refused.
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0) {
        error =
            std::string("no OpenGL ES 2.0 context (got '") + (version ? version : "nothing") + "')";
        closeSurface();
        return false;
    }
    // Vertical sync on the desktop; headless runs as fast as it can.
    SDL_GL_SetSwapInterval(config.headless ? 0 : 1);
    // The renderer learns that a surface exists before updateDrawableSize reports its size to the
    // sink, so a resize handler already finds it available.
    Renderer::instance()->setSurfaceAvailable(true);
    updateDrawableSize();
    return true;
}

void SdlPlatform::showError(const std::string& title, const std::string& message) {
    // Works without a window and before the video system starts; fails quietly without a
    // display, where stderr is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
}

// Tears down in reverse order of dependence: gamepad, context, then the window the context draws
// to. Each pointer is nulled, so a second call, such as the destructor's after a failed
// openSurface, does nothing.
void SdlPlatform::closeSurface() {
    if (pad_)
        SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    if (context_) {
        // Anything released from now on must leave GL alone (an engine already shut down has
        // nothing left to tell, and none is started for it).
        if (Engine::isRunning())
            Renderer::instance()->setSurfaceAvailable(false);
        SDL_GL_DeleteContext(context_);
    }
    context_ = nullptr;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
}

// Reports a size only when it changed. One resize can raise both SIZE_CHANGED and RESIZED, and
// toggleFullscreen also calls this directly; the sink still hears of each new size once.
void SdlPlatform::updateDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == drawableW_ && h == drawableH_)
        return;
    drawableW_ = w;
    drawableH_ = h;
    if (sink_)
        sink_->surfaceResized(w, h);
}

bool SdlPlatform::pumpEvents() {
    SDL_Event event;
    bool running = true;
    // handleEvent stands first in the && so that events queued behind a quit are still handled;
    // with the operands swapped they would be dropped.
    while (SDL_PollEvent(&event))
        running = handleEvent(event) && running;
    return running;
}

// Minimising usually brings a focus loss as well, so repeats of the current state are ignored.
// Held controls are released before enterBackground, so the sink gets those releases while it
// still counts as in the foreground.
void SdlPlatform::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    // Keys let go while the window was away never send their release.
    if (background)
        releaseControls();
    if (!sink_)
        return;
    if (background) {
        sink_->enterBackground();
    } else {
        sink_->enterForeground();
    }
}

void SdlPlatform::touchFromMouse(int type, int x, int y) {
    // Window coordinates differ from drawable pixels on high-density displays.
    int ww = 1, wh = 1;
    // Scales by drawable over window size: with an 800 wide window and a 1600 pixel drawable, x =
    // 100 becomes 200. The max with 1 keeps a zero-sized window from dividing by zero.
    SDL_GetWindowSize(window_, &ww, &wh);
    const int id = 0;
    const float px = static_cast<float>(x) * static_cast<float>(drawableW_) /
                     static_cast<float>(std::max(ww, 1));
    const float py = static_cast<float>(y) * static_cast<float>(drawableH_) /
                     static_cast<float>(std::max(wh, 1));
    if (type == SDL_MOUSEBUTTONDOWN) {
        sink_->touchesBegan(1, &id, &px, &py);
    } else if (type == SDL_MOUSEMOTION) {
        sink_->touchesMoved(1, &id, &px, &py);
    } else {
        sink_->touchesEnded(1, &id, &px, &py);
    }
}

// Maps SDL's finger ids to small touch ids. If two fingers hold 1 and 2 and the first lifts, the
// next finger gets 3; numbering restarts at 1 only when the map is empty. Without create, an
// unknown finger gives -1.
int SdlPlatform::touchIdForFinger(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end())
        return it->second;
    if (!create)
        return -1;
    // The mouse is touch 0; fingers get small ids from 1 up, reused once all are lifted.
    if (fingers_.empty())
        nextFingerId_ = 1;
    const int id = nextFingerId_++;
    fingers_[finger] = id;
    return id;
}

void SdlPlatform::releaseControls() {
    primary_.release(sink_, true);
    secondary_.release(sink_, true);
    stick_.release(sink_);
}

bool SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setBackground(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also produce synthetic mouse events; the finger events count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // Drops a press while already pressed and a release without a press, so began and
            // ended calls for touch 0 alternate.
            if ((event.type == SDL_MOUSEBUTTONDOWN) == mouseDown_)
                break;
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            touchFromMouse(event.type, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
                touchFromMouse(event.type, event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = touchIdForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            // A motion or lift whose press was not seen has no id and is ignored.
            if (id < 0)
                break;
            // SDL gives finger positions as fractions from 0 to 1 of the window, so they scale by
            // the drawable size directly, without the window size the mouse needs.
            const float px = event.tfinger.x * static_cast<float>(drawableW_);
            const float py = event.tfinger.y * static_cast<float>(drawableH_);
            if (event.type == SDL_FINGERDOWN) {
                sink_->touchesBegan(1, &id, &px, &py);
            } else if (event.type == SDL_FINGERMOTION) {
                sink_->touchesMoved(1, &id, &px, &py);
            } else {
                fingers_.erase(event.tfinger.fingerId);
                sink_->touchesEnded(1, &id, &px, &py);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat would otherwise send a held back key again and again, or flip fullscreen
            // back and forth.
            if (event.key.repeat)
                break;
            if (Control c = controlForKey(event.key.keysym.sym); c != Control::None) {
                (c == Control::Primary ? primary_ : secondary_)
                    .press(sink_, c == Control::Primary ? controls_.primary : controls_.secondary);
            } else if (isBackKey(event.key.keysym.sym)) {
                sink_->backKey();
            } else if (event.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (event.key.keysym.sym == SDLK_F3) {
                Director* director = Director::instance();
                director->setDisplayStats(!director->isDisplayStats());
            }
            break;
        case SDL_KEYUP:
            if (Control c = controlForKey(event.key.keysym.sym); c != Control::None)
                (c == Control::Primary ? primary_ : secondary_).release(sink_);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Control c = controlForButton(event.cbutton.button);
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (c == Control::Back) {
                if (down && sink_)
                    sink_->backKey();
            } else if (c != Control::None) {
                HeldControl& held = c == Control::Primary ? primary_ : secondary_;
                if (down) {
                    held.press(sink_,
                               c == Control::Primary ? controls_.primary : controls_.secondary);
                } else {
                    held.release(sink_);
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first gamepad wins; others are ignored while it is open. Here which is a device
            // index, but in the removal event it is an instance id, hence the joystick look-up
            // there.
            if (!pad_)
                pad_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) ==
                            event.cdevice.which) {
                // A removed pad sends no more button releases, so what it held is let go here.
                releaseControls();
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
            }
            break;
        default:
            break;
    }
    return true;
}

// Call once per tick, because kTiltStep is counted per call. With nothing held the targets are 0
// and the reading eases back to flat, z = -1.
void SdlPlatform::dispatchTilt() {
    float targetX = 0.0f, targetY = 0.0f;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (const TiltKey& k : kTiltKeys) {
        if (keys && keys[k.key]) {
            targetX += k.x * kKeyTilt;
            targetY += k.y * kKeyTilt;
        }
    }
    if (pad_) {
        // Stick y grows downwards; tilting "forward" (up) is positive y.
        const int ax = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        const int ay = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::abs(ax) > kStickDeadZone)
            targetX += kStickTilt * static_cast<float>(ax) / 32767.0f;
        if (std::abs(ay) > kStickDeadZone)
            targetY -= kStickTilt * static_cast<float>(ay) / 32767.0f;
    }
    // The right stick drags a finger over the on-screen stick.
    float dx = 0.0f, dy = 0.0f;
    if (pad_) {
        dx = stickAxis(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX));
        dy = -stickAxis(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY));
    }
    // Runs on every call, with 0, 0 when no pad is open or the stick is centred, so the drag also
    // learns that the stick was let go.
    stick_.drive(sink_, dx, dy, controls_.stick);
    tiltX_ = approach(tiltX_, targetX, kTiltStep);
    tiltY_ = approach(tiltY_, targetY, kTiltStep);
    if (sink_)
        sink_->acceleration(tiltX_, tiltY_, faceUpGravityZ(tiltX_, tiltY_));
}

void SdlPlatform::presentFrame() {
    const auto start = FrameStats::now();
    // Offscreen, swapping a pbuffer surface never ends a frame, so the driver would queue the
    // commands of every frame without bound; finishing each frame keeps memory flat.
    if (config_.headless)
        glFinish();
    SDL_GL_SwapWindow(window_);
    Director::instance()->frameStats().addPresent(start);
}

double SdlPlatform::realSeconds() const {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

AudioChoice SdlPlatform::audioChoice(const SurfaceConfig& config) const {
    return config.headless ? AudioChoice::Recording : AudioChoice::Device;
}

void SdlPlatform::toggleFullscreen() {
    if (!window_ || config_.headless)
        return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so this test is true for
    // either kind of fullscreen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        // Recorded before the switch, since afterwards SDL would report the fullscreen size.
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager nobody hands the window its old size back: the window would
    // keep the screen's size, showing the game at that size in a window.
    if (full && windowedW_ > 0 && windowedH_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
    }
    updateDrawableSize();
}

bool SdlPlatform::rumble(unsigned milliseconds) {
    if (!pad_)
        return false;
    return SDL_GameControllerRumble(pad_, 0xC000, 0xC000, milliseconds) == 0;
}

void SdlPlatform::waitForEvents(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next pumpEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

std::unique_ptr<AudioBackend> SdlPlatform::createDeviceAudio() const {
    return std::make_unique<SdlMixerBackend>();
}

// An empty variable counts as unset. For the name "game", XDG_DATA_HOME=/data gives /data/game,
// otherwise HOME=/home/u gives /home/u/.local/share/game; with neither, the bare name is relative
// to the working directory.
std::string SdlPlatform::defaultSaveFolder(const std::string& saveFolderName) const {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome != '\0') {
        return std::string(dataHome) + "/" + saveFolderName;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/" + saveFolderName;
    }
    return saveFolderName;
}

std::string SdlPlatform::defaultContentFolder() const {
    return FileUtils::executableFolder() + "/assets";
}

std::unique_ptr<Platform> createPlatform(InputSink* sink) {
    return std::make_unique<SdlPlatform>(sink);
}

}  // namespace eng
