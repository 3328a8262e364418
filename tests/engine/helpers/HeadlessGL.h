#pragma once

// One offscreen OpenGL ES context shared by every drawing test of the process: SDL's offscreen
// driver on Mesa's software renderer, surface 800 x 480.
#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/sdl/InputSink.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace qm_test {

class HeadlessGL {
public:
    // The shared context, created on first use; null (with the reason in error()) when no GL.
    static eng::SdlPlatform* platform() {
        static HeadlessGL gl;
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

}  // namespace qm_test
