/*
 * Runs the engine on a web page: a WebGL context on the canvas, with the browser's touch, mouse,
 * key, motion and gamepad input turned into calls on the InputSink. Browser callbacks can come
 * between frames, so most of them queue a small function, and pumpEvents runs these in order with
 * the sink of that moment. Tilt is state instead: callbacks and pollGamepad note the latest
 * readings, and dispatchTilt turns them into one acceleration per call. The callbacks hold a raw
 * pointer to the platform from openSurface until closeSurface, so the object must stay where it is
 * in between.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Port.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebStore.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/GLView.h"

namespace eng {

std::unique_ptr<Platform> createPlatform(InputSink* sink) {
    return std::make_unique<WebPlatform>(sink);
}

namespace {

// A CSS selector. The context, the size and the touch and mouse callbacks must all name the same
// element, or positions would be scaled by the wrong size.
constexpr const char* kCanvas = "#canvas";

// The desktop's key map: keys that tilt the "device", by the key's place on the keyboard.
struct TiltKey {
    // The browser's KeyboardEvent.code, which ignores the layout: "KeyW" is the same key on a
    // French keyboard, where it types Z.
    const char* code;
    float x;
    float y;
};
constexpr TiltKey kTiltKeys[] = {
    {"ArrowUp", 0, 1},    {"KeyW", 0, 1},  {"ArrowDown", 0, -1}, {"KeyS", 0, -1},
    {"ArrowLeft", -1, 0}, {"KeyA", -1, 0}, {"ArrowRight", 1, 0}, {"KeyD", 1, 0},
};
constexpr const char* kBackKeys[] = {"Escape", "Backspace", "BrowserBack"};
constexpr float kKeyTilt = 0.3f;    // g while a key is held
constexpr float kStickTilt = 0.5f;  // g at full stick deflection
constexpr float kTiltStep = 0.05f;  // g per tick: keys ease in and out like a hand would
// About 0.122 of the axis's full range of 1.
constexpr double kStickDeadZone = 4000.0 / 32767.0;

// The standard gamepad layout's buttons the game uses.
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadLeftShoulder = 4;

// The two on-screen controls that keys and pad buttons can hold down; None marks a key that
// belongs to neither.
enum class Control { None, Primary, Secondary };

Control controlForKey(const char* code) {
    if (std::strcmp(code, "Space") == 0)
        return Control::Primary;
    if (std::strcmp(code, "ShiftLeft") == 0 || std::strcmp(code, "ShiftRight") == 0)
        return Control::Secondary;
    return Control::None;
}

bool isBackKey(const char* code) {
    for (const char* k : kBackKeys) {
        if (std::strcmp(code, k) == 0)
            return true;
    }
    return false;
}

float approach(float value, float target, float step) {
    if (value < target)
        return std::fmin(value + step, target);
    return std::fmax(value - step, target);
}

// Values in the dead zone, and any that are not finite, count as a centred stick. Beyond it the
// value is not rescaled: 0.12 gives 0, 0.13 stays 0.13, and 1.02 is cut to 1.
float stickAxis(double raw) {
    if (!std::isfinite(raw) || std::fabs(raw) <= kStickDeadZone)
        return 0.0f;
    return std::clamp(static_cast<float>(raw), -1.0f, 1.0f);
}

// The angle the screen is turned from the device's natural orientation, in degrees.
double screenAngle() {
    // Browsers without screen.orientation may still have the older window.orientation, which can
    // be negative (-90); with neither, the screen counts as not turned.
    return EM_ASM_DOUBLE({
        if (screen.orientation && typeof screen.orientation.angle == 'number')
            return screen.orientation.angle;
        return typeof window.orientation == 'number' ? window.orientation : 0;
    });
}

}  // namespace

// The backend is a plain function, set for the whole program, so it does not depend on this
// object's life.
WebPlatform::WebPlatform(InputSink* sink) : sink_(sink) {
    // Saves live in the page's storage.
    UserDefaultStore::setBackend(&openWebStore);
}

// Takes the browser callbacks away while the object they point to still exists.
WebPlatform::~WebPlatform() {
    closeSurface();
}

// On failure error is set and no callback has been registered, because registering comes after the
// context. The canvas is sized first, so the context starts with a drawing buffer of the right
// size.
bool WebPlatform::openSurface(const SurfaceConfig& config, std::string& error) {
    config_ = config;
    fitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas: the page behind does not show through, whatever alpha the drawing leaves.
    // With no depth or stencil buffer, what is drawn later covers what was drawn before.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // Kept after the frame, so the page (and its tests) can read back what was drawn.
    attributes.preserveDrawingBuffer = EM_TRUE;
    // WebGL 1, the browser's counterpart of OpenGL ES 2.0.
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // Failure can be 0 or a negative code; it is stored as 0, the one value closeSurface takes for
    // "nothing open".
    if (context_ <= 0) {
        error = "this browser gives no WebGL context";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    Renderer::instance()->setSurfaceAvailable(true);

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
    // Keys are listened for on the window, since a canvas gets key events only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebPlatform::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebPlatform::onKey);
    emscripten_set_devicemotion_callback(this, EM_TRUE, &WebPlatform::onMotion);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   &WebPlatform::onResize);
    // The callback reports changes only, so a page that was opened in a hidden tab has to be asked
    // once here.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        background_ = visibility.hidden;
    return true;
}

// Does nothing without a context, so the destructor can call it after an explicit close.
void WebPlatform::closeSurface() {
    if (context_ == 0)
        return;
    // Anything released from now on must leave GL alone.
    if (Engine::isRunning())
        Renderer::instance()->setSurfaceAvailable(false);
    // A null callback removes the one registered. Each registration in openSurface needs its
    // removal here, or the browser would go on calling with a pointer to a platform that is gone.
    for (const char* target : {kCanvas}) {
        emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mouseleave_callback(target, nullptr, EM_TRUE, nullptr);
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_devicemotion_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
}

// Called on each pumpEvents as well as on a resize, which also catches a changed pixel ratio or
// page layout. Sets width_ and height_, the pixel size that touch and mouse positions are scaled
// to.
void WebPlatform::fitCanvas() {
    // The page lays the canvas over the whole window; its drawing buffer has the device's
    // pixels, so a phone draws sharp.
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::max(1e-3, emscripten_get_device_pixel_ratio());
    // For example, 390 x 844 CSS pixels at ratio 3 give a buffer of 1170 x 2532. At least 1 pixel
    // is kept, so a canvas that is not laid out yet still gets a valid size and a width_ of 0 can
    // mean "not sized yet".
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // stop here.
    if (w == width_ && h == height_)
        return;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    // Read before width_ is overwritten. The first sizing tells the sink nothing; later ones queue
    // surfaceResized.
    const bool resized = width_ != 0;
    width_ = w;
    height_ = h;
    if (resized)
        queue([w, h](InputSink& sink) { sink.surfaceResized(w, h); });
}

// phase is an Emscripten event type, of touch or mouse; what is not named in the switch ends the
// touch. Positions are in drawing-buffer pixels. The sink gets pointers to the queued copies,
// which are good only during the call.
void WebPlatform::queueTouch(int phase, int id, float x, float y) {
    queue([phase, id, x, y](InputSink& sink) {
        switch (phase) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                sink.touchesBegan(1, &id, &x, &y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
            case EMSCRIPTEN_EVENT_MOUSEMOVE:
                sink.touchesMoved(1, &id, &x, &y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                sink.touchesCancelled(1, &id, &x, &y);
                break;
            default:
                sink.touchesEnded(1, &id, &x, &y);
                break;
        }
    });
}

// Gives the engine's small id for a browser touch identifier, which may be any number. Only a
// starting touch may create one; others get -1 when unknown, and the caller drops them. With
// fingers 1 and 2 down, lifting 1 and putting down another gives 3; once both are up, counting
// restarts at 1.
int WebPlatform::touchIdFor(long identifier, bool create) {
    auto it = fingers_.find(identifier);
    if (it != fingers_.end())
        return it->second;
    if (!create)
        return -1;
    // The mouse is touch 0; fingers get small ids from 1 up, reused once all are lifted.
    if (fingers_.empty())
        nextFingerId_ = 1;
    const int id = nextFingerId_++;
    fingers_[identifier] = id;
    return id;
}

EM_BOOL WebPlatform::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    double cssW = 1.0, cssH = 1.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // From CSS pixels to buffer pixels: a buffer 1170 wide on a canvas 390 wide gives a factor of
    // 3, so a touch at 100 lands at 300. The lower limit of 1 avoids dividing by zero.
    const double sx = p->width_ / std::max(cssW, 1.0), sy = p->height_ / std::max(cssH, 1.0);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change. Without this test a second finger's
        // start would begin the first one's touch again.
        if (!t.isChanged)
            continue;
        const int id = p->touchIdFor(t.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (id < 0)
            continue;
        // The queued event holds its own copy of the id, so the finger can be forgotten before the
        // event is delivered.
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            p->fingers_.erase(t.identifier);
        p->queueTouch(type, id, static_cast<float>(static_cast<double>(t.targetX) * sx),
                      static_cast<float>(static_cast<double>(t.targetY) * sy));
    }
    // Taken here: the browser then makes no mouse events of the touch, and does not scroll.
    return EM_TRUE;
}

EM_BOOL WebPlatform::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    // Only the main button acts as a finger. Moves are let through because their button field does
    // not say which button is held.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    double cssW = 1.0, cssH = 1.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const float x =
        static_cast<float>(static_cast<double>(e->targetX) * p->width_ / std::max(cssW, 1.0));
    const float y =
        static_cast<float>(static_cast<double>(e->targetY) * p->height_ / std::max(cssH, 1.0));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // A second press without a release between them is swallowed, so the sink does not see
            // touch 0 begin twice.
            if (p->mouseDown_)
                return EM_TRUE;
            p->mouseDown_ = true;
            p->queueTouch(type, 0, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (p->mouseDown_)
                p->queueTouch(type, 0, x, y);
            return EM_TRUE;
        default:  // up, or the pointer left the canvas with the button held
            // After the pointer has left the canvas the touch is already over, and a later
            // button-up has nothing to end.
            if (!p->mouseDown_)
                return EM_TRUE;
            p->mouseDown_ = false;
            p->queueTouch(EMSCRIPTEN_EVENT_MOUSEUP, 0, x, y);
            return EM_TRUE;
    }
}

// EM_TRUE keeps the browser from acting on the key, such as scrolling on arrows and space. Tilt
// keys are tried first, then the held controls, then the keys that act once on the press.
EM_BOOL WebPlatform::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const char* code = e->code;
    // Tilt keys are noted, not queued; dispatchTilt reads the set. Auto-repeat inserts a key that
    // is already there and changes nothing.
    for (const TiltKey& k : kTiltKeys) {
        if (std::strcmp(code, k.code) == 0) {
            if (down)
                p->tiltKeys_.insert(code);
            else
                p->tiltKeys_.erase(code);
            return EM_TRUE;
        }
    }
    if (const Control c = controlForKey(code); c != Control::None) {
        HeldControl& held = c == Control::Primary ? p->primary_ : p->secondary_;
        const auto& where = c == Control::Primary ? p->controls_.primary : p->controls_.secondary;
        // held and where refer to the platform's members, and sink_ is read when the event runs,
        // so a press uses the sink and the controls of that moment. Repeats are taken but do
        // nothing.
        if (down && !e->repeat)
            p->queue([p, &held, &where](InputSink&) { held.press(p->sink_, where); });
        else if (!down)
            p->queue([p, &held](InputSink&) { held.release(p->sink_); });
        return EM_TRUE;
    }
    // A release or repeat of a back key does nothing here, yet is still kept from the browser.
    if (!down || e->repeat)
        return isBackKey(code) ? EM_TRUE : EM_FALSE;
    if (isBackKey(code)) {
        p->queue([](InputSink& sink) { sink.backKey(); });
        return EM_TRUE;
    }
    // Queued so that the Director changes while events are pumped, not in the middle of a browser
    // callback.
    if (std::strcmp(code, "F3") == 0) {
        p->queue([](InputSink&) {
            Director* director = Director::instance();
            director->setDisplayStats(!director->isDisplayStats());
        });
        return EM_TRUE;
    }
    // Called at once instead of queued: browsers grant full screen only in answer to a user's
    // gesture, which is this key event.
    if (std::strcmp(code, "F11") == 0) {
        p->toggleFullscreen();
        return EM_TRUE;
    }
    return EM_FALSE;
}

// A refused reading leaves the last accepted one in motion_, and dispatchTilt prefers that to the
// keys and the pad.
EM_BOOL WebPlatform::onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    // A desktop browser may send motion events without readings: those leave the keys in charge.
    // This Emscripten never fills in supportedFields; a reading it was not given arrives as NaN,
    // which tiltFromDeviceMotion turns down.
    if (auto reading =
            tiltFromDeviceMotion(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                 e->accelerationIncludingGravityZ, screenAngle()))
        p->motion_ = reading;
    return EM_FALSE;
}

EM_BOOL WebPlatform::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    const bool hidden = e->hidden != 0;
    p->queue([p, hidden](InputSink& sink) {
        // Compared when the event runs, so a repeated report does not send the sink to the
        // background twice.
        if (hidden == p->background_)
            return;
        p->background_ = hidden;
        if (hidden) {
            // The button or key may be released while the page is hidden and gets no events, so
            // what is held is let go before the sink goes to the background.
            p->mouseDown_ = false;
            p->primary_.release(p->sink_, true);
            p->secondary_.release(p->sink_, true);
            p->stick_.release(p->sink_);
            sink.enterBackground();
        } else {
            sink.enterForeground();
        }
    });
    // The frame loop pumps no events while the page is hidden (the browser stops its frames),
    // so the change is handed on at once.
    if (hidden)
        p->pumpEvents();
    return EM_FALSE;
}

EM_BOOL WebPlatform::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->fitCanvas();
    return EM_FALSE;
}

// Sizing and the gamepad come first, so what they queue is delivered in the same call. It returns
// true each time: nothing in here ends the program.
bool WebPlatform::pumpEvents() {
    fitCanvas();
    pollGamepad();
    std::vector<Event> pending;
    // Taken out before running: an event may queue more or pump again, which would upset a loop
    // over events_ itself. What is added meanwhile waits for the next pump.
    pending.swap(events_);
    for (const Event& event : pending) {
        // Tested for each event, since one of them may change the sink. Without a sink the events
        // are dropped, not kept.
        if (sink_ != nullptr)
            event(*sink_);
    }
    return true;
}

// The browser's gamepads are read by polling, so presses and releases are found by comparing with
// padButtons_ from the last call.
void WebPlatform::pollGamepad() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const int count = emscripten_get_num_gamepads();
    EmscriptenGamepadEvent pad;
    bool found = false;
    // Takes the first connected pad with the "standard" mapping; with another mapping the button
    // and axis numbers used below could mean anything.
    for (int i = 0; i < count && !found; ++i)
        found = emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                pad.connected && std::strcmp(pad.mapping, "standard") == 0;
    // Stays empty when no pad is found, so pulling out a pad releases the controls it was holding.
    std::set<int> held;
    if (found) {
        for (int b : {kPadA, kPadB, kPadLeftShoulder}) {
            if (b < pad.numButtons && pad.digitalButton[b])
                held.insert(b);
        }
        padTiltX_ = pad.numAxes > 1 ? kStickTilt * stickAxis(pad.axis[0]) : 0.0f;
        // The browser counts a stick's downward push as positive and the engine's tilt counts up,
        // hence the minus: a stick pushed up to -0.8 gives a tilt of 0.4.
        padTiltY_ = pad.numAxes > 1 ? -kStickTilt * stickAxis(pad.axis[1]) : 0.0f;
        padStickX_ = pad.numAxes > 3 ? stickAxis(pad.axis[2]) : 0.0f;
        padStickY_ = pad.numAxes > 3 ? -stickAxis(pad.axis[3]) : 0.0f;
    } else {
        padTiltX_ = padTiltY_ = padStickX_ = padStickY_ = 0.0f;
    }
    for (int b : {kPadA, kPadB, kPadLeftShoulder}) {
        const bool now = held.count(b) != 0, before = padButtons_.count(b) != 0;
        if (now == before)
            continue;
        // B is a single action on the press; its release means nothing.
        if (b == kPadB) {
            if (now)
                queue([](InputSink& sink) { sink.backKey(); });
            continue;
        }
        HeldControl& control = b == kPadA ? primary_ : secondary_;
        const auto& where = b == kPadA ? controls_.primary : controls_.secondary;
        if (now)
            queue([this, &control, &where](InputSink&) { control.press(sink_, where); });
        else
            queue([this, &control](InputSink&) { control.release(sink_); });
    }
    padButtons_ = std::move(held);
}

// Works from what pumpEvents last gathered. The on-screen stick is driven before the early
// returns, so the pad's right stick also works on a device that reports its own motion.
void WebPlatform::dispatchTilt() {
    stick_.drive(sink_, padStickX_, padStickY_, controls_.stick);
    if (sink_ == nullptr)
        return;
    // A device that reports its motion tilts by itself; otherwise the keys and the pad do.
    if (motion_) {
        sink_->acceleration(motion_->x, motion_->y, motion_->z);
        return;
    }
    // Pad and keys add up: a full right push (0.5) with ArrowRight (0.3) aims at 0.8. Opposite
    // keys cancel out, and two keys for the same direction count twice.
    float targetX = padTiltX_, targetY = padTiltY_;
    for (const TiltKey& k : kTiltKeys) {
        if (tiltKeys_.count(k.code) != 0) {
            targetX += k.x * kKeyTilt;
            targetY += k.y * kKeyTilt;
        }
    }
    // Each axis eases by itself, so a key's 0.3 takes about six calls to build up and as many to
    // fade.
    tiltX_ = approach(tiltX_, targetX, kTiltStep);
    tiltY_ = approach(tiltY_, targetY, kTiltStep);
    sink_->acceleration(tiltX_, tiltY_, faceUpGravityZ(tiltX_, tiltY_));
}

// There is no buffer swap to call: the browser shows the canvas once the frame callback has
// returned. The timing is still recorded, so the statistics have their present entry.
void WebPlatform::presentFrame() {
    const auto start = FrameStats::now();
    Director::instance()->frameStats().addPresent(start);
}

void WebPlatform::toggleFullscreen() {
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
        status.isFullscreen) {
        emscripten_exit_fullscreen();
    } else {
        // EM_TRUE lets Emscripten put the request off to the next input event when the browser
        // would not allow it right now.
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
    }
}

double WebPlatform::realSeconds() const {
    return emscripten_get_now() / 1000.0;
}

// Capped at ten seconds before the conversion to int, where a very large unsigned value could turn
// negative. False when the browser cannot vibrate.
bool WebPlatform::rumble(unsigned milliseconds) {
    return emscripten_vibrate(static_cast<int>(std::min(milliseconds, 10000u))) ==
           EMSCRIPTEN_RESULT_SUCCESS;
}

AudioChoice WebPlatform::audioChoice(const SurfaceConfig& config) const {
    return config.headless ? AudioChoice::Recording : AudioChoice::Device;
}

std::unique_ptr<AudioBackend> WebPlatform::createDeviceAudio() const {
    return std::make_unique<WebAudioBackend>();
}

// An absolute path in Emscripten's virtual file system, as is the content folder below, so the
// working folder plays no part.
std::string WebPlatform::defaultSaveFolder(const std::string& saveFolderName) const {
    return "/saves/" + saveFolderName;
}

std::string WebPlatform::defaultContentFolder() const {
    return "/assets";
}

}  // namespace eng
