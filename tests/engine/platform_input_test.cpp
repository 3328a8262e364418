// Platform events through the SDL port's mapping into the engine: touches reach the touch
// dispatcher in design coordinates at any surface size, keys become the back key, tilt becomes
// accelerometer readings, losing focus sends the application to the background.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/InputBounds.h"
#include "engine/platform/PadControls.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDelegate.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"

namespace {

using eng::Point;

struct Seen {
    char phase;
    int id;
    Point at;
};

// Claims every touch and records where it arrived, in design coordinates.
struct Recorder : eng::TouchDelegate, eng::KeypadDelegate, eng::AccelerometerDelegate {
    std::vector<Seen> touches;
    int backs = 0;
    std::vector<eng::Acceleration> readings;
    bool onTouchBegan(eng::Touch* t) override {
        touches.push_back({'b', t->id(), t->location()});
        return true;
    }
    void onTouchMoved(eng::Touch* t) override { touches.push_back({'m', t->id(), t->location()}); }
    void onTouchEnded(eng::Touch* t) override { touches.push_back({'e', t->id(), t->location()}); }
    void onTouchCancelled(eng::Touch* t) override {
        touches.push_back({'c', t->id(), t->location()});
    }
    void onKeyBack() override { ++backs; }
    void onAcceleration(const eng::Acceleration& a) override { readings.push_back(a); }
};

struct LifeCycle : eng::Application {
    int background = 0, foreground = 0;
    bool onLaunch() override { return true; }
    void onBackground() override { ++background; }
    void onForeground() override { ++foreground; }
};

class PlatformInput : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SdlPlatform* gl = qm_test::HeadlessGL::platform();
        if (!gl)
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        eng::testing::restartEngine();
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        platform_ = gl;
        previousSink_ = gl->inputSink();
        platform_->setInputSink(&input_);
        eng::Director::instance()->touchDispatcher()->addTargetedDelegate(&recorder_, 0, true);
        eng::Director::instance()->keypadDispatcher()->addDelegate(&recorder_);
        eng::Director::instance()->accelerometer()->addDelegate(&recorder_);
    }
    void TearDown() override {
        if (!platform_)
            return;
        platform_->setInputSink(previousSink_);
        eng::testing::restartEngine();
    }
    void send(SDL_Event e) { EXPECT_TRUE(platform_->handleEvent(e)); }
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    eng::SdlPlatform* platform_ = nullptr;
    eng::InputSink* previousSink_ = nullptr;
    eng::EngineInput input_;
    Recorder recorder_;
};

TEST_F(PlatformInput, PixelsBecomeDesignCoordinatesAtAnotherSurfaceSize) {
    // A 1200 x 300 surface showing the 800 x 480 design space: x / 1.5, y flipped and x 1.6.
    input_.surfaceResized(1200, 300);
    const int id = 0;
    const float xs[] = {600, 1200}, ys[] = {75, 0};
    input_.touchesBegan(1, &id, &xs[0], &ys[0]);
    input_.touchesMoved(1, &id, &xs[1], &ys[1]);
    input_.touchesEnded(1, &id, &xs[1], &ys[1]);
    ASSERT_EQ(recorder_.touches.size(), 3u);
    EXPECT_FLOAT_EQ(recorder_.touches[0].at.x, 400);
    EXPECT_FLOAT_EQ(recorder_.touches[0].at.y, 360);
    EXPECT_FLOAT_EQ(recorder_.touches[1].at.x, 800);
    EXPECT_FLOAT_EQ(recorder_.touches[1].at.y, 480);
}

TEST_F(PlatformInput, MouseAndFingersAreTouchesWithTheirOwnIds) {
    // The shared offscreen window is 800 x 480, so its pixels map 1:1 onto design points.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    send(mouse(SDL_MOUSEMOTION, 110, 80));
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f));
    send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    send(finger(SDL_FINGERUP, 99, 0.25f, 0.75f));
    send(mouse(SDL_MOUSEBUTTONUP, 110, 80));
    send(mouse(SDL_MOUSEMOTION, 300, 300));  // no button down: not a touch
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));

    struct Expected {
        char phase;
        int id;
        float x, y;
    };
    const Expected expected[] = {
        {'b', 0, 100, 400}, {'m', 0, 110, 400}, {'b', 1, 400, 240}, {'b', 2, 200, 120},
        {'m', 1, 400, 360}, {'e', 2, 200, 120}, {'e', 0, 110, 400}, {'e', 1, 400, 360},
    };
    ASSERT_EQ(recorder_.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Seen& s = recorder_.touches[i];
        EXPECT_EQ(s.phase, expected[i].phase) << "event " << i;
        EXPECT_EQ(s.id, expected[i].id) << "event " << i;
        EXPECT_FLOAT_EQ(s.at.x, expected[i].x) << "event " << i;
        EXPECT_FLOAT_EQ(s.at.y, expected[i].y) << "event " << i;
    }
}

// Far-off and non-finite values, on either axis, from whoever sends them: a touch is held to
// the surface or, with no place at all, goes no further (one being lifted is taken away
// instead); a tilt reading is held to a few g or dropped.
TEST_F(PlatformInput, FarOffAndNonFiniteValuesAreHeldOrDroppedWhereTheyEnter) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {1e10f, -1e10f, 3.4e38f, -3.4e38f, inf, -inf, nan};
    const auto onSurface = [](const Point& p) {
        return p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480;
    };
    for (const float v : values) {
        for (const bool onX : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "value " << v << (onX ? " as x" : " as y"));
            const float bx = onX ? v : 400.0f, by = onX ? 240.0f : v;
            const float cx = 400.0f, cy = 240.0f;
            const bool finite = std::isfinite(v);
            recorder_.touches.clear();
            const int first = 1, second = 2;
            // Touch 1 goes down at the value; touch 2 goes down on the surface, then moves
            // and is lifted at the value.
            input_.touchesBegan(1, &first, &bx, &by);
            input_.touchesBegan(1, &second, &cx, &cy);
            input_.touchesMoved(1, &second, &bx, &by);
            input_.touchesEnded(1, &second, &bx, &by);
            input_.touchesEnded(1, &first, &bx, &by);
            std::string phases;
            for (const Seen& seen : recorder_.touches) {
                phases += seen.phase;
                EXPECT_TRUE(onSurface(seen.at))
                    << seen.phase << " at " << seen.at.x << " " << seen.at.y;
            }
            EXPECT_EQ(phases, finite ? "bbmee" : "bc");

            const auto readings = recorder_.readings.size();
            const auto dropped = input_.droppedReadingCount();
            input_.acceleration(onX ? v : 0.5, onX ? 0.5 : v, -0.5);
            if (finite) {
                ASSERT_EQ(recorder_.readings.size(), readings + 1);
                const eng::Acceleration& a = recorder_.readings.back();
                EXPECT_DOUBLE_EQ(onX ? a.x : a.y, v > 0 ? eng::kMaxTiltG : -eng::kMaxTiltG);
                EXPECT_DOUBLE_EQ(onX ? a.y : a.x, 0.5);
            } else {
                EXPECT_EQ(recorder_.readings.size(), readings);
                EXPECT_EQ(input_.droppedReadingCount(), dropped + 1);
            }
        }
    }
}

TEST_F(PlatformInput, BackKeysTiltAndFocusReachTheEngine) {
    auto launched = std::make_unique<LifeCycle>();
    LifeCycle& app = *launched;
    eng::Engine::instance()->setApplication(std::move(launched));
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_SPACE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        send(e);
    }
    EXPECT_EQ(recorder_.backs, 3);

    // Nothing held on the keyboard or a stick: a device lying flat, one reading per call.
    platform_->dispatchTilt();
    platform_->dispatchTilt();
    ASSERT_EQ(recorder_.readings.size(), 2u);
    EXPECT_EQ(input_.accelerationCount(), 2u);
    EXPECT_DOUBLE_EQ(recorder_.readings[1].x, 0.0);
    EXPECT_DOUBLE_EQ(recorder_.readings[1].y, 0.0);
    EXPECT_DOUBLE_EQ(recorder_.readings[1].z, -1.0);

    // Minimising and losing focus are one trip to the background; restoring brings it back.
    for (Uint8 w : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w;
        send(e);
        if (w == SDL_WINDOWEVENT_FOCUS_LOST) {
            EXPECT_TRUE(platform_->inBackground());
        }
    }
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(platform_->handleEvent(quit));
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// Keys and gamepad buttons put a finger on the program's on-screen controls, where the program
// says they stand at the moment of the press; a control that is not on screen takes nothing.
TEST_F(PlatformInput, KeysAndPadButtonsPressTheOnScreenControls) {
    bool fireShown = true;
    eng::PadControls controls;
    controls.primary = [&]() -> std::optional<Point> {
        return fireShown ? std::optional<Point>(Point{714.5f, 78}) : std::nullopt;
    };
    controls.secondary = [] { return std::optional<Point>(Point{85.5f, 78}); };
    platform_->setPadControls(controls);

    send(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));  // the same finger
    send(keyEvent(SDL_KEYUP, SDLK_SPACE));                               // A still holds it
    send(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    send(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));  // the back key
    send(keyEvent(SDL_KEYUP, SDLK_LSHIFT));
    fireShown = false;
    send(keyEvent(SDL_KEYDOWN, SDLK_SPACE));  // no fire button on screen: no touch
    send(keyEvent(SDL_KEYUP, SDLK_SPACE));
    send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(away);  // a button held while the window goes away is let go
    send(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    send(back);  // the shared window is in the foreground again for the tests after this one
    EXPECT_FALSE(platform_->inBackground());

    struct Expected {
        char phase;
        int id;
        float x, y;
    };
    const Expected expected[] = {{'b', 101, 714.5f, 78}, {'e', 101, 714.5f, 78},
                                 {'b', 102, 85.5f, 78},  {'e', 102, 85.5f, 78},
                                 {'b', 102, 85.5f, 78},  {'e', 102, 85.5f, 78}};
    ASSERT_EQ(recorder_.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Seen& s = recorder_.touches[i];
        EXPECT_EQ(s.phase, expected[i].phase) << "event " << i;
        EXPECT_EQ(s.id, expected[i].id) << "event " << i;
        EXPECT_NEAR(s.at.x, expected[i].x, 0.5f) << "event " << i;
        EXPECT_NEAR(s.at.y, expected[i].y, 0.5f) << "event " << i;
    }
    EXPECT_EQ(recorder_.backs, 1);
}

// The right stick drags a finger from the on-screen stick's centre towards where it points,
// at most the stick's radius away, and lifts it when the stick is let go.
TEST_F(PlatformInput, RightStickDragsAFingerOverTheOnScreenStick) {
    // The offscreen window never has the focus, and SDL drops stick motion without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    eng::PadControls controls;
    controls.stick = [] { return std::optional<eng::StickControl>({{85.5f, 78}, 60}); };
    platform_->setPadControls(controls);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = device;
    send(added);
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);

    auto setStick = [&](Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, x);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, y);
        SDL_GameControllerUpdate();
        platform_->dispatchTilt();
    };
    setStick(1000, 0);       // inside the dead zone: nothing
    setStick(32767, 0);      // full right
    setStick(32767, 32767);  // right and down: the knob stays on the circle
    setStick(32767, 32767);  // unchanged: no new move
    setStick(0, 0);          // let go

    struct Expected {
        char phase;
        float x, y;
    };
    const float d = 60.0f / std::sqrt(2.0f);
    const Expected expected[] = {
        {'b', 85.5f, 78}, {'m', 145.5f, 78}, {'m', 85.5f + d, 78 - d}, {'e', 85.5f + d, 78 - d}};
    ASSERT_EQ(recorder_.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Seen& s = recorder_.touches[i];
        EXPECT_EQ(s.phase, expected[i].phase) << "event " << i;
        EXPECT_EQ(s.id, 103) << "event " << i;
        EXPECT_NEAR(s.at.x, expected[i].x, 0.5f) << "event " << i;
        EXPECT_NEAR(s.at.y, expected[i].y, 0.5f) << "event " << i;
    }

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = SDL_JoystickInstanceID(stick);
    send(removed);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
