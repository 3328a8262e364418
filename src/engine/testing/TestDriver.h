#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {

class Scene;

// Drives the engine headless for tests: fixed ticks on the virtual clock and input through the
// same path as the platform's (GL view -> dispatchers), at design coordinates.
class TestDriver {
public:
    // Switches the clock to virtual time; the director keeps its state.
    TestDriver();

    // Runs `ticks` fixed ticks (each drawn and followed by a pool drain); a held tilt reading
    // is sent immediately before each of them.
    void step(int ticks = 1);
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

    bool held_ = false;
    float heldX_ = 0.0f;
    float heldY_ = 0.0f;
};

}  // namespace eng
