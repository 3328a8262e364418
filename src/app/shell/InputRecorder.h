#pragma once

#include <cstdio>
#include <string>

#include "engine/platform/FrameLoop.h"
#include "engine/platform/InputSink.h"

namespace shell {

// Writes every input event the game receives, with the tick it lands before, as an input
// script (see InputScript.h), while handing each event on unchanged: playing the file back with
// the same date and store gives the same game. It sits between the platform (and a script
// player) and the engine's input. Touches are written in design coordinates; accelerometer
// readings as "hold-tilt" whenever they change (and "hold-tilt 0 0" when they come back to the
// platform's resting reading), so a replay sends every tick exactly the reading the game had.
// Background and foreground are not input of the game's play and are not written.
class InputRecorder : public eng::InputSink {
public:
    // Hands events on to `next`; writes to `file` (left open: close() or the destructor).
    InputRecorder(eng::InputSink& next, std::FILE* file);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens `path` for writing; null (with error set) when it cannot.
    static std::FILE* openFile(const std::string& path, std::string& error);

    // Call first in the frame loop's hook: events from then on belong to `input.tick`.
    void beginTick(const eng::TickInput& input);
    // Call after the rest of the hook: platform events now belong to the next tick.
    void endHook();
    // Flushes and closes the file; false when something could not be written.
    bool close();

    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) override;
    void backKey() override;
    void acceleration(double x, double y, double z) override;
    void enterBackground() override;
    void enterForeground() override;
    void surfaceResized(int width, int height) override;

private:
    unsigned long long eventTick() const;
    void writeTouches(const char* phase, int count, const int ids[], const float xs[],
                      const float ys[]);
    void line(const std::string& text);

    eng::InputSink& next_;
    std::FILE* file_;
    bool failed_ = false;
    bool started_ = false;  // a tick has begun
    bool inHook_ = false;
    unsigned long long tick_ = 0;
    float tiltX_ = 0.0f, tiltY_ = 0.0f;  // the last reading written (the platform rests at 0 0)
};

}  // namespace shell
