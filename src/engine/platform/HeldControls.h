// The fingers a keyboard or gamepad holds on the game's on-screen controls, for the ports: a
// press puts a finger down where the program says the control stands, as a hand would, so the
// game sees nothing but touches.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/platform/PadControls.h"

namespace eng {

class InputSink;

// A finger held on one control (a button). Keys and buttons that work the same control share
// it: Space and the pad's A together are one finger, lifted when the last lets go.
struct HeldControl {
    int id;  // the touch id, far above the real fingers' (which count from 1)
    bool down = false;
    int holders = 0;  // keys and buttons holding it
    float px = 0.0f, py = 0.0f;

    // One more key holds the control; the first puts the finger down where `where` says (none:
    // the control is not on screen and nothing happens).
    void press(InputSink* sink, const std::function<std::optional<Point>()>& where);
    // One key lets go; the last (or `all`) lifts the finger.
    void release(InputSink* sink, bool all = false);
};

// The finger a gamepad's stick holds on the on-screen stick: it lands on the stick's centre
// and pushes the knob as far as the pad's stick is pushed.
class HeldStick {
public:
    explicit HeldStick(int id) : finger_{id} {}

    // The pad's stick at (dx, dy), each -1..1 (0, 0: let go).
    void drive(InputSink* sink, float dx, float dy,
               const std::function<std::optional<StickControl>()>& where);
    // Lifts the finger, if down.
    void release(InputSink* sink) { finger_.release(sink, true); }

private:
    HeldControl finger_;
    StickControl stick_;  // the stick as it stood when the finger landed
};

}  // namespace eng
