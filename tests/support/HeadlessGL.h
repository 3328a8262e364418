#pragma once

// One offscreen OpenGL ES context shared by every drawing test of the process: SDL's offscreen
// driver on Mesa's software renderer, surface 800 x 480.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/InputSink.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "support/Expect.h"

namespace qm_test {

// Whether this run must have GL (QM_EXPECT_GL set, as the test command and CI do): there a test
// that cannot get a context fails instead of skipping.
inline bool glExpected() {
    return expected("QM_EXPECT_GL");
}

class HeadlessGL {
public:
    // The shared context, created on first use; null (with the reason in error()) when no GL.
    // Where GL is expected, a missing context also fails the calling test.
    static eng::SdlPlatform* platform() {
        static HeadlessGL gl;
        if (!gl.ok_ && glExpected())
            ADD_FAILURE() << "no offscreen GL context where one is expected: " << errorText();
        return gl.ok_ ? &gl.platform_ : nullptr;
    }
    static const std::string& error() {
        platform();
        return errorText();
    }

private:
    static std::string& errorText() {
        static std::string text;
        return text;
    }
    HeadlessGL() : platform_(&input_) {
        eng::SurfaceConfig config;
        config.headless = true;
        ok_ = platform_.openSurface(config, errorText());
    }
    eng::NullInputSink input_;
    eng::SdlPlatform platform_;
    bool ok_ = false;
};

// Points the director at the shared surface for drawing tests: an 800 x 480 frame showing the
// 800 x 480 design space, the real renderer, GL defaults restored.
inline void drawIntoTheSharedSurface() {
    eng::Director* d = eng::Director::instance();
    eng::GLView* view = eng::GLView::instance();
    view->releaseAllTouches();
    view->setFrameSize(800, 480);
    view->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
    d->setOpenGLView(view);
    d->setFrameRenderer(eng::Renderer::instance());
    eng::Renderer::instance()->applyGLDefaults();
}

}  // namespace qm_test
