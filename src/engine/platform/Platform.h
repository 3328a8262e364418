#pragma once

#include <string>

namespace eng {

// Which sound backend a port runs the game with.
enum class AudioChoice {
    Device,     // the sound card (falls back to silence with one warning)
    Recording,  // keeps every call, plays nothing (headless runs and tests)
    Silent,     // plays nothing
};

// What a port needs to know to create its drawing surface.
struct SurfaceConfig {
    int width = 800;   // pixels
    int height = 480;  // pixels
    bool fullscreen = false;
    bool headless = false;  // no window: offscreen surface, virtual clock
    std::string title;      // window title; empty: the program's identity's title
};

// The contract every port implements (the SDL desktop / headless runner, the Android library):
// a drawing surface with a current OpenGL ES 2.0 context, platform events turned into engine
// input, finished frames shown, a clock, and the choice of sound backend. The engine never
// talks to the windowing system except through this. A port reports the surface's life to the
// renderer (Renderer::setSurfaceAvailable): available once its GL context is current, lost
// before the context goes away, so the engine touches GL only while a context exists.
class Platform {
public:
    virtual ~Platform() = default;

    // Creates the surface and makes its GL context current; false with error set to one line.
    virtual bool openSurface(const SurfaceConfig& config, std::string& error) = 0;
    // Destroys the context and the surface.
    virtual void closeSurface() = 0;
    // The drawable size in pixels (it changes when the window is resized).
    virtual int surfaceWidth() const = 0;
    // The drawable height in pixels.
    virtual int surfaceHeight() const = 0;

    // Hands pending platform events to the engine (touches, back key, background/foreground,
    // resizes); false once the user asked to close the program.
    virtual bool pumpEvents() = 0;
    // Produces this tick's accelerometer reading for the engine; called immediately before
    // each tick, unless the program supplies that tick's reading itself (scripted input).
    virtual void dispatchTilt() = 0;
    // Shows the frame just drawn.
    virtual void presentFrame() = 0;

    // Monotonic real time in seconds, for pacing the frame loop.
    virtual double realSeconds() const = 0;
    // The sound backend this port wants.
    virtual AudioChoice audioChoice() const = 0;

    // Shows an error that ends the program where a player sees it without a terminal (a
    // message box), where the port has a way; the program has printed it already.
    virtual void showError(const std::string& /*title*/, const std::string& /*message*/) {}
};

}  // namespace eng
