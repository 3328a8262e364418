#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/EngineInput.h"

namespace eng {

class Scene;

// Drives the engine headless for tests: fixed ticks on the virtual clock and input through the
// same path as the platform's (the engine's input, which holds it to its bounds -> GL view ->
// dispatchers), at design coordinates.
class TestDriver {
public:
    // Switches the clock to virtual time; the director keeps its state.
    TestDriver();

    // Runs `ticks` fixed ticks on the virtual clock (each drawn and followed by a pool drain);
    // a held tilt reading is sent immediately before each of them.
    void step(int ticks = 1);
    // Draws only every `n`-th tick that step() runs (1, the default: every tick), for long
    // runs whose pictures nobody looks at; the game logic still runs every tick. The tick a
    // screenshot is taken on should be drawn (step() after setting 1 again).
    void setDrawEvery(int n) { drawEvery_ = n < 1 ? 1 : n; }
    // A finger goes down / moves / goes up / is cancelled, at design coordinates.
    void press(int id, float x, float y);
    void move(int id, float x, float y);
    void release(int id, float x, float y);
    void cancel(int id, float x, float y);
    // Press and release at the same point, with no tick between.
    void tap(float x, float y, int id = 0);
    // Press at `from`, move through `steps` points to `to`, release there.
    void drag(const Point& from, const Point& to, int steps = 4, int id = 0);
    // The back key.
    void back();
    // One accelerometer reading, now (z chosen so the vector has length 1 where possible);
    // it ends a held tilt, as in input scripts.
    void tilt(float x, float y);
    // Holds the tilt: the reading is sent before every tick step() runs, until another tilt
    // call, holdTilt(0, 0) or releaseTilt().
    void holdTilt(float x, float y);
    // Ends a held tilt.
    void releaseTilt();
    // Whether a tilt is held.
    bool tiltHeld() const { return held_; }
    // Writes the frame last drawn as a PNG at `path`; false when it cannot be written.
    bool screenshot(const std::string& path);
    // The scene being shown.
    Scene* runningScene() const;

private:
    void sendTilt(float x, float y);

    EngineInput input_;
    int drawEvery_ = 1;
    unsigned long long stepped_ = 0;
    bool held_ = false;
    float heldX_ = 0.0f;
    float heldY_ = 0.0f;
};

}  // namespace eng
