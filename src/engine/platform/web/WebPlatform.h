#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HeldControls.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/PadControls.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Tilt.h"

namespace eng {

// The browser port: the page's canvas (#canvas) with a WebGL 1 context, sized to fill the page
// at the device's pixel ratio; touch (several fingers), the mouse as the finger, the desktop's
// keys (arrows and WASD tilt, Space and Shift the on-screen fire and breath buttons, Escape and
// Backspace the back key, F3 the stats, F11 the whole screen), the Gamepad API with the
// desktop's pad map, and device motion as the tilt. The page hidden or shown is the program's
// background and foreground. The browser calls in between frames; events wait in a queue until
// the frame loop pumps them, so input reaches the engine before a tick as on every port.
class WebPlatform : public Platform {
public:
    explicit WebPlatform(InputSink* sink);
    ~WebPlatform() override;

    bool openSurface(const SurfaceConfig& config, std::string& error) override;
    void closeSurface() override;
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return height_; }
    // The browser shows the canvas when the frame's callback returns: only the timing is kept.
    void presentFrame() override;
    void toggleFullscreen() override;
    bool pumpEvents() override;
    void dispatchTilt() override;
    void setInputSink(InputSink* sink) override { sink_ = sink; }
    InputSink* inputSink() const override { return sink_; }
    void setPadControls(PadControls controls) override { controls_ = std::move(controls); }
    // The page is hidden (another tab, the phone locked).
    bool inBackground() const override { return background_; }
    // The browser calls the loop once per frame and does the waiting itself.
    void waitForEvents(int) override {}
    double realSeconds() const override;
    // The phone's vibration, where the browser has it.
    bool rumble(unsigned milliseconds) override;
    // Sound through Web Audio; none for the stepped runs (a script, a fingerprint).
    AudioChoice audioChoice(const SurfaceConfig& config) const override;
    std::unique_ptr<AudioBackend> createDeviceAudio() const override;
    // In the runtime's file system; the store itself lives in the page's storage.
    std::string defaultSaveFolder(const std::string& saveFolderName) const override;
    // Where the page puts the content it fetched.
    std::string defaultContentFolder() const override;

private:
    using Event = std::function<void(InputSink&)>;

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onMotion(int type, const EmscriptenDeviceMotionEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);

    void queue(Event event) { events_.push_back(std::move(event)); }
    void queueTouch(int phase, int id, float x, float y);
    void fitCanvas();
    void pollGamepad();
    int touchIdFor(long identifier, bool create);

    InputSink* sink_;
    SurfaceConfig config_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool background_ = false;
    bool mouseDown_ = false;
    std::vector<Event> events_;
    std::set<std::string> tiltKeys_;  // key codes held
    std::map<long, int> fingers_;     // browser touch identifier -> engine touch id
    int nextFingerId_ = 1;
    // The last motion reading, and whether the device gives any (then it is the tilt).
    std::optional<TiltReading> motion_;
    float tiltX_ = 0.0f, tiltY_ = 0.0f;
    // The gamepad: its sticks and the buttons held at the last poll.
    float padTiltX_ = 0.0f, padTiltY_ = 0.0f;
    float padStickX_ = 0.0f, padStickY_ = 0.0f;
    std::set<int> padButtons_;
    PadControls controls_;
    HeldControl primary_{101};
    HeldControl secondary_{102};
    HeldStick stick_{103};
};

}  // namespace eng
