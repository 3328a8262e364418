#pragma once

namespace eng {

// What the director calls around drawing a frame; the GL renderer implements it. Without one
// the director runs logic only (logic tests).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Before the scene is visited: viewport, clear, projection.
    virtual void beginFrame() = 0;
    // After the scene is visited: flush what is batched.
    virtual void endFrame() = 0;
};

}  // namespace eng
