#pragma once

#include <functional>

namespace eng {

// How the page's frame callback runs the program's frame loop.
struct BrowserLoop {
    // Runs one frame of the loop; false once it is over.
    std::function<bool()> step;
    // Called once after the last frame, with nothing of the program's left running; its value
    // is the program's exit status, handed to the page (Module.qmExited, when the page set it).
    std::function<int()> finish;
    // Stepped runs (a script, a fingerprint) go as fast as the page allows: as many frames per
    // callback as fit in a slice of it; otherwise one frame per display frame.
    bool stepped = false;
};

// Hands the loop to the browser's animation frames and returns at once (main then returns and
// the page keeps the program's state alive).
void runInBrowser(BrowserLoop loop);

}  // namespace eng
