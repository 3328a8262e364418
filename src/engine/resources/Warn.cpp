#include "engine/resources/Warn.h"

#include <cstdio>

#include "engine/runtime/Engine.h"

namespace eng {

namespace {

void print(const std::string& message) {
    std::fprintf(stderr, "warning: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace

void resourceWarning(const std::string& message) {
    // A warning starts no engine; with none running, or at the very end of a shutdown, there
    // is no run to remember it for.
    ResourceWarnings* warnings = Engine::isRunning() ? ResourceWarnings::instance() : nullptr;
    if (warnings) {
        warnings->warn(message);
    } else {
        print(message);
    }
}

ResourceWarnings* ResourceWarnings::instance() {
    return Engine::instance()->resourceWarnings();
}

void ResourceWarnings::warn(const std::string& message) {
    std::lock_guard lock(mutex_);
    if (printed_.insert(message).second)
        print(message);
}

}  // namespace eng
