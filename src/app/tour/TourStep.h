// One step of the screen tour: an input sent the way the script player sends it, a wait, a
// prepared state, or a picture of the frame.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace tour {

struct TourStep {
    enum class Kind {
        Tap,      // a touch down and up at `at`
        TapOn,    // a tap on the centre of the node `node` finds, where it is on screen now
        Press,    // touch `touchId` down at `at`
        Move,     // touch `touchId` moves to `at`
        Release,  // touch `touchId` up at `at`
        Back,     // the back key
        Tilt,     // hold the device tilted by `at` (in g) from now on; (0, 0) levels it
        Wait,     // let `ticks` ticks run
        Until,    // let ticks run until `until` holds; the tour fails after `ticks`
        Prepare,  // call `prepare`: the state a player's battle would leave
        Shot,     // a picture of the next frame, called `name`
    };
    Kind kind = Kind::Wait;
    eng::Point at{};
    int touchId = 0;
    int ticks = 0;
    eng::Node* (*node)() = nullptr;
    bool (*until)() = nullptr;
    void (*prepare)() = nullptr;
    const char* name = "";  // the picture's name, or what an Until waits for
};

// The tour, screen by screen, from the first frame on a fresh store.
std::vector<TourStep> tourSteps();

}  // namespace tour
