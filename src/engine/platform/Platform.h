// The port contract: everything the engine and the program ask of the machine they run on. A port
// is a folder below platform/ (sdl/ for the desktop and headless runs) that implements Platform
// and the factories of Port.h; the engine itself never includes a port's headers.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/PadControls.h"

namespace eng {

class AudioBackend;
class InputSink;

// Which sound backend a port runs the game with.
enum class AudioChoice {
    Device,     // the port's own sound (falls back to silence with one warning)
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

// A drawing surface with a current OpenGL ES 2.0 context, platform events turned into engine
// input, finished frames shown, a clock, sound, rumble, and where saves and content live. The
// engine never talks to the windowing system except through this. A port reports the surface's
// life to the renderer (Renderer::setSurfaceAvailable): available once its GL context is current,
// lost before the context goes away, so the engine touches GL only while a context exists.
class Platform {
public:
    virtual ~Platform() = default;

    // ---- Surface ----
    // Creates the surface and makes its GL context current; false with error set to one line.
    virtual bool openSurface(const SurfaceConfig& config, std::string& error) = 0;
    // Destroys the context and the surface.
    virtual void closeSurface() = 0;
    // The drawable size in pixels (it changes when the window is resized).
    virtual int surfaceWidth() const = 0;
    // The drawable height in pixels.
    virtual int surfaceHeight() const = 0;
    // Shows the frame just drawn.
    virtual void presentFrame() = 0;
    // Switches between a window and the whole screen, where the port has both.
    virtual void toggleFullscreen() = 0;

    // ---- Input and life ----
    // Hands pending platform events to the input receiver (touches, back key, background and
    // foreground, resizes); false once the user asked to close the program.
    virtual bool pumpEvents() = 0;
    // Produces this tick's accelerometer reading for the engine; called immediately before
    // each tick, unless the program supplies that tick's reading itself (scripted input).
    virtual void dispatchTilt() = 0;
    // Redirects input to another receiver (the previous one is forgotten).
    virtual void setInputSink(InputSink* sink) = 0;
    // The receiver input goes to.
    virtual InputSink* inputSink() const = 0;
    // Where the keyboard's and gamepad's presses land (nothing bound until set).
    virtual void setPadControls(PadControls controls) = 0;
    // Whether the program is in the background (hidden, minimised or unfocused).
    virtual bool inBackground() const = 0;
    // Waits up to `milliseconds` for an event while there is nothing to draw (in the
    // background, or the director's animation stopped). A port whose host calls the frame loop
    // once per frame returns at once: the host does the waiting.
    virtual void waitForEvents(int milliseconds) = 0;

    // ---- Time ----
    // Monotonic real time in seconds, for pacing the frame loop.
    virtual double realSeconds() const = 0;

    // ---- Device ----
    // Rumbles the device (a gamepad, a phone) for the given time; false when nothing can.
    virtual bool rumble(unsigned milliseconds) = 0;

    // ---- Sound ----
    // The sound backend this port wants with a surface made from `config` (asked before the
    // surface opens: the engine starts first).
    virtual AudioChoice audioChoice(const SurfaceConfig& config) const = 0;
    // A new backend for AudioChoice::Device: the port's own sound output.
    virtual std::unique_ptr<AudioBackend> createDeviceAudio() const = 0;

    // ---- Storage and content ----
    // Where the store lives when the program names no folder: the folder for saves named
    // `saveFolderName` (the identity's save folder).
    virtual std::string defaultSaveFolder(const std::string& saveFolderName) const = 0;
    // The content folder when the program names none.
    virtual std::string defaultContentFolder() const = 0;

    // ---- Errors ----
    // Shows an error that ends the program where a player sees it without a terminal (a
    // message box), where the port has a way; the program has printed it already.
    virtual void showError(const std::string& /*title*/, const std::string& /*message*/) {}
};

}  // namespace eng
