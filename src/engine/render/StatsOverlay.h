#pragma once

#include <string>
#include <vector>

#include "engine/runtime/FrameStats.h"

namespace eng {

// The frame-stats overlay: a few lines of small block letters on a dark panel in the
// bottom-left corner of the design space, drawn as colour quads after the scene (it is no node
// of the scene graph, holds no texture and creates no engine object, so it does not change the
// figures it shows).
class StatsOverlay {
public:
    // Design units per font pixel; a character cell is 4 x 6 font pixels.
    static constexpr float kPixel = 2.0f;

    // The overlay's text for `figures`, one string per line, top line first.
    static std::vector<std::string> lines(const FrameStatsFigures& figures);
    // Queues the panel and the text on the quad renderer (the caller flushes).
    static void draw(const std::vector<std::string>& lines);
};

}  // namespace eng
