#include "engine/testing/EngineReset.h"

#include "engine/resources/UserDefault.h"
#include "engine/resources/Warn.h"
#include "engine/runtime/Engine.h"

namespace eng::testing {

void restartEngine(const std::string& saveDir) {
    Engine::shutdown();
    UserDefault::setStorageDirectory(saveDir);
    resetResourceWarnings();
    Engine::start();
}

}  // namespace eng::testing
