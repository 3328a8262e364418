#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/platform/HeldControls.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/PadControls.h"
#include "engine/platform/Platform.h"

namespace eng {

// The SDL2 port: a resizable window (or SDL's offscreen driver when headless) with an OpenGL
// ES 2.0 context; mouse, touch screen, keyboard and gamepad mapped to the engine's input. The
// tilt of the "device" comes from the arrow keys / WASD (eased in and out like a hand) and the
// gamepad's left stick. Space / Shift and the gamepad's A / left shoulder press the program's
// on-screen controls, its right stick drags a finger over the on-screen stick, its B is the back
// key (PadControls).
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(InputSink* sink) : sink_(sink) {}
    ~SdlPlatform() override;

    bool openSurface(const SurfaceConfig& config, std::string& error) override;
    void closeSurface() override;
    int surfaceWidth() const override { return drawableW_; }
    int surfaceHeight() const override { return drawableH_; }
    void presentFrame() override;
    // Switches between windowed and full-screen (what F11 does).
    void toggleFullscreen() override;
    bool pumpEvents() override;
    void dispatchTilt() override;
    void setInputSink(InputSink* sink) override { sink_ = sink; }
    InputSink* inputSink() const override { return sink_; }
    void setPadControls(PadControls controls) override { controls_ = std::move(controls); }
    // Minimised or unfocused.
    bool inBackground() const override { return background_; }
    void waitForEvents(int milliseconds) override;
    double realSeconds() const override;
    // Rumbles the first connected gamepad; false when there is none.
    bool rumble(unsigned milliseconds) override;
    AudioChoice audioChoice(const SurfaceConfig& config) const override;
    // SDL_mixer on the default sound device.
    std::unique_ptr<AudioBackend> createDeviceAudio() const override;
    // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else <name> in the working folder.
    std::string defaultSaveFolder(const std::string& saveFolderName) const override;
    // "assets" beside the program.
    std::string defaultContentFolder() const override;
    // A message box over the window (nothing headless).
    void showError(const std::string& title, const std::string& message) override;

    // The SDL window (for tests).
    SDL_Window* window() const { return window_; }

    // Handles one SDL event (public so tests can feed synthetic events); false on quit.
    bool handleEvent(const SDL_Event& event);

private:
    void updateDrawableSize();
    void setBackground(bool background);
    void touchFromMouse(int type, int x, int y);
    int touchIdForFinger(SDL_FingerID finger, bool create);
    void releaseControls();

    InputSink* sink_;
    SurfaceConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    int drawableW_ = 0;
    int drawableH_ = 0;
    // The window's size before it went full screen, given back when it leaves full screen.
    int windowedW_ = 0;
    int windowedH_ = 0;
    bool mouseDown_ = false;
    bool background_ = false;
    float tiltX_ = 0.0f;
    float tiltY_ = 0.0f;
    std::map<SDL_FingerID, int> fingers_;
    int nextFingerId_ = 1;
    PadControls controls_;
    // Ids far above the fingers' (which count from 1) so a held control never takes one.
    HeldControl primary_{101};
    HeldControl secondary_{102};
    HeldStick stick_{103};
};

}  // namespace eng
