/*
 * Brackets each frame: beginFrame() sets the viewport, clears, loads the matrices and notes the
 * draw counters, and endFrame() flushes, reports and captures. Drawing in between uses the shared
 * matrix stacks and GL state cache. Batched quads reach the framebuffer only on a flush, so the
 * order of flushes in endFrame() decides what the statistics and screenshots contain. Pixel
 * readback converts GL's bottom-up rows to top-down ones.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/GL.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/StatsOverlay.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"

namespace eng {

Renderer* Renderer::instance() {
    return Engine::instance()->renderer();
}

void Renderer::setSurfaceSize(int width, int height) {
    surfaceW_ = width;
    surfaceH_ = height;
}

void Renderer::setDesignSize(float width, float height) {
    designW_ = width;
    designH_ = height;
}

void Renderer::setClearColor(float r, float g, float b, float a) {
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
}

void Renderer::beginFrame() {
    // The director's GL view, when there is one, is the authority on both sizes.
    if (const GLView* view = Director::instance()->openGLView()) {
        // These overwrite whatever the two size setters stored, at every frame.
        surfaceW_ = static_cast<int>(view->frameSize().width);
        surfaceH_ = static_cast<int>(view->frameSize().height);
        designW_ = view->designResolutionSize().width;
        designH_ = view->designResolutionSize().height;
    }
    glViewport(0, 0, surfaceW_, surfaceH_);
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    projection_.reset();
    // Puts the design origin at the bottom left with y upwards. The symmetric depth range leaves z
    // = 0 in the middle of the clip volume.
    projection_.load(MatrixStack::orthographic(0.0f, designW_, 0.0f, designH_, -1024.0f, 1024.0f));
    modelView_.reset();
    glState_.blendFunc(kBlendPremultiplied);
    // The cache's counters run on across frames, so endFrame() subtracts these starting values to
    // get one frame's figures.
    drawCallsAtBegin_ = glState_.drawCallCount();
    trianglesAtBegin_ = glState_.triangleCount();
}

void Renderer::endFrame() {
    // Quads still queued belong to the scene and must be drawn before the counters are read.
    QuadRenderer::instance()->flush();
    // The scene's figures only: the overlay below is not counted in what it shows.
    Director* director = Director::instance();
    // Triangles are halved to give quads: 20 triangles are reported as 10.
    director->frameStats().setFrameDraws(glState_.drawCallCount() - drawCallsAtBegin_,
                                         (glState_.triangleCount() - trianglesAtBegin_) / 2);
    if (director->isDisplayStats()) {
        StatsOverlay::draw(StatsOverlay::lines(director->frameStats().latest()));
        // Draws the overlay's batched quads now, so screenshots taken below include them.
        QuadRenderer::instance()->flush();
    }
    ++frames_;
    for (const std::string& path : pendingShots_)
        saveScreenshot(path);
    pendingShots_.clear();
}

void Renderer::applyGLDefaults() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glState_.blendFunc(kBlendPremultiplied);
}

// The cache is invalidated first. Otherwise it could skip calls whose values match the old
// context's, although the new context has never received them.
void Renderer::recreateGLResources() {
    glState_.invalidate();
    QuadRenderer::instance()->abandonGLObjects();
    ShaderCache::instance()->reloadDefaultShaders();
    applyGLDefaults();
}

std::vector<uint8_t> Renderer::readPixels() const {
    const size_t row = static_cast<size_t>(surfaceW_) * 4;
    std::vector<uint8_t> bottomUp(row * surfaceH_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, surfaceW_, surfaceH_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; pictures start at the top.
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < surfaceH_; ++y) {
        // With a height of 480, output row 0 is copied from GL row 479.
        const uint8_t* src = &bottomUp[static_cast<size_t>(surfaceH_ - 1 - y) * row];
        std::copy(src, src + row, &topDown[static_cast<size_t>(y) * row]);
    }
    return topDown;
}

uint32_t Renderer::pixelAt(int x, int y) const {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Flips y, since GL counts rows from the bottom. Nothing is flushed here, so quads still
    // queued are not in the result.
    glReadPixels(x, surfaceH_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // The bytes 255, 128, 0, 255 become 0xFF8000FF.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool Renderer::saveScreenshot(const std::string& path) {
    // readPixels() sees only what has been drawn, so queued quads must go out first.
    QuadRenderer::instance()->flush();
    const std::vector<uint8_t> pixels = readPixels();
    if (!writePng(path, surfaceW_, surfaceH_, pixels.data())) {
        std::fprintf(stderr, "cannot write screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

void Renderer::requestScreenshot(const std::string& path) {
    pendingShots_.push_back(path);
}

}  // namespace eng
