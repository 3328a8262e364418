#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/runtime/FrameRenderer.h"

namespace eng {

// Draws the director's frames with OpenGL ES 2.0: the viewport is the whole surface and the
// projection maps the design space onto it (exact fit, stretched in both directions). It owns
// the GL state cache and the matrix stacks every drawing path uses, so a new engine run starts
// with fresh ones.
class Renderer : public FrameRenderer {
public:
    // The running engine's renderer, which the platform hands to the director.
    static Renderer* instance();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Sets the drawable size in pixels (used while the director has no GL view).
    void setSurfaceSize(int width, int height);
    // Sets the design size the projection shows (used while the director has no GL view).
    void setDesignSize(float width, float height);
    // Sets the colour the frame is cleared to (straight RGBA, 0..1).
    void setClearColor(float r, float g, float b, float a);

    // Starts a frame: viewport, clear, projection, identity model-view.
    void beginFrame() override;
    // Ends a frame: flushes batched quads, hands the frame's draw calls and quads to the frame
    // stats, draws the stats overlay when the director shows it, takes a requested screenshot.
    void endFrame() override;

    // Applies the engine's GL defaults (blend, no depth test, no culling, pixel alignment).
    void applyGLDefaults();
    // After the GL context was recreated: forgets cached state, programs and buffers, reloads
    // the default shaders and applies the defaults. Textures are reloaded by their cache.
    void recreateGLResources();

    // Reads the current frame back and writes it as a PNG; false (and one line) on failure.
    bool saveScreenshot(const std::string& path);
    // Asks for a screenshot of the next frame, taken when that frame ends.
    void requestScreenshot(const std::string& path);
    // Whether a requested screenshot waits for the next frame.
    bool screenshotRequested() const { return !pendingShots_.empty(); }
    // The pixels of the current frame, RGBA, rows top to bottom.
    std::vector<uint8_t> readPixels() const;
    // One pixel of the current frame, as 0xRRGGBBAA, at surface pixel (x, y), y down.
    uint32_t pixelAt(int x, int y) const;

    // Whether a drawing surface with a current GL context exists. The port (or the
    // renderer-initialisation entry) sets it when the surface is made and clears it when the
    // surface is lost or closed; nothing touches GL while it is false.
    void setSurfaceAvailable(bool available) { surfaceAvailable_ = available; }
    bool surfaceAvailable() const { return surfaceAvailable_; }

    // The GL state cache (with this run's draw counts).
    GLStateCache* glState() { return &glState_; }
    // The model-view stack: identity at the start of each frame.
    MatrixStack& modelView() { return modelView_; }
    const MatrixStack& modelView() const { return modelView_; }
    // The projection stack: the design space's orthographic projection during a frame.
    MatrixStack& projection() { return projection_; }
    const MatrixStack& projection() const { return projection_; }

    // Drawable width in pixels.
    int surfaceWidth() const { return surfaceW_; }
    // Drawable height in pixels.
    int surfaceHeight() const { return surfaceH_; }
    // Frames drawn so far.
    uint64_t framesDrawn() const { return frames_; }

private:
    friend class Engine;
    Renderer() = default;

    GLStateCache glState_;
    MatrixStack modelView_;
    MatrixStack projection_;

    int surfaceW_ = 800;
    int surfaceH_ = 480;
    float designW_ = 800.0f;
    float designH_ = 480.0f;
    float clear_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> pendingShots_;
    uint64_t frames_ = 0;
    uint64_t drawCallsAtBegin_ = 0;
    uint64_t trianglesAtBegin_ = 0;
    bool surfaceAvailable_ = false;
};

}  // namespace eng
