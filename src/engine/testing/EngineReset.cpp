#include "engine/testing/EngineReset.h"

#include "engine/render/Renderer.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Engine.h"

namespace eng::testing {

void restartEngine(const std::string& saveDir) {
    // The port's surface is not the engine's: one that is open stays usable by the next engine.
    const bool surface = Engine::isRunning() && Renderer::instance()->surfaceAvailable();
    Engine::shutdown();
    UserDefault::setStorageDirectory(saveDir);
    Engine::start();
    Renderer::instance()->setSurfaceAvailable(surface);
}

}  // namespace eng::testing
